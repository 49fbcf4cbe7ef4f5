// SPDX-License-Identifier: MIT
#include "platform/controls/drive_list_box.h"

#include "platform/base/failure.h"
#include "platform/base/reasons.h"

#include <QDir>

#include <algorithm>

namespace platform {

// Keeps a combo box in step with the mounted volumes. User picks, code assignments and popup
// openings meet in two helpers: fill() rebuilds the entries and showVolume() selects one, both
// with the box's signals blocked, so Change comes only from the activated handler and setDrive().
// m_shown, not the combo's own index, records the volume last accepted, and fill() may reset it,
// so showVolume() must follow.
DriveListBox::DriveListBox(const VolumeSource& source, const QString& startFolder, QWidget* parent)
    : QComboBox(parent)
    , m_source(source)
{
    setInsertPolicy(QComboBox::NoInsert);
    fill(m_source.volumes(), std::nullopt);
    // The drive of the start folder, or the first one listed.
    showVolume(
        std::max(volumeIndexForPath(m_volumes, QDir::cleanPath(startFolder)), m_volumes.isEmpty() ? -1 : 0));
    connect(this, &QComboBox::activated, this, [this](int index) {
        // activated also fires when the user picks the entry already shown, which must not raise
        // Change.
        if (index == m_shown || index < 0)
            return;
        m_shown = index;
        emit Change();
    });
}

QString DriveListBox::drive() const
{
    return m_shown >= 0 && m_shown < m_volumes.size() ? m_volumes[m_shown].driveText() : QString();
}

void DriveListBox::setDrive(const QString& text)
{
    // A volume mounted since the list was last filled must be found too.
    refresh();
    // Leaves out an unmounted volume that is still listed because it is shown; its text is matched
    // through m_departed instead.
    const QList<Volume> mounted = m_volumes.mid(0, m_mounted);
    std::optional<Volume> target;
    if (const int index = volumeIndexForDriveText(mounted, text); index >= 0) {
        target = mounted[index];
    } else if (const auto departed =
                   std::find_if(m_departed.cbegin(), m_departed.cend(),
                                [&](const Volume& volume) { return volume.driveText() == text; });
               departed != m_departed.cend()) {
        // The drive text of an unmounted volume names that drive, not the
        // volume that now holds its mount point: the drive is not ready,
        // which its Change handler finds out and reports.
        target = *departed;
    } else if (QDir::isAbsolutePath(QDir::fromNativeSeparators(text))) {
        if (const int holding = volumeIndexForPath(mounted, text); holding >= 0)
            target = mounted[holding];
    }
    if (!target)
        throw Failure(QStringLiteral("ドライブの切り替え"), text, reasons::noSuchDrive());
    if (m_shown >= 0 && m_volumes[m_shown] == *target)
        return;
    fill(mounted, target);
    showVolume(int(m_volumes.indexOf(*target)));
    emit Change();
}

void DriveListBox::refresh()
{
    const QList<Volume> mounted = m_source.volumes();
    // Must run before fill() replaces m_volumes, the only record of what was listed until now.
    for (const Volume& volume : std::as_const(m_volumes)) {
        if (!mounted.contains(volume) && !m_departed.contains(volume))
            m_departed.append(volume);
    }
    m_departed.removeIf([&](const Volume& volume) { return mounted.contains(volume); });
    const std::optional<Volume> shown =
        m_shown >= 0 && m_shown < m_volumes.size() ? std::optional(m_volumes[m_shown]) : std::nullopt;
    fill(mounted, shown);
    showVolume(shown ? int(m_volumes.indexOf(*shown)) : (m_volumes.isEmpty() ? -1 : 0));
}

void DriveListBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

void DriveListBox::fill(const QList<Volume>& mounted, const std::optional<Volume>& extra)
{
    QList<Volume> listed = mounted;
    if (extra && !mounted.contains(*extra))
        listed.append(*extra);
    // Set before the early return, as the count can change while the list does not: with A and B
    // listed and B shown, unmounting B gives A plus the extra B again, but the count drops from 2
    // to 1.
    m_mounted = int(mounted.size());
    if (listed == m_volumes)
        return;
    m_volumes = listed;
    // clear() and the first addItem() move the current index, which would otherwise be signalled.
    const QSignalBlocker blocker(this);
    clear();
    for (const Volume& volume : std::as_const(m_volumes))
        addItem(volume.driveText());
    m_shown = -1;
}

void DriveListBox::showVolume(int index)
{
    m_shown = index;
    if (currentIndex() != index) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
}

} // namespace platform
