// SPDX-License-Identifier: MIT
#pragma once

#include "platform/folder_identity.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <vector>

namespace platform {

// Which run of additions an entry came with: all that one create command
// made share one.
using SeriesId = quint64;

// Entries in case-insensitive order; equal texts stay separate entries, a
// later one after the earlier ones. Each entry keeps its series and when it
// was added, so that a series can be undone last first.
class SortedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    void add(const QString& text, SeriesId series, const FolderIdentity& identity = {});
    void removeAt(int row);
    // Removes many rows with one shift of the list per run of neighbours.
    void removeRowsAt(QList<int> rows);
    [[nodiscard]] const QStringList& entries() const { return m_entries; }
    [[nodiscard]] SeriesId seriesAt(int row) const;
    [[nodiscard]] FolderIdentity identityAt(int row) const;
    // The rows of a series, the last added first.
    [[nodiscard]] QList<int> rowsOfSeries(SeriesId series) const;

    // While a batch is open, added texts wait and are merged into the list in
    // one pass when the last batch closes: a long series costs one merge, not
    // one shift of the whole list per entry.
    void beginBatch() { ++m_batchDepth; }
    void endBatch();

private:
    // Kept beside each entry, in a list of its own so that the texts stay
    // one plain list.
    struct Tag {
        SeriesId series = 0;
        quint64 added = 0;       // counts up with every addition
        FolderIdentity identity; // of the folder made, so that undo removes only that
    };
    struct Pending {
        QString text;
        Tag tag;
    };
    void mergePending();

    QStringList m_entries;
    QList<Tag> m_tags;
    std::vector<Pending> m_pending;
    quint64 m_added = 0;
    int m_batchDepth = 0;
};

// The sorted list box: single selection, selected index -1 for none. The
// keyboard selects as it moves, as a list box does on the designed platform.
class SortedListBox : public QListView {
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

    // Without a series (0), the entry joins the one beginSeries started
    // last; entries added before any series was begun share one.
    void AddItem(const QString& text, SeriesId series = 0);
    // A folder just made, with its identity, joining the current series.
    void AddItem(const QString& text, const FolderIdentity& identity);
    void RemoveItem(int index);
    // Removes the entries at these indexes at once; a removed selection
    // leaves nothing selected, as RemoveItem does.
    void removeItems(const QList<int>& indexes);
    [[nodiscard]] int listCount() const;
    [[nodiscard]] QString entry(int index) const;
    [[nodiscard]] QStringList entries() const;

    // Starts a series: entries added without one from now on belong to it.
    SeriesId beginSeries() { return m_currentSeries = ++m_lastSeries; }
    [[nodiscard]] SeriesId seriesOf(int index) const { return m_model->seriesAt(index); }
    // The indexes of a series' entries, the last added first.
    [[nodiscard]] QList<int> seriesIndexes(SeriesId series) const { return m_model->rowsOfSeries(series); }
    [[nodiscard]] FolderIdentity identityOf(int index) const { return m_model->identityAt(index); }

    [[nodiscard]] int listIndex() const;
    void setListIndex(int index);
    // The selected entry's text, or the empty text when nothing is selected.
    [[nodiscard]] QString selectedText() const;

    [[nodiscard]] SortedListModel* listModel() const { return m_model; }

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
    void clearSelectionIfRemoved(bool removed);

    SortedListModel* m_model;
    SeriesId m_lastSeries = 1;
    SeriesId m_currentSeries = 1;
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
