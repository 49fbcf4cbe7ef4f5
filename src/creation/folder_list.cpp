// SPDX-License-Identifier: MIT
#include "creation/folder_list.h"

#include "creation/creation_preview.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace creation {

namespace {

// Turns lines of text into a plan of folders and renders that plan as preview text. An edit goes
// through replaceLines, which takes the old lines out of the shared counters with leave and hands
// the new ones to plan. plan splits a line into levels, then either refuses it or lists its
// folders, and counts it in with enter unless it is blank. m_folders holds how many lines need
// each folder, so lines can share parents and be edited one by one. A line must therefore be left
// before its results change, and lines are planned from the top down, since a row reads the cells
// of the row above.
bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// True for empty text as well, and for a line of nothing but tabs, so such a line is skipped
// rather than refused for its empty cells.
bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// A path that names its own root: "/a", "\a", "C:\a", "C:a".
bool isAbsolute(const QString& cell)
{
    if (!cell.isEmpty() && isSeparator(cell.front()))
        return true;
    // Only an ASCII letter before the colon counts as a drive.
    return cell.size() >= 2 && cell.at(1) == u':' && cell.at(0).unicode() < 0x80 && cell.at(0).isLetter();
}

QString quoted(const QString& text)
{
    return QStringLiteral("「") + shownPath(text) + QStringLiteral("」");
}

// The levels of one cell, or the reason it has none that can be made.
QString splitCell(const QString& cell, bool firstOfLine, QStringList& levels)
{
    if (firstOfLine && isAbsolute(cell))
        return QStringLiteral("絶対パスは使えません。作成先からの相対パスにしてください。");
    // Separators at the end are dropped, but those inside still bound levels: "a\b\" gives a and
    // b, while "a\\b" is refused for the empty level between. A cell of separators alone shrinks
    // to nothing and is refused the same way.
    qsizetype end = cell.size();
    // "a\" names the folder a, as a typed path does.
    while (end > 0 && isSeparator(cell.at(end - 1)))
        --end;
    qsizetype start = 0;
    // The loop runs one step past the last character, so the level that ends the cell is taken by
    // the same code. An empty return therefore means that at least one level was appended.
    for (qsizetype i = 0; i <= end; ++i) {
        if (i < end && !isSeparator(cell.at(i)))
            continue;
        const QString level = cell.mid(start, i - start);
        if (level.isEmpty())
            return QStringLiteral("空の階層があります。");
        if (level == u"." || level == u"..")
            return QStringLiteral("「.」や「..」は使えません。");
        levels.append(level);
        start = i + 1;
    }
    return {};
}

} // namespace

FolderListPlan::FolderListPlan(ListOptions options, StateQuery query)
    : m_options(std::move(options))
    , m_query(std::move(query))
{
}

void FolderListPlan::setText(const QString& text)
{
    QString lines = text;
    // The pair goes first; otherwise "\r\n" would turn into two breaks and put a blank line
    // between rows. "a\r\nb\rc" gives three lines, and empty text gives one blank line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    replaceLines(0, lineCount(), lines.split(u'\n'));
}

void FolderListPlan::replaceLines(qsizetype first, qsizetype removed, const QStringList& added)
{
    first = std::clamp<qsizetype>(first, 0, lineCount());
    removed = std::clamp<qsizetype>(removed, 0, lineCount() - first);
    const auto from = m_lines.begin() + first;
    // leave reads the folders, refusal and leafExists the line was entered with, so it must come
    // before the erase.
    for (auto it = from; it != from + removed; ++it)
        leave(*it);
    m_lines.erase(from, from + removed);
    std::vector<PlannedLine> fresh(size_t(added.size()));
    for (qsizetype i = 0; i < added.size(); ++i)
        fresh[size_t(i)].text = added[i];
    m_lines.insert(m_lines.begin() + first, fresh.begin(), fresh.end());
    const qsizetype changedEnd = first + added.size();
    // All new lines are in place before the first is planned, and they are planned in rising order
    // because each may take cells from the one before it.
    for (qsizetype i = first; i < changedEnd; ++i)
        plan(i);
    // The rows below that take levels from above follow the change, until
    // one starts with a level of its own or keeps the levels it had.
    for (qsizetype i = changedEnd; i < lineCount(); ++i) {
        // With rows "a", "\tb" and "\t\tc", changing "a" to "x" replans the second row to x, b and
        // then the third to x, b, c.
        PlannedLine& below = m_lines[size_t(i)];
        if (below.blank)
            continue;
        if (!below.text.startsWith(u'\t'))
            break;
        const QStringList before = below.cells;
        // The old results are counted out before plan overwrites them; the other way round the
        // counters would lose the wrong folders.
        leave(below);
        plan(i);
        // Rows further down read nothing of this one but its cells, so equal cells end the chain.
        if (below.cells == before)
            break;
    }
}

const PlannedLine* FolderListPlan::rowAbove(qsizetype index) const
{
    // Blank rows are passed over but refused ones are not. A refused row usually has no cells, so
    // the rows that lean on it are refused in turn.
    for (qsizetype i = index - 1; i >= 0; --i) {
        if (!line(i).blank)
            return &line(i);
    }
    return nullptr;
}

platform::PathState FolderListPlan::stateOf(const QString& relative)
{
    if (!m_query)
        return platform::PathState::Nothing;
    // Each relative path is asked about once and the answer is not refreshed, so enter and leave
    // work with the same state for as long as the plan lives.
    const auto known = m_known.constFind(relative);
    if (known != m_known.cend())
        return *known;
    const platform::PathState state = m_query(fullPath(relative));
    m_known.insert(relative, state);
    return state;
}

// Works out one line afresh from its text. The line must not be counted in at this point, because
// enter adds to the counters without looking for an earlier entry.
void FolderListPlan::plan(qsizetype index)
{
    PlannedLine& line = m_lines[size_t(index)];
    line.cells.clear();
    line.folders.clear();
    line.refusal.clear();
    line.leafExists = false;
    line.blank = isBlank(line.text);
    if (line.blank)
        return;

    // The line is not blank, so at least one cell with text survives the trimming, and the count
    // of leading empty cells stays below own.size().
    QStringList own = line.text.split(u'\t');
    // A row copied from a wider table ends in empty cells: no levels.
    while (!own.isEmpty() && own.back().isEmpty())
        own.removeLast();
    // Leading empty cells say how many cells to take over: under "a\tb", the row "\tc" has one and
    // becomes a, c. An empty cell further in, as in "a\t\tb", inherits nothing and is refused by
    // splitCell.
    qsizetype inherited = 0;
    while (inherited < own.size() && own.at(inherited).isEmpty())
        ++inherited;

    auto refuse = [&](const QString& reason) {
        line.refusal = reason;
        line.cells.clear();
        line.folders.clear();
        enter(line);
    };

    QStringList levels;
    if (inherited > 0) {
        const PlannedLine* above = rowAbove(index);
        if (!above || above->cells.size() < inherited)
            return refuse(QStringLiteral("空のセルが受け継ぐ階層が上の行にありません。"));
        // A cell may hold several levels joined by the native separator, so it is kept whole for
        // the next row and split again for this one.
        for (qsizetype c = 0; c < inherited; ++c) {
            line.cells.append(above->cells.at(c));
            levels.append(above->cells.at(c).split(QDir::separator()));
        }
    }
    for (qsizetype c = inherited; c < own.size(); ++c) {
        QStringList cellLevels;
        const QString problem = splitCell(own.at(c), c == 0, cellLevels);
        if (!problem.isEmpty())
            return refuse(problem);
        // Decoration comes before the name check, so the name tested is the one to be made. It
        // also goes into the cells, so a row below inherits the decorated name: with prefix "X",
        // "a\b" passes on "a\Xb".
        if (c + 1 == own.size() && m_options.decorated)
            cellLevels.back() = m_options.prefix + cellLevels.back() + m_options.suffix;
        // The line's own levels are new names: the file system must take them.
        for (const QString& level : std::as_const(cellLevels)) {
            const QString refused = platform::refusedNameReason(level);
            if (!refused.isEmpty())
                return refuse(quoted(level) + QStringLiteral(": ") + refused);
        }
        line.cells.append(cellLevels.join(QDir::separator()));
        levels.append(cellLevels);
    }

    // Builds each path from its parent: levels a, b, c give "a", "a\b" and "a\b\c" with the
    // Windows separator. No path repeats within a line, so a line counts once for each folder.
    QString relative;
    for (const QString& level : std::as_const(levels)) {
        if (!relative.isEmpty())
            relative += QDir::separator();
        relative += level;
        line.folders.append(relative);
    }
    for (const QString& folder : std::as_const(line.folders)) {
        const platform::PathState state = stateOf(folder);
        if (state == platform::PathState::Other) {
            // refuse empties both lists, so the cells are saved around it. The message is built
            // before the call, while the folder reference is still good, and the loop must be left
            // at once afterwards.
            const QStringList cells = line.cells;
            refuse(quoted(fullPath(folder)) + QStringLiteral(" にフォルダではないものがあります。"));
            line.cells = cells; // the rows below still read its levels
            return;
        }
        // Overwritten at each step, so after the loop it speaks for the last folder alone, not for
        // its parents.
        line.leafExists = state == platform::PathState::Folder;
    }
    enter(line);
}

// Adds a planned line to the counters; leave must mirror it case by case. A refused line counts
// only as refused and claims no folders.
void FolderListPlan::enter(const PlannedLine& line)
{
    if (line.blank)
        return;
    if (!line.refusal.isEmpty()) {
        ++m_refused;
        return;
    }
    if (line.leafExists)
        ++m_existingLeaves;
    for (const QString& relative : line.folders) {
        Folder& folder = m_folders[relative];
        // Only the first line to need a folder fetches its state and counts it as new. With "a\b"
        // and "a\c", a ends with two lines but adds one to m_newFolders.
        if (folder.lines++ == 0) {
            folder.state = stateOf(relative);
            if (folder.state == platform::PathState::Nothing)
                ++m_newFolders;
        }
    }
}

void FolderListPlan::leave(const PlannedLine& line)
{
    if (line.blank)
        return;
    if (!line.refusal.isEmpty()) {
        --m_refused;
        return;
    }
    if (line.leafExists)
        --m_existingLeaves;
    for (const QString& relative : line.folders) {
        const auto folder = m_folders.find(relative);
        // A folder that other lines still need stays; the last line to go takes the entry and its
        // share of m_newFolders with it.
        if (folder == m_folders.end() || --folder->lines > 0)
            continue;
        if (folder->state == platform::PathState::Nothing)
            --m_newFolders;
        m_folders.erase(folder);
    }
}

QStringList FolderListPlan::firstNewFolders(qsizetype count) const
{
    QStringList found;
    QSet<QString> seen;
    for (const PlannedLine& line : m_lines) {
        if (!line.refusal.isEmpty())
            continue;
        for (const QString& relative : line.folders) {
            if (seen.contains(relative))
                continue;
            // Marked as seen before the state test, so a standing folder is looked up only once
            // however many lines share it.
            seen.insert(relative);
            if (m_folders.value(relative).state != platform::PathState::Nothing)
                continue;
            found.append(fullPath(relative));
            if (found.size() == count)
                return found;
        }
    }
    return found;
}

QStringList FolderListPlan::lastNewFolders(qsizetype count) const
{
    // From the end back: a folder is made at its first line, which is where
    // the walk has met every line that needs it.
    QStringList found;
    QHash<QString, int> met;
    for (auto line = m_lines.crbegin(); line != m_lines.crend(); ++line) {
        if (!line->refusal.isEmpty())
            continue;
        for (auto relative = line->folders.crbegin(); relative != line->folders.crend(); ++relative) {
            const Folder folder = m_folders.value(*relative);
            // The count met reaches folder.lines at the first line that names the folder. For
            // "a\b" and "a\c" the walk back finds a\c, then a\b, then a on its second meeting, and
            // prepending gives a, a\b, a\c.
            if (++met[*relative] != folder.lines || folder.state != platform::PathState::Nothing)
                continue;
            found.prepend(fullPath(*relative));
            if (found.size() == count)
                return found;
        }
    }
    return found;
}

// Standing folders are handed over too, not just new ones. Refused and blank lines have no folders
// and add nothing.
void FolderListPlan::forEachFolder(const std::function<bool(const QString& path)>& make) const
{
    QSet<QString> seen;
    seen.reserve(m_folders.size());
    for (const PlannedLine& line : m_lines) {
        for (const QString& relative : line.folders) {
            // One look-up: the set grows only for a folder not met before.
            const qsizetype before = seen.size();
            seen.insert(relative);
            if (seen.size() == before)
                continue;
            if (!make(fullPath(relative)))
                return;
        }
    }
}

QString previewText(const FolderListPlan& plan)
{
    QStringList text;
    constexpr qsizetype kShownRefusals = 5;
    constexpr qsizetype kShownEnds = 3;
    if (plan.refusedCount() > 0) {
        text.append(
            QStringLiteral("作成できない行: %1 行（直すまで作成できません）").arg(plan.refusedCount()));
        qsizetype shown = 0;
        for (qsizetype i = 0; i < plan.lineCount() && shown < kShownRefusals; ++i) {
            const PlannedLine& line = plan.line(i);
            if (line.refusal.isEmpty())
                continue;
            // The line's text and the reason go in through one arg call, so a "%3" typed in the
            // list is shown as it stands and not replaced by the reason.
            text.append(QStringLiteral("  %1 行目%2: %3").arg(i + 1).arg(quoted(line.text), line.refusal));
            ++shown;
        }
        if (plan.refusedCount() > shown)
            text.append(QStringLiteral("  ほか %1 行").arg(plan.refusedCount() - shown));
        text.append(QString());
    }

    const qsizetype count = plan.newFolderCount();
    // The hint appears only for a list with no usable or refused line; a list whose folders all
    // stand goes on and reports 0 to make.
    if (count == 0 && plan.folderCount() == 0 && plan.refusedCount() == 0) {
        text.append(QStringLiteral("フォルダ名を 1 行に 1 つ入力してください。"));
        return text.join(u'\n');
    }
    text.append(QStringLiteral("作成するフォルダ: %1 個").arg(count));
    // Up to 6 paths are listed in full. From 7 on the first 3 and last 3 are shown around the
    // ellipsis, and they cannot overlap.
    if (count <= 2 * kShownEnds) {
        const QStringList all = plan.firstNewFolders(count);
        for (const QString& path : all)
            text.append(QStringLiteral("  ") + shownPath(path));
    } else {
        const QStringList first = plan.firstNewFolders(kShownEnds);
        for (const QString& path : first)
            text.append(QStringLiteral("  ") + shownPath(path));
        text.append(QStringLiteral("  …"));
        const QStringList last = plan.lastNewFolders(kShownEnds);
        for (const QString& path : last)
            text.append(QStringLiteral("  ") + shownPath(path));
    }

    if (plan.existingLeafCount() > 0) {
        text.append(QString());
        text.append(QStringLiteral("既にあるフォルダ: %1 行（作成しません）").arg(plan.existingLeafCount()));
        qsizetype shown = 0;
        for (qsizetype i = 0; i < plan.lineCount() && shown < kShownEnds; ++i) {
            const PlannedLine& line = plan.line(i);
            // leafExists alone is not enough: if a stands and "a\b" is a file, the flag still
            // holds the answer for a when the line is refused. Such a line has no folders, so
            // folders.back() below needs this test.
            if (!line.leafExists || !line.refusal.isEmpty())
                continue;
            text.append(QStringLiteral("  %1 行目: %2")
                            .arg(i + 1)
                            .arg(shownPath(plan.fullPath(line.folders.back()))));
            ++shown;
        }
        if (plan.existingLeafCount() > shown)
            text.append(QStringLiteral("  ほか %1 行").arg(plan.existingLeafCount() - shown));
    }
    return text.join(u'\n');
}

} // namespace creation
