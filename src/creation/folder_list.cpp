// SPDX-License-Identifier: MIT
#include "creation/folder_list.h"

#include "creation/braces.h"
#include "creation/creation_preview.h"

#include <QDir>

#include <algorithm>

namespace creation {

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// A path that names its own root: "/a", "\a", "C:\a", "C:/a", "C:". A
// letter and a colon followed by anything else is a name ("a:b"), which
// the file system takes or refuses as it does any name.
bool isAbsolute(const QString& cell)
{
    if (!cell.isEmpty() && isSeparator(cell.front()))
        return true;
    return cell.size() >= 2 && cell.at(1) == u':' && cell.at(0).unicode() < 0x80 && cell.at(0).isLetter() &&
           (cell.size() == 2 || isSeparator(cell.at(2)));
}

// Characters that would show other than what is made: C1 controls, the
// line and paragraph separators, and the bidirectional controls that
// reorder what follows them. C0 controls are the name rule's.
bool isHiddenControl(char16_t c)
{
    return (c >= 0x80 && c <= 0x9f) || c == 0x2028 || c == 0x2029 || c == 0x200e || c == 0x200f ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString codePoint(char16_t c)
{
    return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
}

// A line as the preview quotes it: those characters by their code points.
QString quoted(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (isHiddenControl(c.unicode()))
            shown += u'<' + codePoint(c.unicode()) + u'>';
        else
            shown += c;
    }
    return QStringLiteral("「") + shownPath(shown) + QStringLiteral("」");
}

// The levels of one cell, or the reason it has none that can be made.
QString splitCell(const QString& cell, bool firstOfLine, QStringList& levels)
{
    if (firstOfLine && isAbsolute(cell))
        return QStringLiteral("絶対パスは使えません。作成先からの相対パスにしてください。");
    qsizetype end = cell.size();
    // "a\" names the folder a, as a typed path does; "a\\" has an empty level.
    if (end > 0 && isSeparator(cell.at(end - 1)))
        --end;
    qsizetype start = 0;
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

FolderListPlan::FolderListPlan(ListOptions options, StateQuery query, DestinationCheck check)
    : m_options(std::move(options))
    , m_query(std::move(query))
    , m_check(std::move(check))
{
    m_destinationUnits = platform::pathUnits(m_options.destination);
    if (m_check)
        m_destinationProblem = m_check(m_options.destination);
}

void FolderListPlan::setText(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    replaceLines(0, lineCount(), lines.split(u'\n'));
}

void FolderListPlan::replaceLines(qsizetype first, qsizetype removed, const QStringList& added)
{
    first = std::clamp<qsizetype>(first, 0, lineCount());
    removed = std::clamp<qsizetype>(removed, 0, lineCount() - first);
    if (removed == 1 && added.size() == 1 && renameInPlace(first, added.front()))
        return;
    if (first == 0 && removed == lineCount())
        m_longestBound = 0;
    const auto from = m_lines.begin() + first;
    for (auto it = from; it != from + removed; ++it) {
        leave(*it);
        release(*it);
    }
    m_lines.erase(from, from + removed);
    std::vector<PlannedLine> fresh(size_t(added.size()));
    for (qsizetype i = 0; i < added.size(); ++i)
        fresh[size_t(i)].text = added[i];
    m_lines.insert(m_lines.begin() + first, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    const qsizetype changedEnd = first + added.size();
    for (qsizetype i = first; i < changedEnd; ++i)
        plan(i);
    // The rows below that take levels from above follow the change, until
    // one starts with a level of its own or keeps the levels it had.
    for (qsizetype i = changedEnd; i < lineCount(); ++i) {
        PlannedLine& below = m_lines[size_t(i)];
        if (below.blank)
            continue;
        if (!below.text.startsWith(u'\t'))
            break;
        const std::vector<int> before = below.cells;
        const QString refusal = below.refusal;
        // Held while it is planned again, so that its folders stay the same.
        hold(below);
        leave(below);
        release(below);
        plan(i);
        const bool same = below.cells == before && below.refusal == refusal;
        PlannedLine previous;
        previous.cells = before;
        release(previous);
        if (same)
            break;
    }
}

const PlannedLine* FolderListPlan::rowAbove(qsizetype index) const
{
    for (qsizetype i = index - 1; i >= 0; --i) {
        if (!line(i).blank)
            return &line(i);
    }
    return nullptr;
}

std::vector<int> FolderListPlan::wayTo(int folder) const
{
    std::vector<int> way;
    for (int f = folder; f >= 0; f = m_tree[size_t(f)].parent)
        way.push_back(f);
    std::reverse(way.begin(), way.end());
    return way;
}

qsizetype FolderListPlan::unitsOf(int folder) const
{
    qsizetype units = m_destinationUnits;
    for (int f = folder; f >= 0; f = m_tree[size_t(f)].parent)
        units += platform::pathUnits(m_tree[size_t(f)].name) + (m_tree[size_t(f)].parent >= 0 ? 1 : 0);
    return units;
}

QString FolderListPlan::fullPath(int folder) const
{
    const std::vector<int> way = wayTo(folder);
    QString path = m_options.destination;
    for (size_t i = 0; i < way.size(); ++i) {
        if (i > 0)
            path += QDir::separator();
        path += m_tree[size_t(way[i])].name;
    }
    return path;
}

platform::PathState FolderListPlan::ask(int parent, int folder) const
{
    // Below a folder that is not there stands nothing; below anything but a
    // folder the line is refused already.
    if (!m_query || (parent >= 0 && m_tree[size_t(parent)].state != platform::PathState::Folder))
        return platform::PathState::Nothing;
    return m_query(fullPath(folder));
}

int FolderListPlan::folderFor(int parent, const QString& name, std::vector<int>& created)
{
    const auto found = m_index.constFind(Key{parent, name});
    if (found != m_index.cend())
        return *found;
    int id = 0;
    if (m_free.empty()) {
        id = int(m_tree.size());
        m_tree.emplace_back();
    } else {
        id = m_free.back();
        m_free.pop_back();
    }
    Folder& folder = m_tree[size_t(id)];
    folder = Folder{};
    folder.parent = parent;
    folder.name = name;
    m_index.insert(Key{parent, name}, id);
    folder.state = ask(parent, id);
    created.push_back(id);
    return id;
}

void FolderListPlan::drop(int id)
{
    Folder& folder = m_tree[size_t(id)];
    m_index.remove(Key{folder.parent, folder.name});
    folder = Folder{};
    m_free.push_back(id);
}

void FolderListPlan::hold(const PlannedLine& line)
{
    for (const int leaf : line.leaves) {
        for (int f = leaf; f >= 0; f = m_tree[size_t(f)].parent)
            ++m_tree[size_t(f)].uses;
    }
}

void FolderListPlan::release(const PlannedLine& line)
{
    for (const int leaf : line.leaves) {
        for (int f = leaf; f >= 0;) {
            const int parent = m_tree[size_t(f)].parent;
            if (--m_tree[size_t(f)].uses == 0)
                drop(f);
            f = parent;
        }
    }
}

FolderListPlan::Parsed FolderListPlan::parse(qsizetype index) const
{
    const PlannedLine& line = m_lines[size_t(index)];
    Parsed parsed;
    for (const QChar c : line.text) {
        if (isHiddenControl(c.unicode())) {
            parsed.refusal = QStringLiteral("制御文字 %1 が含まれています").arg(codePoint(c.unicode()));
            return parsed;
        }
    }

    QStringList own = line.text.split(u'\t');
    // A row copied from a wider table ends in empty cells: no levels.
    while (!own.isEmpty() && own.back().isEmpty())
        own.removeLast();
    qsizetype inherited = 0;
    while (inherited < own.size() && own.at(inherited).isEmpty())
        ++inherited;
    if (inherited > 0) {
        const PlannedLine* above = rowAbove(index);
        if (!above || qsizetype(above->cells.size()) < inherited) {
            parsed.refusal = QStringLiteral("空のセルが受け継ぐ階層が上の行にありません。");
            return parsed;
        }
        parsed.base = above->cells[size_t(inherited - 1)];
    }

    // The full path's length, told before any level is formed: a line of
    // a million levels is refused at once. Each cell may lose a final
    // separator, and cells are joined by one: the sum of the cells, less one
    // at most, is never more than the path takes.
    qsizetype units = parsed.base >= 0 ? unitsOf(parsed.base) + 1 : m_destinationUnits;
    for (qsizetype c = inherited; c < own.size(); ++c)
        units += platform::pathUnits(own.at(c));
    if (m_options.decorated)
        units += platform::pathUnits(m_options.prefix) + platform::pathUnits(m_options.suffix);
    // With the separators between cells, at least one unit less.
    if (units - 1 > platform::pathLimit()) {
        parsed.refusal = platform::pathTooLongReason();
        return parsed;
    }

    if (m_options.expandBraces && line.text.contains(u'{')) {
        // Each cell's texts, then every choice of one text per cell.
        double count = 1;
        for (qsizetype c = inherited; c < own.size(); ++c)
            count *= braceCount(own.at(c));
        if (count > double(kMostListFolders)) {
            parsed.refusal = QStringLiteral("展開すると %1 個のフォルダになります（%2 個まで）。")
                                 .arg(QString::number(count, 'f', 0))
                                 .arg(kMostListFolders);
            return parsed;
        }
        if (count > 1) {
            std::vector<QStringList> choices;
            for (qsizetype c = inherited; c < own.size(); ++c)
                choices.push_back(expandBraces(own.at(c)));
            std::vector<qsizetype> pick(choices.size(), 0);
            for (qsizetype n = 0; n < qsizetype(count); ++n) {
                QStringList cells = own;
                for (size_t c = 0; c < choices.size(); ++c)
                    cells[inherited + qsizetype(c)] = choices[c].at(pick[c]);
                QStringList levels;
                parsed.refusal = ownLevels(cells, inherited, levels, nullptr);
                if (!parsed.refusal.isEmpty())
                    return parsed;
                parsed.expanded.push_back(std::move(levels));
                // The last cell turns fastest, as the shell's order goes.
                for (size_t c = choices.size(); c-- > 0;) {
                    if (++pick[c] < choices[c].size())
                        break;
                    pick[c] = 0;
                }
            }
            return parsed;
        }
    }
    parsed.refusal = ownLevels(own, inherited, parsed.levels, &parsed.cellEnds);
    return parsed;
}

QString FolderListPlan::ownLevels(const QStringList& own, qsizetype inherited, QStringList& levels,
                                  std::vector<qsizetype>* cellEnds) const
{
    for (qsizetype c = inherited; c < own.size(); ++c) {
        QStringList cellLevels;
        const bool firstOfLine = c == 0;
        QString problem = splitCell(own.at(c), firstOfLine, cellLevels);
        if (problem.isEmpty() && c + 1 == own.size() && m_options.decorated) {
            // Around the last level first; then every part of the result
            // passes the rules of a typed line.
            const QString decorated = m_options.prefix + cellLevels.takeLast() + m_options.suffix;
            problem = splitCell(decorated, firstOfLine && cellLevels.isEmpty(), cellLevels);
        }
        if (!problem.isEmpty())
            return problem;
        // The line's own levels are new names: the file system must take them.
        for (const QString& level : std::as_const(cellLevels)) {
            const QString refused = platform::refusedNameReason(level);
            if (!refused.isEmpty())
                return quoted(level) + QStringLiteral(": ") + refused;
        }
        levels.append(cellLevels);
        if (cellEnds)
            cellEnds->push_back(levels.size() - 1);
    }
    return {};
}

void FolderListPlan::setExpandBraces(bool expand)
{
    if (m_options.expandBraces == expand)
        return;
    m_options.expandBraces = expand;
    planAgain();
}

void FolderListPlan::planAgain()
{
    QStringList texts;
    texts.reserve(lineCount());
    for (const PlannedLine& line : m_lines)
        texts.append(line.text);
    replaceLines(0, lineCount(), {});
    replaceLines(0, 0, texts);
}

void FolderListPlan::plan(qsizetype index)
{
    PlannedLine& line = m_lines[size_t(index)];
    line.cells.clear();
    line.leaves.clear();
    line.base = -1;
    line.refusal.clear();
    line.leafExists = false;
    line.blank = isBlank(line.text);
    if (line.blank)
        return;

    Parsed parsed = parse(index);
    if (!parsed.refusal.isEmpty()) {
        line.refusal = parsed.refusal;
        enter(line);
        return;
    }
    line.base = parsed.base;
    if (parsed.base >= 0) {
        const PlannedLine* above = rowAbove(index);
        for (const int cell : above->cells) {
            line.cells.push_back(cell);
            if (cell == parsed.base)
                break;
        }
    }
    std::vector<int> created;
    if (parsed.expanded.empty()) {
        int parent = parsed.base;
        size_t cell = 0;
        for (qsizetype i = 0; i < parsed.levels.size(); ++i) {
            parent = folderFor(parent, parsed.levels.at(i), created);
            if (cell < parsed.cellEnds.size() && parsed.cellEnds[cell] == i) {
                line.cells.push_back(parent);
                ++cell;
            }
        }
        line.leaves.push_back(line.cells.back());
    } else {
        // The rows below take no levels from a line of several folders.
        line.cells.clear();
        for (const QStringList& levels : parsed.expanded) {
            int parent = parsed.base;
            for (const QString& level : levels)
                parent = folderFor(parent, level, created);
            line.leaves.push_back(parent);
        }
    }
    hold(line);
    qsizetype longest = 0;
    for (const int leaf : line.leaves)
        longest = std::max(longest, unitsOf(leaf));
    if (longest > platform::pathLimit()) {
        release(line);
        line.cells.clear();
        line.leaves.clear();
        line.refusal = platform::pathTooLongReason();
        enter(line);
        return;
    }
    m_longestBound = std::max(m_longestBound, longest);

    line.leafExists = true;
    for (const int leaf : line.leaves) {
        bool stands = false;
        for (const int f : wayTo(leaf)) {
            const platform::PathState state = m_tree[size_t(f)].state;
            if (state == platform::PathState::Other || state == platform::PathState::Link) {
                // The rows below still read its levels.
                line.refusal =
                    state == platform::PathState::Link
                        ? platform::linkOnTheWayReason()
                        : quoted(fullPath(f)) + QStringLiteral(" にフォルダではないものがあります。");
                break;
            }
            stands = state == platform::PathState::Folder;
        }
        if (!line.refusal.isEmpty())
            break;
        line.leafExists = line.leafExists && stands;
    }
    if (!line.refusal.isEmpty())
        line.leafExists = false;
    enter(line);
}

bool FolderListPlan::renameInPlace(qsizetype index, const QString& text)
{
    // A key that changes only names keeps the line's folders, renamed: the
    // rows below that take them need not be planned again, however many.
    PlannedLine& line = m_lines[size_t(index)];
    if (line.blank || !line.refusal.isEmpty() || line.leafExists || line.leaves.size() != 1 || isBlank(text))
        return false;
    const QString before = line.text;
    line.text = text;
    const Parsed parsed = parse(index);
    line.text = before;
    if (!parsed.refusal.isEmpty() || parsed.base != line.base || !parsed.expanded.empty())
        return false;
    std::vector<int> own;
    for (int f = line.leaf(); f != line.base; f = m_tree[size_t(f)].parent)
        own.push_back(f);
    std::reverse(own.begin(), own.end());
    if (qsizetype(own.size()) != parsed.levels.size())
        return false;
    // The cells must end where they ended.
    size_t cell =
        line.base >= 0
            ? size_t(std::find(line.cells.begin(), line.cells.end(), line.base) - line.cells.begin()) + 1
            : 0;
    for (const qsizetype end : parsed.cellEnds) {
        if (cell >= line.cells.size() || line.cells[cell] != own[size_t(end)])
            return false;
        ++cell;
    }
    if (cell != line.cells.size())
        return false;

    qsizetype grown = 0;
    std::vector<size_t> renamed;
    for (size_t i = 0; i < own.size(); ++i) {
        const Folder& folder = m_tree[size_t(own[i])];
        const QString& name = parsed.levels.at(qsizetype(i));
        if (folder.name == name)
            continue;
        // Another line names it too, it stands, or the new name is taken.
        if (folder.formed != 1 || folder.uses != folder.lines ||
            folder.state != platform::PathState::Nothing || m_index.contains(Key{folder.parent, name}))
            return false;
        grown += platform::pathUnits(name) - platform::pathUnits(folder.name);
        renamed.push_back(i);
    }
    if (grown > 0 && m_longestBound + grown > platform::pathLimit())
        return false;
    // Below the first renamed level everything is new, so only its own
    // state is asked; nothing may stand there either.
    if (!renamed.empty()) {
        const Folder& top = m_tree[size_t(own[renamed.front()])];
        if (m_query && (top.parent < 0 || m_tree[size_t(top.parent)].state == platform::PathState::Folder)) {
            QString path = top.parent >= 0 ? fullPath(top.parent) + QDir::separator() : m_options.destination;
            if (m_query(path + parsed.levels.at(qsizetype(renamed.front()))) != platform::PathState::Nothing)
                return false;
        }
    }
    for (const size_t i : renamed) {
        Folder& folder = m_tree[size_t(own[i])];
        m_index.remove(Key{folder.parent, folder.name});
        folder.name = parsed.levels.at(qsizetype(i));
        m_index.insert(Key{folder.parent, folder.name}, own[i]);
    }
    if (grown > 0)
        m_longestBound += grown;
    line.text = text;
    return true;
}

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
    for (const int leaf : line.leaves) {
        for (int f = leaf; f >= 0; f = m_tree[size_t(f)].parent) {
            Folder& folder = m_tree[size_t(f)];
            if (folder.lines++ == 0) {
                ++m_folderCount;
                if (folder.state == platform::PathState::Nothing)
                    ++m_newFolders;
            }
        }
        for (int f = leaf; f >= 0 && f != line.base; f = m_tree[size_t(f)].parent)
            ++m_tree[size_t(f)].formed;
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
    for (const int leaf : line.leaves) {
        for (int f = leaf; f >= 0; f = m_tree[size_t(f)].parent) {
            Folder& folder = m_tree[size_t(f)];
            if (--folder.lines == 0) {
                --m_folderCount;
                if (folder.state == platform::PathState::Nothing)
                    --m_newFolders;
            }
        }
        for (int f = leaf; f >= 0 && f != line.base; f = m_tree[size_t(f)].parent)
            --m_tree[size_t(f)].formed;
    }
}

bool FolderListPlan::lookAgain()
{
    bool changed = false;
    if (m_check) {
        const QString problem = m_check(m_options.destination);
        changed = problem != m_destinationProblem;
        m_destinationProblem = problem;
    }
    if (!m_query)
        return changed;
    // Parents first: each line's way from the destination down, each
    // folder asked once.
    std::vector<char> asked(m_tree.size(), 0);
    bool statesChanged = false;
    for (const PlannedLine& line : m_lines) {
        for (const int leaf : line.leaves) {
            for (const int f : wayTo(leaf)) {
                if (asked[size_t(f)])
                    continue;
                asked[size_t(f)] = 1;
                const platform::PathState state = ask(m_tree[size_t(f)].parent, f);
                if (state != m_tree[size_t(f)].state) {
                    statesChanged = true;
                    break;
                }
            }
            if (statesChanged)
                break;
        }
        if (statesChanged)
            break;
    }
    if (!statesChanged)
        return changed;
    // Planned again from the text, with every folder asked afresh.
    planAgain();
    return true;
}

QStringList FolderListPlan::firstNewFolders(qsizetype count) const
{
    QStringList found;
    std::vector<char> seen(m_tree.size(), 0);
    for (const PlannedLine& line : m_lines) {
        if (!line.refusal.isEmpty())
            continue;
        for (const int leaf : line.leaves) {
            for (const int f : wayTo(leaf)) {
                if (seen[size_t(f)])
                    continue;
                seen[size_t(f)] = 1;
                if (m_tree[size_t(f)].state != platform::PathState::Nothing)
                    continue;
                found.append(fullPath(f));
                if (found.size() == count)
                    return found;
            }
        }
    }
    return found;
}

QStringList FolderListPlan::lastNewFolders(qsizetype count) const
{
    // From the end back: a folder is made at its first line, which is where
    // the walk has met every line that needs it.
    QStringList found;
    std::vector<int> met(m_tree.size(), 0);
    for (auto line = m_lines.crbegin(); line != m_lines.crend(); ++line) {
        if (!line->refusal.isEmpty())
            continue;
        for (auto leaf = line->leaves.crbegin(); leaf != line->leaves.crend(); ++leaf) {
            for (int f = *leaf; f >= 0; f = m_tree[size_t(f)].parent) {
                const Folder& folder = m_tree[size_t(f)];
                if (++met[size_t(f)] != folder.lines || folder.state != platform::PathState::Nothing)
                    continue;
                found.prepend(fullPath(f));
                if (found.size() == count)
                    return found;
            }
        }
    }
    return found;
}

void FolderListPlan::forEachWay(const std::function<bool(Way way)>& make) const
{
    std::vector<char> seen(m_tree.size(), 0);
    std::vector<platform::FolderMaker::Level> way;
    for (const PlannedLine& line : m_lines) {
        if (!line.refusal.isEmpty())
            continue;
        for (const int leaf : line.leaves) {
            // The way the line before took is kept as far as this one goes
            // the same way: each level's path is formed once.
            const std::vector<int> ids = wayTo(leaf);
            size_t same = 0;
            while (same < way.size() && same < ids.size() && way[same].id == ids[same])
                ++same;
            way.resize(same);
            for (size_t i = 0; i < ids.size(); ++i) {
                const int f = ids[i];
                if (i >= same) {
                    const Folder& folder = m_tree[size_t(f)];
                    QString path = way.empty() ? m_options.destination : way.back().path + QDir::separator();
                    way.push_back({f, folder.name, path + folder.name});
                }
                if (seen[size_t(f)])
                    continue;
                seen[size_t(f)] = 1;
                if (!make(Way(way).first(i + 1)))
                    return;
            }
        }
    }
}

void FolderListPlan::forEachFolder(const std::function<bool(const QString& path)>& make) const
{
    forEachWay([&](Way way) { return make(way.back().path); });
}

QString previewText(const FolderListPlan& plan)
{
    QStringList text;
    constexpr qsizetype kShownRefusals = 5;
    constexpr qsizetype kShownEnds = 3;
    if (!plan.destinationProblem().isEmpty()) {
        // As the main window's preview tells it for the same destination.
        text.append(QStringLiteral("作成に失敗します:"));
        text.append(plan.destinationProblem());
        text.append(shownPath(plan.destination()));
        text.append(QString());
    }
    if (plan.folderCount() > kMostListFolders) {
        text.append(QStringLiteral("一覧のフォルダが %1 個あります（%2 個まで）。")
                        .arg(plan.folderCount())
                        .arg(kMostListFolders));
        text.append(QString());
    }
    if (plan.refusedCount() > 0) {
        text.append(
            QStringLiteral("作成できない行: %1 行（直すまで作成できません）").arg(plan.refusedCount()));
        qsizetype shown = 0;
        for (qsizetype i = 0; i < plan.lineCount() && shown < kShownRefusals; ++i) {
            const PlannedLine& line = plan.line(i);
            if (line.refusal.isEmpty())
                continue;
            text.append(QStringLiteral("  %1 行目%2: %3").arg(i + 1).arg(quoted(line.text), line.refusal));
            ++shown;
        }
        if (plan.refusedCount() > shown)
            text.append(QStringLiteral("  ほか %1 行").arg(plan.refusedCount() - shown));
        text.append(QString());
    }

    const qsizetype count = plan.newFolderCount();
    if (count == 0 && plan.folderCount() == 0 && plan.refusedCount() == 0) {
        text.append(QStringLiteral("フォルダ名を 1 行に 1 つ入力してください。"));
        return text.join(u'\n');
    }
    text.append(QStringLiteral("作成するフォルダ: %1 個").arg(count));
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
            if (!line.leafExists || !line.refusal.isEmpty())
                continue;
            text.append(QStringLiteral("  %1 行目: %2")
                            .arg(i + 1)
                            .arg(shownPath(plan.fullPath(line.leaves.front()))));
            ++shown;
        }
        if (plan.existingLeafCount() > shown)
            text.append(QStringLiteral("  ほか %1 行").arg(plan.existingLeafCount() - shown));
    }
    return text.join(u'\n');
}

} // namespace creation
