// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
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

    // How the entries' tooltips are written: rich text needs Qt Gui, so the
    // view that shows the list gives the rule. Without one, no tooltips.
    void setToolTipRule(QString (*rule)(const QString&)) { m_toolTip = rule; }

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
    QString (*m_toolTip)(const QString&) = nullptr;
};

// Holds a list's additions back for the guard's lifetime (see beginBatch).
class ListBatch {
public:
    explicit ListBatch(SortedListModel& model)
        : m_model(model)
    {
        m_model.beginBatch();
    }
    // Of a list that shows such a model (SortedListBox).
    template <typename List>
    requires requires(List& list) { list.listModel()->beginBatch(); }
    explicit ListBatch(List& list)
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
