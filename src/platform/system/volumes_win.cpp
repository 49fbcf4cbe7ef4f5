// SPDX-License-Identifier: MIT
#include "platform/system/volumes_system.h"

#include "platform/system/disk_access.h"
#include "platform/system/windows_api.h"

#include <QDeadlineTimer>
#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <winnetwk.h>

namespace platform {

namespace {

// What a drive says of itself when asked on its own worker.
struct DriveAnswer {
    QString label;  // the volume's name; empty when not ready
    QString remote; // "\\server\share" of a mapped drive, also one that is disconnected
};

// Asks the volume for its name, and a mapped drive for its share. Runs on
// the drive's worker: each may wait on a server (under Wine even the
// drive's kind, which opens its root).
DriveAnswer askDrive(const std::wstring& root)
{
    // An empty card reader or floppy drive fails the call instead of
    // asking the person to insert a medium.
    DWORD previousMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    DriveAnswer answer;
    std::array<wchar_t, MAX_PATH + 1> name{};
    if (::GetVolumeInformationW(root.c_str(), name.data(), DWORD(name.size()), nullptr, nullptr, nullptr,
                                nullptr, 0))
        answer.label = QString::fromWCharArray(name.data());
    if (::GetDriveTypeW(root.c_str()) == DRIVE_REMOTE) {
        // A remembered connection keeps its share while the server is
        // away: the call answers with it and ERROR_CONNECTION_UNAVAIL.
        std::array<wchar_t, 1024> share{};
        DWORD size = DWORD(share.size());
        const std::wstring letter = root.substr(0, 2);
        const DWORD result = ::WNetGetConnectionW(letter.c_str(), share.data(), &size);
        if (result == NO_ERROR || result == ERROR_CONNECTION_UNAVAIL)
            answer.remote = QString::fromWCharArray(share.data());
    }
    ::SetThreadErrorMode(previousMode, nullptr);
    return answer;
}

// The text in brackets: the volume's name; for a mapped drive without one
// (disconnected, or not answering), its share, as Explorer names it.
QString labelOf(const DriveAnswer& answer)
{
    return answer.label.isEmpty() ? answer.remote : answer.label;
}

} // namespace

Qt::CaseSensitivity pathCaseSensitivity()
{
    return Qt::CaseInsensitive;
}

QList<Volume> systemVolumes()
{
    // Every drive letter, ready or not: an empty removable drive or a
    // mapped drive whose server is away is listed and reported when
    // picked, as people know it from Explorer. The letters come from the
    // system's own table of drives; all else is asked of each drive's
    // worker, all within one wait. A drive that has not answered by then
    // is listed by its last name known (none at first), and its answer is
    // taken when the list is read again: it is asked again only once it
    // has answered, so that a silent server gathers no queue of questions.
    struct Drive {
        QString root;
        std::optional<disk::Answer<DriveAnswer>> asking;
    };
    static QHash<QString, disk::Answer<DriveAnswer>> outstanding;
    static QHash<QString, QString> lastLabel;
    std::vector<Drive> drives;
    const DWORD letters = ::GetLogicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        if ((letters & (DWORD(1) << bit)) == 0)
            continue;
        const QString root = QChar(u'A' + bit) + QStringLiteral(":/");
        const auto waiting = outstanding.constFind(root);
        if (waiting != outstanding.cend() && waiting->pending()) {
            drives.push_back({root, std::nullopt});
            continue;
        }
        if (waiting != outstanding.cend())
            lastLabel.insert(root, labelOf(waiting->get()));
        const std::wstring native = QString(root).replace(u'/', u'\\').toStdWString();
        const auto answer = disk::ask(root, [native] { return askDrive(native); });
        outstanding.insert(root, answer);
        drives.push_back({root, answer});
    }
    const QDeadlineTimer deadline(disk::kWait);
    QList<Volume> result;
    for (const Drive& drive : drives) {
        const auto left = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
        if (drive.asking && drive.asking->wait(left)) {
            outstanding.remove(drive.root);
            lastLabel.insert(drive.root, labelOf(drive.asking->get()));
        }
        result.append({drive.root, lastLabel.value(drive.root)});
    }
    return result;
}

bool isDriveRoot(const QString& answer)
{
    if (answer.size() != 3 || answer.at(1) != u':' || answer.at(2) != u'\\')
        return false;
    const char16_t letter = answer.at(0).toUpper().unicode();
    return letter >= u'A' && letter <= u'Z';
}

QString driveOfDestination(const QString& destination)
{
    // The letter and the colon.
    return destination.left(2);
}

} // namespace platform
