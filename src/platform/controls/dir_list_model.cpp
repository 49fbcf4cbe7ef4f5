// SPDX-License-Identifier: MIT
#include "platform/controls/dir_list_model.h"

#include "platform/base/failure.h"
#include "platform/base/reasons.h"
#include "platform/controls/plain_text.h"
#include "platform/system/dir_listing.h"
#include "platform/system/disk_access.h"
#include "platform/system/volumes.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QFont>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Soon enough to look immediate, late enough that a series into the open
// folder is listed a few times a second at most, not once per folder.
constexpr int kRefreshDelayMs = 100;

QString goneText()
{
    return QStringLiteral("フォルダが見つかりません");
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

} // namespace

DirListModel::DirListModel(const VolumeSource& volumes, QObject* parent)
    : QAbstractListModel(parent)
    , m_volumes(volumes)
    , m_watcher(new QFileSystemWatcher(this))
    , m_refresh(new QTimer(this))
    , m_openIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon))
    , m_closedIcon(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon))
{
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(kRefreshDelayMs);
    connect(m_refresh, &QTimer::timeout, this, &DirListModel::refreshChildren);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& changed) {
        // Not restarted by later changes, so that a steady stream of them
        // still shows.
        if ((changed == m_watched || changed == m_watchedAbove) && !m_refresh->isActive())
            m_refresh->start();
    });
}

int DirListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_chain.size() + m_children.size());
}

QVariant DirListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return {};
    const bool inChain = row < m_chain.size();
    const bool gone = inChain && m_goneFrom >= 0 && row >= m_goneFrom;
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
    QStringList children;
    try {
        children = listSubfolders(cleanPath);
    } catch (const Failure&) {
        // An unreadable start folder still shows its chain.
    }
    m_aboveDeferred = true;
    show(cleanPath, std::move(children));
}

void DirListModel::finishStart()
{
    if (!m_aboveDeferred)
        return;
    m_aboveDeferred = false;
    // Where the watch is let go while the window is not active, it stays so.
    // The open folder's own watch stays as it is: taken down and up again,
    // it would miss a change made meanwhile.
    if (m_watched != m_path)
        return;
    watchAbove(m_path);
    if (firstGoneRow() >= 0)
        refreshChildren();
}

void DirListModel::open(const QString& cleanPath)
{
    QStringList children = listSubfolders(cleanPath);
    m_aboveDeferred = false;
    show(cleanPath, std::move(children));
}

void DirListModel::openDrive(const QString& driveText)
{
    const QList<Volume> volumes = m_volumes.volumes();
    const int volume = volumeIndexForDriveText(volumes, driveText);
    if (volume < 0)
        throw Failure(listingFailed(), driveText, reasons::noSuchDrive());
    const QString root = cleanRoot(volumes[volume]);
    requireListable(root);
    const QString last = m_lastOnVolume.value(root);
    if (!last.isEmpty() && last != root) {
        try {
            open(last);
            return;
        } catch (const Failure&) {
            // The folder has gone or closed since: the volume's root will do.
        }
    }
    open(root);
}

void DirListModel::show(const QString& cleanPath, QStringList children)
{
    const QList<Volume> volumes = m_volumes.volumes();
    const int volume = volumeIndexForPath(volumes, cleanPath);
    if (volume >= 0)
        m_lastOnVolume.insert(cleanRoot(volumes[volume]), cleanPath);

    const bool wasGone = m_goneFrom >= 0;
    beginResetModel();
    m_goneFrom = -1;
    m_path = cleanPath;
    m_chain = chainOf(cleanPath);
    m_children = std::move(children);
    endResetModel();
    watch();
    if (wasGone)
        emit goneChanged();
}

int DirListModel::level(int row) const
{
    return row < m_chain.size() ? row : int(m_chain.size());
}

QString DirListModel::pathOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (row >= m_chain.size())
        return (m_path.endsWith(u'/') ? m_path : m_path + u'/') + m_children.at(row - m_chain.size());
    // Walk up from the open folder to the chain row asked for.
    QString path = m_path;
    for (qsizetype up = m_chain.size() - 1; up > row; --up)
        path = QFileInfo(path).path();
    return path;
}

void DirListModel::watch()
{
    m_refresh->stop();
    watchOver(m_path);
}

void DirListModel::watchOver(const QString& cleanPath)
{
    QString target = cleanPath;
    while (!QFileInfo(target).isDir()) {
        const QString up = QFileInfo(target).path();
        if (up == target)
            break;
        target = up;
    }
    // Always anew: a watch may follow a renamed folder, or have been dropped
    // with a removed one, while a new folder now has the name.
    unwatch();
    m_watched = target;
    // A folder the system will not watch is shown as it was listed.
    m_watcher->addPath(target);
    if (target == cleanPath && !m_aboveDeferred)
        watchAbove(target);
}

void DirListModel::watchAbove(const QString& folder)
{
    const QString above = QFileInfo(folder).path();
    if (above == folder || !m_watchedAbove.isEmpty())
        return;
    m_watchedAbove = above;
    m_watcher->addPath(above);
}

void DirListModel::unwatch()
{
    for (QString* watched : {&m_watched, &m_watchedAbove}) {
        if (!watched->isEmpty())
            m_watcher->removePath(*watched);
        watched->clear();
    }
}

int DirListModel::firstGoneRow() const
{
    int gone = -1;
    for (int row = chainLength() - 1; row >= 0 && !QFileInfo(pathOf(row)).isDir(); --row)
        gone = row;
    return gone;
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
    if (watching) {
        // Whatever changed meanwhile shows now, and from here on.
        watch();
        refreshChildren();
        return;
    }
    m_refresh->stop();
    unwatch();
}

bool DirListModel::watching() const
{
    return !m_watched.isEmpty() && m_watcher->directories().contains(m_watched);
}

void DirListModel::refreshChildren()
{
    // The folder's server is asked first, on its worker: one that does not
    // answer is not listed from the window's thread, and is listed again
    // once it answers.
    if (m_probing)
        return;
    const QString path = m_path;
    const auto answer = disk::ask(path, [path] { return QFileInfo(path).isDir(); });
    if (!answer.wait()) {
        m_probing = true;
        answer.whenAnswered(this, [this](const disk::Answer<bool>&) {
            m_probing = false;
            refreshChildren();
        });
        return;
    }
    // Where the watch is let go while the window is not active, it stays so.
    if (!m_watched.isEmpty())
        watchOver(m_path);
    setGoneFrom(firstGoneRow());

    QStringList children;
    try {
        children = listSubfolders(m_path);
    } catch (const Failure&) {
        // The open folder has gone or closed: it shows no subfolders now.
    }
    if (children == m_children)
        return;
    emit childrenAboutToChange();
    beginResetModel();
    m_children = std::move(children);
    endResetModel();
    emit childrenChanged();
}

} // namespace platform
