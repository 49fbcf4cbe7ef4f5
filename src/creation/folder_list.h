// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/directories.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Folders from a list: one folder per line, nested with "\" or "/", cells
// separated by tabs as levels, empty leading cells taking the levels of the
// row above. The preview and the making both work from FolderListPlan, so
// the preview cannot tell other than what is made.
namespace creation {

struct ListOptions {
    QString destination; // Text4 as it stands; paths are formed onto it
    QString prefix;      // around each line's own last level, when decorated
    QString suffix;
    bool decorated = false; // the options are on
};

// What stands at a full path; the preview asks the file system, the making
// asks nothing and learns it from making.
using StateQuery = std::function<platform::PathState(const QString& path)>;

struct PlannedLine {
    QString text;
    // The levels as the next row's empty cells take them, the last level
    // with prefix and suffix.
    QStringList cells;
    // The folders the line needs, relative, parents first, native separators.
    QStringList folders;
    QString refusal; // why the line cannot be made, or empty
    bool blank = true;
    bool leafExists = false; // its folder stands already
};

class FolderListPlan {
public:
    explicit FolderListPlan(ListOptions options, StateQuery query = {});

    void setText(const QString& text);
    // Lines [first, first + removed) give way to `added`. Only those lines,
    // and the rows below that take levels from them, are planned again.
    void replaceLines(qsizetype first, qsizetype removed, const QStringList& added);

    [[nodiscard]] qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    [[nodiscard]] const PlannedLine& line(qsizetype index) const { return m_lines[size_t(index)]; }
    [[nodiscard]] qsizetype refusedCount() const { return m_refused; }
    [[nodiscard]] qsizetype existingLeafCount() const { return m_existingLeaves; }
    // Distinct folders the list names, and of them those not standing yet.
    [[nodiscard]] qsizetype folderCount() const { return m_folders.size(); }
    [[nodiscard]] qsizetype newFolderCount() const { return m_newFolders; }
    [[nodiscard]] bool canMake() const { return m_refused == 0 && m_newFolders > 0; }

    [[nodiscard]] QString fullPath(const QString& relative) const { return m_options.destination + relative; }
    // The first and the last `count` folders that making would make, in
    // the order it makes them.
    [[nodiscard]] QStringList firstNewFolders(qsizetype count) const;
    [[nodiscard]] QStringList lastNewFolders(qsizetype count) const;
    // Hands every distinct folder's full path to `make`, parents before
    // children, in list order, until `make` answers false.
    void forEachFolder(const std::function<bool(const QString& path)>& make) const;

private:
    struct Folder {
        int lines = 0; // lines that need it
        platform::PathState state = platform::PathState::Nothing;
    };

    void plan(qsizetype index);
    void enter(const PlannedLine& line);
    void leave(const PlannedLine& line);
    [[nodiscard]] platform::PathState stateOf(const QString& relative);
    [[nodiscard]] const PlannedLine* rowAbove(qsizetype index) const;

    ListOptions m_options;
    StateQuery m_query;
    std::vector<PlannedLine> m_lines;
    QHash<QString, Folder> m_folders;
    // What the file system answered, kept while the plan lives, so that a
    // key asks only about folders it brings in.
    QHash<QString, platform::PathState> m_known;
    qsizetype m_refused = 0;
    qsizetype m_existingLeaves = 0;
    qsizetype m_newFolders = 0;
};

// The preview beside the list: how many folders are made, the first and
// last of them, the lines whose folder stands already and the refused lines
// with their reasons.
[[nodiscard]] QString previewText(const FolderListPlan& plan);

} // namespace creation
