// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <vector>

namespace platform {

// Entries in case-insensitive order; equal texts stay separate entries, a
// later one after the earlier ones. Each entry keeps the number of its
// addition (the first added is 1), so that an owner can keep more about an
// entry, by that number, than its text.
class SortedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    virtual void add(const QString& text);
    void removeAt(int row);
    // Removes many rows with one shift of the list per run of neighbours.
    void removeRowsAt(QList<int> rows);
    [[nodiscard]] QStringList entries() const;
    // The text of a row, which must exist.
    [[nodiscard]] const QString& textAt(int row) const { return m_entries.at(row).text; }
    // The number of the addition that brought the row, 0 for no row.
    [[nodiscard]] quint64 additionOf(int row) const;
    // The number the next addition gets.
    [[nodiscard]] quint64 nextAddition() const { return m_added + 1; }

    // While a batch is open, added texts wait and are merged into the list in
    // one pass when the last batch closes: a long run costs one merge, not
    // one shift of the whole list per entry.
    void beginBatch() { ++m_batchDepth; }
    void endBatch();

private:
    struct Entry {
        QString text;
        quint64 addition = 0;
    };
    void mergePending();

    QList<Entry> m_entries;
    std::vector<Entry> m_pending;
    quint64 m_added = 0;
    int m_batchDepth = 0;
};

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

// Holds a list's additions back for the guard's lifetime (see beginBatch).
class ListBatch {
public:
    explicit ListBatch(SortedListModel& model)
        : m_model(model)
    {
        m_model.beginBatch();
    }
    explicit ListBatch(SortedListBox& list)
        : ListBatch(*list.listModel())
    {
    }
    ~ListBatch() { m_model.endBatch(); }
    ListBatch(const ListBatch&) = delete;
    ListBatch& operator=(const ListBatch&) = delete;

private:
    SortedListModel& m_model;
};

} // namespace platform
