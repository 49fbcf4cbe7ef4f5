#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

namespace platform {

// Entries in case-insensitive order; equal texts stay separate entries, a
// later one after the earlier ones.
class SortedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    void add(const QString& text);
    void removeAt(int row);
    [[nodiscard]] const QStringList& entries() const { return m_entries; }

    // While a batch is open, added texts wait and are merged into the list in
    // one pass when the last batch closes: a long series costs one merge, not
    // one shift of the whole list per entry.
    void beginBatch() { ++m_batchDepth; }
    void endBatch();

private:
    void mergePending();

    QStringList m_entries;
    QStringList m_pending;
    int m_batchDepth = 0;
};

// The sorted list box: single selection, selected index -1 for none. The
// keyboard selects as it moves, as a list box does on the designed platform.
class SortedListBox : public QListView {
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text) { m_model->add(text); }
    void RemoveItem(int index);
    [[nodiscard]] int listCount() const;
    [[nodiscard]] QString entry(int index) const;
    [[nodiscard]] QStringList entries() const;

    [[nodiscard]] int listIndex() const;
    void setListIndex(int index);
    // The selected entry's text, or the empty text when nothing is selected.
    [[nodiscard]] QString selectedText() const;

    [[nodiscard]] SortedListModel* listModel() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    SortedListModel* m_model;
};

// Holds a list's additions back for the guard's lifetime (see beginBatch).
class ListBatch {
public:
    explicit ListBatch(SortedListBox& list)
        : m_model(*list.listModel())
    {
        m_model.beginBatch();
    }
    ~ListBatch() { m_model.endBatch(); }
    ListBatch(const ListBatch&) = delete;
    ListBatch& operator=(const ListBatch&) = delete;

private:
    SortedListModel& m_model;
};

} // namespace platform
