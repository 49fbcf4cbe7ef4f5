/*
 * Keeps a combo box in step with the mounted volumes and raises Change only when another row is
 * taken. The row last taken is kept apart from the combo's own index, so that choosing it again
 * can be told from a real change. Opening the popup and assigning a drive both refill the list
 * first.
 */
#include "platform/drive_list_box.h"

#include "platform/failure.h"

#include <QDir>

namespace platform {

DriveListBox::DriveListBox(const VolumeSource& source, QWidget* parent)
    : QComboBox(parent)
    , m_source(source)
{
    setInsertPolicy(QComboBox::NoInsert);
    fill(QDir::currentPath());
    // activated comes only from the user, so the setCurrentIndex in setDrive does not raise Change
    // a second time.
    connect(this, &QComboBox::activated, this, [this](int index) {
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
    int index = volumeIndexForDriveText(m_volumes, text);
    if (index < 0 && QDir::isAbsolutePath(QDir::fromNativeSeparators(text)))
        index = volumeIndexForPath(m_volumes, text);
    if (index < 0)
        throw Failure(QStringLiteral("ドライブの切り替え"), text,
                      QStringLiteral("そのドライブはありません。"));
    // Compared after the refresh, which may have moved the shown volume to another row.
    if (index == m_shown)
        return;
    m_shown = index;
    setCurrentIndex(index);
    emit Change();
}

void DriveListBox::refresh()
{
    fill(drive());
}

void DriveListBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

void DriveListBox::fill(const QString& keep)
{
    const QList<Volume> volumes = m_source.volumes();
    if (volumes == m_volumes && m_shown >= 0)
        return;
    m_volumes = volumes;
    int index = volumeIndexForDriveText(m_volumes, keep);
    if (index < 0)
        index = volumeIndexForPath(m_volumes, keep);
    if (index < 0 && !m_volumes.isEmpty())
        index = 0;
    // clear and addItem move the current index; listeners must not see those passing states.
    const QSignalBlocker blocker(this);
    clear();
    for (const Volume& volume : m_volumes)
        addItem(volume.driveText());
    setCurrentIndex(index);
    m_shown = index;
}

} // namespace platform
