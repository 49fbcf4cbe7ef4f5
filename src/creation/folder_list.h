// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/directories.h"
#include "platform/system/folder_maker.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

// Folders from a list: one folder per line, nested with "\" or "/", cells
// separated by tabs as levels, empty leading cells taking the levels of the
// row above. The preview and the making both work from FolderListPlan, so
// the preview cannot tell other than what is made.
//
// The plan is a tree of folders: each folder knows the folder above it and
// its own name, and each line the folder at the end of each of its cells.
// A full path is formed only where one is shown or made, so the plan grows
// with the text, not with its square.
namespace creation {

struct ListOptions {
    QString destination; // Text4 as it stands; paths are formed onto it
    QString prefix;      // around each line's own last level, when decorated
    QString suffix;
    bool decorated = false;   // the options are on
    bool expandBraces = true; // 「{ } を展開する」
};

// The most folders one line or one list makes.
constexpr qsizetype kMostListFolders = 100000;

// What stands at a full path; the preview asks the file system, the making
// asks nothing and learns it from making.
using StateQuery = std::function<platform::PathState(const QString& path)>;
// Why no folder can be made in the destination, or the empty text.
using DestinationCheck = std::function<QString(const QString& destination)>;

struct PlannedLine {
    QString text;
    // The folder at the end of each cell, the last one with prefix and
    // suffix: the levels as the next row's empty cells take them.
    std::vector<int> cells;
    // The folders it names: its last cell's, or with braces each of theirs.
    std::vector<int> leaves;
    int base = -1;   // the folder its empty leading cells take, or -1
    QString refusal; // why the line cannot be made, or empty
    bool blank = true;
    bool leafExists = false; // its folder stands already

    [[nodiscard]] int leaf() const { return cells.empty() ? -1 : cells.back(); }
};

class FolderListPlan {
public:
    explicit FolderListPlan(ListOptions options, StateQuery query = {}, DestinationCheck check = {});

    void setText(const QString& text);
    // Lines [first, first + removed) give way to `added`. Only those lines,
    // and the rows below that take levels from them, are planned again; a
    // key that only renames levels of a line renames its folders in place.
    void replaceLines(qsizetype first, qsizetype removed, const QStringList& added);
    // Asks the file system again about the destination and every folder;
    // answers whether the plan has changed by what it found.
    bool lookAgain();

    [[nodiscard]] qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    [[nodiscard]] const PlannedLine& line(qsizetype index) const { return m_lines[size_t(index)]; }
    [[nodiscard]] qsizetype refusedCount() const { return m_refused; }
    [[nodiscard]] qsizetype existingLeafCount() const { return m_existingLeaves; }
    // Distinct folders the list names, and of them those not standing yet.
    [[nodiscard]] qsizetype folderCount() const { return m_folderCount; }
    [[nodiscard]] qsizetype newFolderCount() const { return m_newFolders; }
    [[nodiscard]] const QString& destinationProblem() const { return m_destinationProblem; }
    [[nodiscard]] bool canMake() const
    {
        return m_destinationProblem.isEmpty() && m_refused == 0 && m_newFolders > 0 &&
               m_folderCount <= kMostListFolders;
    }
    // Plans every line again with braces expanded or taken as they stand.
    void setExpandBraces(bool expand);

    [[nodiscard]] const QString& destination() const { return m_options.destination; }
    [[nodiscard]] QString fullPath(int folder) const;
    // The first and the last `count` folders that making would make, in
    // the order it makes them.
    [[nodiscard]] QStringList firstNewFolders(qsizetype count) const;
    [[nodiscard]] QStringList lastNewFolders(qsizetype count) const;
    // Hands every distinct folder's full path to `make`, parents before
    // children, in list order, until `make` answers false.
    void forEachFolder(const std::function<bool(const QString& path)>& make) const;
    // The same, with the way to each folder from the destination, as
    // platform::FolderMaker makes it (the full paths filled in).
    using Way = std::span<const platform::FolderMaker::Level>;
    void forEachWay(const std::function<bool(Way way)>& make) const;

private:
    struct Folder {
        int parent = -1; // -1: in the destination
        QString name;
        int uses = 0;   // lines whose way passes it, refused or not
        int lines = 0;  // lines to be made that need it
        int formed = 0; // of them, those that name it in their own cells
        platform::PathState state = platform::PathState::Nothing;
    };
    struct Key {
        int parent;
        QString name;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.parent, key.name);
        }
    };
    // One line's own levels, before any folder is formed.
    struct Parsed {
        QString refusal;
        int base = -1;
        QStringList levels;
        std::vector<qsizetype> cellEnds; // the index of each cell's last level
        // With braces: the own levels of each folder the line names.
        std::vector<QStringList> expanded;
    };
    [[nodiscard]] QString ownLevels(const QStringList& own, qsizetype inherited, QStringList& levels,
                                    std::vector<qsizetype>* cellEnds) const;

    void plan(qsizetype index);
    void planAgain();
    [[nodiscard]] Parsed parse(qsizetype index) const;
    [[nodiscard]] bool renameInPlace(qsizetype index, const QString& text);
    void enter(const PlannedLine& line);
    void leave(const PlannedLine& line);
    void hold(const PlannedLine& line);
    void release(const PlannedLine& line);
    [[nodiscard]] int folderFor(int parent, const QString& name, std::vector<int>& created);
    void drop(int folder);
    [[nodiscard]] platform::PathState ask(int parent, int folder) const;
    [[nodiscard]] qsizetype unitsOf(int folder) const;
    [[nodiscard]] const PlannedLine* rowAbove(qsizetype index) const;
    [[nodiscard]] std::vector<int> wayTo(int folder) const;

    ListOptions m_options;
    StateQuery m_query;
    DestinationCheck m_check;
    QString m_destinationProblem;
    qsizetype m_destinationUnits = 0;
    std::vector<PlannedLine> m_lines;
    std::vector<Folder> m_tree;
    std::vector<int> m_free;
    QHash<Key, int> m_index;
    // No line's full path is longer: a rename in place within it leaves
    // every line within the system's limit.
    qsizetype m_longestBound = 0;
    qsizetype m_refused = 0;
    qsizetype m_existingLeaves = 0;
    qsizetype m_folderCount = 0;
    qsizetype m_newFolders = 0;
};

// The preview beside the list: how many folders are made, the first and
// last of them, the lines whose folder stands already and the refused lines
// with their reasons.
[[nodiscard]] QString previewText(const FolderListPlan& plan);

} // namespace creation
