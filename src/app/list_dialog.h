// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/system/disk_access.h"

#include <functional>
#include <optional>

class QLabel;
class QMimeData;
class QPlainTextEdit;
class QCheckBox;
class QFileSystemWatcher;
class QPushButton;

namespace app {

// The dialog 「一覧から作成」: a field with one folder per line, a preview
// beside it that its owner writes, and 「作成」 (also Ctrl+Enter) and
// 「キャンセル」 (also Escape). It knows nothing of how lines become folders:
// it reports every change of the lines, and the owner answers with the
// preview and whether 「作成」 may be pressed.
class ListDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ListDialog(QWidget* parent = nullptr);

    void setDestination(const QString& destination);
    void setListText(const QString& text);
    [[nodiscard]] QString listText() const;
    void setPreview(const QString& text, bool canCreate);
    // The line under the field that counts the links a folder read left out.
    void setLeftOutLinks(qsizetype links);
    // Asked when 「作成」 is pressed: the dialog closes only on true.
    void setCreateCheck(std::function<bool()> check) { m_createCheck = std::move(check); }
    // Reports lookAgainRequested when the folder's entries change.
    void watchFolder(const QString& folder);

    [[nodiscard]] QPlainTextEdit* listField() const { return m_field; }
    [[nodiscard]] QPlainTextEdit* previewField() const { return m_preview; }

    // Whether a dropped or chosen file is one the dialog reads as a list.
    [[nodiscard]] static bool isListFile(const QString& path);

signals:
    // Lines [first, first + removed) of the field have given way to `added`.
    void linesChanged(qsizetype first, qsizetype removed, const QStringList& added);
    // 「ファイルから読み込む...」 was pressed.
    void fileRequested();
    // 「フォルダから読み込む...」 was pressed.
    void folderRequested();
    // A folder was dropped on the dialog.
    void folderDropped(const QString& path);
    // 「ファイルに保存...」 was pressed.
    void saveRequested();
    // 「{ } を展開する」 was turned on or off.
    void expandBracesChanged(bool expand);
    // A .txt or .csv file was dropped on the dialog.
    void fileDropped(const QString& path);
    // The disk may have changed: the dialog came to the front again, or
    // the watched folder changed.
    void lookAgainRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contentsChanged(int position, int removed, int added);
    [[nodiscard]] bool createKey(const QKeyEvent* event) const;
    // What a drag brings that the dialog reads: the first local item that
    // is a list file or a folder, asked of the disk on a worker.
    struct Dropped {
        QString path;
        bool folder = false;
    };
    using DropAnswer = platform::disk::Answer<std::optional<Dropped>>;
    [[nodiscard]] std::optional<DropAnswer> askDropped(const QMimeData* mime);
    void takeDrop(const std::optional<Dropped>& dropped);
    void addWatch(const QString& folder);
    void create();

    QLabel* m_destination = nullptr;
    QPlainTextEdit* m_field = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_loadFolder = nullptr;
    QLabel* m_links = nullptr;
    QCheckBox* m_braces = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_cancel = nullptr;
    QFileSystemWatcher* m_watch = nullptr;
    int m_watchRequests = 0;
    std::optional<DropAnswer> m_drag; // of the drag now over the dialog
    QString m_dragFirst;              // its first local item
    std::function<bool()> m_createCheck;
    qsizetype m_lineCount = 1;
};

// Runs the list dialog and the file chooser it opens. Tests put a scripted
// one here, which drives the real dialog by keys.
class ListDialogRunner {
public:
    virtual ~ListDialogRunner() = default;
    // Shows the dialog modally over its parent; true when 「作成」 closed it.
    [[nodiscard]] virtual bool run(ListDialog& dialog) = 0;
    // The file to read a list from, or nothing when the user cancels.
    [[nodiscard]] virtual std::optional<QString> chooseListFile(QWidget* owner) = 0;
    // The folder whose tree fills the list, or nothing.
    [[nodiscard]] virtual std::optional<QString> chooseFolder(QWidget* owner) = 0;
    // The file to save the list to (.txt or .csv), or nothing.
    [[nodiscard]] virtual std::optional<QString> chooseSaveFile(QWidget* owner) = 0;
};

class QtListDialogRunner final : public ListDialogRunner {
public:
    [[nodiscard]] bool run(ListDialog& dialog) override;
    [[nodiscard]] std::optional<QString> chooseListFile(QWidget* owner) override;
    [[nodiscard]] std::optional<QString> chooseSaveFile(QWidget* owner) override;
    [[nodiscard]] std::optional<QString> chooseFolder(QWidget* owner) override;
};

} // namespace app
