// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QMimeData;
class QPlainTextEdit;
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

    [[nodiscard]] QPlainTextEdit* listField() const { return m_field; }
    [[nodiscard]] QPlainTextEdit* previewField() const { return m_preview; }

    // Whether a dropped or chosen file is one the dialog reads as a list.
    [[nodiscard]] static bool isListFile(const QString& path);

signals:
    // Lines [first, first + removed) of the field have given way to `added`.
    void linesChanged(qsizetype first, qsizetype removed, const QStringList& added);
    // 「ファイルから読み込む...」 was pressed.
    void fileRequested();
    // A .txt or .csv file was dropped on the dialog.
    void fileDropped(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contentsChanged(int position, int removed, int added);
    [[nodiscard]] bool createKey(const QKeyEvent* event) const;
    [[nodiscard]] static QString droppedListFile(const QMimeData* data);
    void create();

    QLabel* m_destination = nullptr;
    QPlainTextEdit* m_field = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_cancel = nullptr;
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
};

class QtListDialogRunner final : public ListDialogRunner {
public:
    [[nodiscard]] bool run(ListDialog& dialog) override;
    [[nodiscard]] std::optional<QString> chooseListFile(QWidget* owner) override;
};

} // namespace app
