// SPDX-License-Identifier: MIT
#include "platform/controls/dir_list_model.h"

#include "platform/base/failure.h"
#include "platform/base/reasons.h"
#include "platform/controls/plain_text.h"
#include "platform/system/dir_listing.h"
#include "platform/system/dir_listing_watch.h"
#include "platform/system/disk_access.h"
#include "platform/system/volumes.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform {

namespace {

// Soon enough to look immediate, late enough that a series into the open
// folder is listed a few times a second at most, not once per folder.
constexpr int kRefreshDelayMs = 100;

QString goneText()
{
    return QStringLiteral("フォルダが見つかりません");
}

QString silentText()
{
    return QStringLiteral("（応答がありません）");
}

// The visible subfolders of a folder in case-insensitive order, or throws
// with the system's reason. Hidden folders (dot names) are left out.
QStringList listSubfolders(const QString& path)
{
    requireListable(path);
    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Names that differ only in case keep a fixed order among themselves.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

// Shown names from the root down to the folder itself.
QStringList chainOf(const QString& path)
{
    QStringList chain;
    for (QString p = path;; p = QFileInfo(p).path()) {
        const QFileInfo info(p);
        chain.prepend(info.isRoot() ? QDir::toNativeSeparators(p) : info.fileName());
        if (info.isRoot() || p == info.path())
            break;
    }
    return chain;
}

// Runs on the folder's worker: everything the list shows of a folder and
// its chain, and where to watch it.
DirListModel::Look lookAt(const QString& path)
{
    DirListModel::Look look;
    const qsizetype chain = chainOf(path).size();
    QString target = path;
    qsizetype gone = 0;
    while (!QFileInfo(target).isDir()) {
        const QString up = QFileInfo(target).path();
        if (up == target)
            break;
        target = up;
        ++gone;
    }
    look.watchTarget = target;
    look.goneFrom = gone > 0 ? int(chain - gone) : -1;
    try {
        look.children = listSubfolders(path);
    } catch (const Failure& failure) {
        // The folder has gone or closed: it shows no subfolders.
        look.failure = failure;
    }
    return look;
}

std::chrono::milliseconds left(const QDeadlineTimer& deadline)
{
    return std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
}

} // namespace

DirListModel::DirListModel(const VolumeSource& volumes, QObject* parent)
    : QAbstractListModel(parent)
    , m_volumes(volumes)
    , m_driveNoAnswer(new QTimer(this))
    , m_watcher(new FolderWatch(this))
    , m_refresh(new QTimer(this))
    , m_openIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon))
    , m_closedIcon(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon))
{
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(kRefreshDelayMs);
    connect(m_refresh, &QTimer::timeout, this, &DirListModel::refreshChildren);
    m_driveNoAnswer->setSingleShot(true);
    m_driveNoAnswer->setInterval(disk::kNoAnswer);
    connect(m_watcher, &FolderWatch::changed, this, [this](const QString& changed) {
        // Not restarted by later changes, so that a steady stream of them
        // still shows.
        if ((changed == m_watched || changed == m_watchedAbove) && !m_refresh->isActive())
            m_refresh->start();
    });
}

int DirListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_chain.size() + (m_silent ? 1 : m_children.size()));
}

QVariant DirListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return {};
    const bool inChain = row < m_chain.size();
    const bool gone = inChain && m_goneFrom >= 0 && row >= m_goneFrom;
    if (!inChain && m_silent) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return silentText();
        case Qt::ToolTipRole:
            return plainToolTip(QDir::toNativeSeparators(m_path) + u'\n' + silentText());
        case Qt::ForegroundRole:
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return inChain ? m_chain.at(row) : m_children.at(row - m_chain.size());
    case Qt::ToolTipRole:
        return plainToolTip(gone ? QDir::toNativeSeparators(pathOf(row)) + u'\n' + goneText()
                                 : QDir::toNativeSeparators(pathOf(row)));
    case Qt::AccessibleDescriptionRole:
        return gone ? goneText() : QVariant();
    case Qt::ForegroundRole:
        return gone ? QApplication::palette().brush(QPalette::Disabled, QPalette::Text) : QVariant();
    case Qt::FontRole:
        if (gone) {
            QFont font = QApplication::font();
            font.setStrikeOut(true);
            return font;
        }
        return {};
    case Qt::DecorationRole:
        return inChain ? m_openIcon : m_closedIcon;
    default:
        return {};
    }
}

void DirListModel::start(const QString& cleanPath)
{
    // An unreadable start folder still shows its chain.
    showWithin(cleanPath, disk::ask(cleanPath, [cleanPath] { return lookAt(cleanPath); }), true);
}

void DirListModel::showWithin(const QString& cleanPath, const disk::Answer<Look>& answer, bool atStart)
{
    const QDeadlineTimer deadline(disk::kWait);
    if (answer.wait(left(deadline))) {
        const Look look = answer.get();
        // A folder opened must be listed; the start folder shows its chain
        // whatever happens.
        if (look.failure && !atStart)
            throw *look.failure;
        m_aboveDeferred = atStart;
        show(cleanPath, &look, deadline);
        return;
    }
    m_aboveDeferred = atStart;
    show(cleanPath, nullptr, deadline);
    const quint64 shown = m_shown;
    answer.whenAnswered(this, [this, shown](const disk::Answer<Look>& late) {
        // Gone or closed while its server was silent, it shows no
        // subfolders.
        if (shown == m_shown)
            apply(late.get(), QDeadlineTimer(0));
    });
}

void DirListModel::finishStart()
{
    if (!m_aboveDeferred)
        return;
    m_aboveDeferred = false;
    // Where the watch is let go while the window is not active, it stays so.
    // The open folder's own watch stays as it is: taken down and up again,
    // it would miss a change made meanwhile. A silent start folder is
    // watched whole once it answers.
    if (m_watched != m_path || m_silent)
        return;
    const QDeadlineTimer deadline(disk::kWait);
    watchAbove(m_path, deadline);
    // The start folder may have gone meanwhile.
    lookAtOpenFolder(deadline, [this](const Look& look, QDeadlineTimer late) {
        if (look.goneFrom >= 0)
            apply(look, late);
    });
}

void DirListModel::open(const QString& cleanPath)
{
    // Opened again while it waits for its server (the start folder given
    // once more from the command line, its silent row opened): the look
    // that is out lists it, and a second one would only wait behind it.
    if (m_silent && cleanPath == m_path) {
        m_aboveDeferred = false;
        return;
    }
    showWithin(cleanPath, disk::ask(cleanPath, [cleanPath] { return lookAt(cleanPath); }), false);
}

bool DirListModel::openDrive(const QString& driveText, std::function<void(bool opened)> late)
{
    const QList<Volume> volumes = m_volumes.volumes();
    const int volume = volumeIndexForDriveText(volumes, driveText);
    if (volume < 0)
        throw Failure(listingFailed(), driveText, reasons::noSuchDrive());
    const QString root = cleanRoot(volumes[volume]);
    const QString last = m_lastOnVolume.value(root);
    // The list shows that volume already, waiting for its server: asked
    // again, it would only wait once more (the folder dialog's choice
    // moves both lists to one folder).
    if (m_silent && last == m_path && volumeIndexForPath(volumes, m_path) == volume)
        return true;
    struct Opened {
        QString path;
        Look look;
    };
    const QDeadlineTimer deadline(disk::kWait);
    const auto answer = disk::ask(root, [root, last] {
        requireListable(root);
        if (!last.isEmpty() && last != root) {
            // The folder may have gone or closed since: the volume's root
            // will do then.
            Look look = lookAt(last);
            if (!look.failure)
                return Opened{last, std::move(look)};
        }
        return Opened{root, lookAt(root)};
    });
    const quint64 asked = ++m_driveAsked;
    m_driveNoAnswer->stop();
    if (answer.wait(left(deadline))) {
        const Opened opened = answer.get();
        m_aboveDeferred = false;
        show(opened.path, &opened.look, deadline);
        return true;
    }
    m_driveNoAnswer->disconnect();
    connect(m_driveNoAnswer, &QTimer::timeout, this, [this, late] {
        ++m_driveAsked;
        late(false);
    });
    m_driveNoAnswer->start();
    answer.whenAnswered(this, [this, asked, late](const disk::Answer<Opened>& answered) {
        if (asked != m_driveAsked)
            return;
        ++m_driveAsked;
        m_driveNoAnswer->stop();
        try {
            const Opened opened = answered.get();
            m_aboveDeferred = false;
            show(opened.path, &opened.look, QDeadlineTimer(0));
        } catch (const Failure&) {
            late(false);
            return;
        }
        late(true);
    });
    return false;
}

void DirListModel::show(const QString& cleanPath, const Look* look, QDeadlineTimer deadline)
{
    const QList<Volume> volumes = m_volumes.volumes();
    const int volume = volumeIndexForPath(volumes, cleanPath);
    if (volume >= 0)
        m_lastOnVolume.insert(cleanRoot(volumes[volume]), cleanPath);

    const bool wasGone = m_goneFrom >= 0;
    ++m_shown;
    m_probing = false;
    m_refreshAgain = false;
    m_refresh->stop();
    beginResetModel();
    m_goneFrom = -1;
    m_path = cleanPath;
    m_chain = chainOf(cleanPath);
    m_silent = look == nullptr;
    m_children = look ? look->children : QStringList();
    endResetModel();
    m_wantWatch = true;
    // Watched once it answers.
    unwatch();
    if (look)
        watchOver(look->watchTarget, deadline);
    if (wasGone)
        emit goneChanged();
}

void DirListModel::lookAtOpenFolder(QDeadlineTimer deadline,
                                    std::function<void(const Look&, QDeadlineTimer)> then)
{
    // One look is out at a time; a change told meanwhile is looked at once
    // that one answers.
    if (m_probing) {
        m_refreshAgain = true;
        return;
    }
    const QString path = m_path;
    const auto answer = disk::ask(path, [path] { return lookAt(path); });
    if (answer.wait(left(deadline))) {
        then(answer.get(), deadline);
        return;
    }
    m_probing = true;
    const quint64 shown = m_shown;
    answer.whenAnswered(this, [this, shown, then](const disk::Answer<Look>& late) {
        if (shown != m_shown)
            return;
        m_probing = false;
        then(late.get(), QDeadlineTimer(0));
        if (std::exchange(m_refreshAgain, false))
            refreshChildren();
    });
}

int DirListModel::level(int row) const
{
    return row < m_chain.size() ? row : int(m_chain.size());
}

QString DirListModel::pathOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (row >= m_chain.size() && m_silent)
        return m_path;
    if (row >= m_chain.size())
        return (m_path.endsWith(u'/') ? m_path : m_path + u'/') + m_children.at(row - m_chain.size());
    // Walk up from the open folder to the chain row asked for.
    QString path = m_path;
    for (qsizetype up = m_chain.size() - 1; up > row; --up)
        path = QFileInfo(path).path();
    return path;
}

void DirListModel::watchOver(const QString& target, QDeadlineTimer deadline)
{
    // Always anew: a watch may follow a renamed folder, or have been dropped
    // with a removed one, while a new folder now has the name.
    unwatch();
    m_watched = target;
    // A folder the system will not watch is shown as it was listed.
    m_watcher->add(target, deadline);
    if (target == m_path && !m_aboveDeferred)
        watchAbove(target, deadline);
}

void DirListModel::watchAbove(const QString& folder, QDeadlineTimer deadline)
{
    const QString above = QFileInfo(folder).path();
    if (above == folder || !m_watchedAbove.isEmpty())
        return;
    m_watchedAbove = above;
    m_watcher->add(above, deadline);
}

void DirListModel::unwatch()
{
    for (QString* watched : {&m_watched, &m_watchedAbove}) {
        if (!watched->isEmpty())
            m_watcher->remove(*watched);
        watched->clear();
    }
}

void DirListModel::setGoneFrom(int row)
{
    if (row == m_goneFrom)
        return;
    const bool wasGone = m_goneFrom >= 0;
    m_goneFrom = row;
    if (!m_chain.isEmpty())
        emit dataChanged(index(0), index(int(m_chain.size()) - 1));
    if ((m_goneFrom >= 0) != wasGone)
        emit goneChanged();
}

void DirListModel::setWatching(bool watching)
{
    if (m_path.isEmpty())
        return;
    m_wantWatch = watching;
    if (watching) {
        // Whatever changed meanwhile shows now, and from here on.
        refreshChildren();
        return;
    }
    m_refresh->stop();
    unwatch();
}

bool DirListModel::watching() const
{
    return !m_watched.isEmpty() && m_watcher->watching(m_watched);
}

void DirListModel::refreshChildren()
{
    // Looked at on the folder's worker: one that does not answer is not
    // listed from the window's thread, and is listed once it answers.
    lookAtOpenFolder(QDeadlineTimer(disk::kWait),
                     [this](const Look& look, QDeadlineTimer deadline) { apply(look, deadline); });
}

void DirListModel::apply(const Look& look, QDeadlineTimer deadline)
{
    // Where the watch is let go while the window is not active, it stays so.
    if (m_wantWatch)
        watchOver(look.watchTarget, deadline);
    setGoneFrom(look.goneFrom);
    if (!m_silent && look.children == m_children)
        return;
    emit childrenAboutToChange();
    beginResetModel();
    m_silent = false;
    m_children = look.children;
    endResetModel();
    emit childrenChanged();
}

} // namespace platform
