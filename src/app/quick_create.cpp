// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/creation_plan.h"
#include "creation/creation_preview.h"
#include "creation/folder_run.h"
#include "platform/base/failure.h"
#include "platform/controls/text_box.h"
#include "platform/services/message_box.h"

namespace app {

void Form1::Text1_KeyPress(int code)
{
    try {
        if (code != platform::kEnterKeyCode)
            return;
        QuickCreate();
    } catch (const platform::Failure& failure) {
        m_services.messages.showMessageWithDetails(creationFailed(), warningTitle(),
                                                   creation::creationFailureDetails(failure));
    }
}

void Form1::QuickCreate()
{
    const PreviewHold hold(*this);
    const creation::RunResult result =
        makeRun(creation::plannedRun(creation::planQuickCreation(readCreationRequest())));
    if (result.failure)
        throw *result.failure;
    // Stopped while the disk did not answer: the name stays for another try.
    if (result.done())
        Text1->clear();
}

} // namespace app
