#include "app/main_window.h"

#include "app/texts.h"
#include "platform/directories.h"
#include "platform/message_box.h"
#include "platform/sorted_list_box.h"

void Form1::RemoveSelectedFolder()
{
    if (List1->listIndex() < 0) {
        m_services.messages.ShowMessage(texts::chooseFolderToRemove(), texts::warningTitle());
        return;
    }
    const QString path = List1->selectedText();
    // A failure leaves the entry listed and selected; the guard reports it.
    platform::RemoveDirectory(path);
    List1->RemoveItem(List1->listIndex());
}
