// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/sorted_list_model.h"

#include <QListView>
#include <QStringList>

namespace platform {

// The sorted list box: single selection, selected index -1 for none. The
// keyboard selects as it moves, as a list box does on Windows.
class SortedListBox : public QListView {
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text);
    void RemoveItem(int index);
    // Removes the entries at these indexes at once. However an entry goes,
    // by the list or by its model, a removed selection leaves nothing
    // selected.
    void removeItems(const QList<int>& indexes);
    [[nodiscard]] int listCount() const;
    [[nodiscard]] QString entry(int index) const;
    [[nodiscard]] QStringList entries() const;

    [[nodiscard]] int listIndex() const;
    void setListIndex(int index);
    // The selected entry's text, or the empty text when nothing is selected.
    [[nodiscard]] QString selectedText() const;

    [[nodiscard]] SortedListModel* listModel() const { return m_model; }
    // Shows another model in place of the list's own, which goes; the list
    // does not take it over.
    void setListModel(SortedListModel* model);

signals:
    // A double click on an entry, which is selected by then.
    void DblClick();
    // The context menu asked for over an entry (a right click, the Menu key
    // or Shift+F10), with the entry selected and where the menu should open.
    void entryMenuRequested(const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The Menu key and Shift+F10 open the entry's menu; true when they did.
    bool openMenuFromKey(QKeyEvent* event);
    void showModel(SortedListModel* model);

    SortedListModel* m_model;
    bool m_selectionRemoved = false;
};

} // namespace platform
