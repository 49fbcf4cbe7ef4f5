// SPDX-License-Identifier: MIT
#include "app/list_dialog.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

namespace {

// The desktop's own chooser on Windows; elsewhere Qt's, as the folder dialog,
// so that no desktop portal mixes its texts with the Japanese ones.
#ifdef Q_OS_WIN
constexpr QFileDialog::Options kFileDialogOptions = {};
#else
constexpr QFileDialog::Options kFileDialogOptions = QFileDialog::DontUseNativeDialog;
#endif

} // namespace

ListDialog::ListDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("listDialog"));
    setWindowTitle(QStringLiteral("一覧から作成"));
    setWindowModality(Qt::WindowModal);

    auto* destinationLabel = new QLabel(QStringLiteral("作成先:"), this);
    auto* destination = new QLineEdit(this);
    destination->setObjectName(QStringLiteral("listDestination"));
    destination->setReadOnly(true);
    destinationLabel->setBuddy(destination);
    destination->setAccessibleName(QStringLiteral("作成先"));

    auto* fieldLabel = new QLabel(QStringLiteral("作成するフォルダ（1 行に 1 つ）:"), this);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("listText"));
    // A name is one line: no soft wrapping that would hide where lines end.
    m_field->setLineWrapMode(QPlainTextEdit::NoWrap);
    fieldLabel->setBuddy(m_field);
    m_field->setAccessibleName(QStringLiteral("作成するフォルダ"));

    auto* previewLabel = new QLabel(QStringLiteral("プレビュー:"), this);
    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("listPreview"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    previewLabel->setBuddy(m_preview);
    m_preview->setAccessibleName(QStringLiteral("プレビュー"));

    m_load = new QPushButton(QStringLiteral("ファイルから読み込む..."), this);
    m_load->setObjectName(QStringLiteral("listLoad"));
    m_create = new QPushButton(QStringLiteral("作成"), this);
    m_create->setObjectName(QStringLiteral("listCreate"));
    m_create->setToolTip(QStringLiteral("Ctrl+Enter"));
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("listCancel"));
    m_create->setEnabled(false);

    auto* hint = new QLabel(QStringLiteral("「\\」か「/"
                                           "」で階層を区切ります。タブで区切ったセルも階層になり、先頭の空の"
                                           "セルは上の行の階層を受け継ぎます。"),
                            this);
    hint->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(destinationLabel);
    top->addWidget(destination, 1);
    // The preview's full paths are longer than the names typed.
    auto* panes = new QGridLayout;
    panes->addWidget(fieldLabel, 0, 0);
    panes->addWidget(previewLabel, 0, 1);
    panes->addWidget(m_field, 1, 0);
    panes->addWidget(m_preview, 1, 1);
    panes->setColumnStretch(0, 2);
    panes->setColumnStretch(1, 3);
    panes->setRowStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_load);
    buttons->addStretch(1);
    buttons->addWidget(m_create);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panes, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    // Room for Japanese names and full paths side by side.
    const int em = fontMetrics().horizontalAdvance(QChar(0x3042));
    resize(em * 56, fontMetrics().lineSpacing() * 26);

    connect(m_field->document(), &QTextDocument::contentsChange, this, &ListDialog::contentsChanged);
    connect(m_load, &QPushButton::clicked, this, &ListDialog::fileRequested);
    connect(m_create, &QPushButton::clicked, this, &ListDialog::create);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setAcceptDrops(true);
    for (QObject* watched :
         {static_cast<QObject*>(this), static_cast<QObject*>(m_field),
          static_cast<QObject*>(m_field->viewport()), static_cast<QObject*>(m_preview->viewport())})
        watched->installEventFilter(this);
    m_field->setFocus();
}

void ListDialog::setDestination(const QString& text)
{
    auto* destination = findChild<QLineEdit*>(QStringLiteral("listDestination"));
    destination->setText(text);
    destination->setCursorPosition(0);
}

void ListDialog::setListText(const QString& text)
{
    m_field->setPlainText(text);
    m_field->moveCursor(QTextCursor::End);
}

QString ListDialog::listText() const
{
    return m_field->toPlainText();
}

void ListDialog::setPreview(const QString& text, bool canCreate)
{
    m_preview->setPlainText(text);
    m_create->setEnabled(canCreate);
}

bool ListDialog::isListFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(u"txt", Qt::CaseInsensitive) == 0 ||
           suffix.compare(u"csv", Qt::CaseInsensitive) == 0;
}

QString ListDialog::droppedListFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && isListFile(url.toLocalFile()) && QFileInfo(url.toLocalFile()).isFile())
            return url.toLocalFile();
    }
    return {};
}

void ListDialog::contentsChanged(int position, int /*removed*/, int added)
{
    // The lines that now stand where the change happened, and how many lines
    // they replace: told by the document's lines before and after.
    const QTextDocument* document = m_field->document();
    const qsizetype count = document->blockCount();
    QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        block = document->firstBlock();
    QTextBlock last = document->findBlock(position + added);
    if (!last.isValid())
        last = document->lastBlock();
    qsizetype first = block.blockNumber();
    qsizetype changed = std::max<qsizetype>(last.blockNumber() - first + 1, 1);
    qsizetype removed = changed - (count - m_lineCount);
    if (removed < 0 || first + removed > m_lineCount) {
        // Never expected; telling the whole field again is always right.
        block = document->firstBlock();
        first = 0;
        changed = count;
        removed = m_lineCount;
    }
    QStringList lines;
    lines.reserve(changed);
    for (qsizetype i = 0; i < changed && block.isValid(); ++i, block = block.next())
        lines.append(block.text());
    m_lineCount = count;
    emit linesChanged(first, removed, lines);
}

bool ListDialog::createKey(const QKeyEvent* event) const
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return enter && modifiers == Qt::ControlModifier;
}

void ListDialog::create()
{
    if (m_create->isEnabled())
        accept();
}

void ListDialog::keyPressEvent(QKeyEvent* event)
{
    if (createKey(event)) {
        create();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ListDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_field) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (createKey(key)) {
                create();
                return true;
            }
            // Shift+Enter would put a line separator inside the line: one
            // folder per line, so it starts a new line like Enter.
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & Qt::ShiftModifier)) {
                m_field->textCursor().insertBlock();
                return true;
            }
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedListFile(drag->mimeData()).isEmpty())
            break;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedListFile(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Read once the drop has ended, so the file manager is not kept
        // waiting while a message about the file shows.
        QTimer::singleShot(0, this, [this, path] { emit fileDropped(path); });
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool QtListDialogRunner::run(ListDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtListDialogRunner::chooseListFile(QWidget* owner)
{
    const QString path = QFileDialog::getOpenFileName(
        owner, QStringLiteral("ファイルから読み込む"), QString(),
        QStringLiteral("一覧 (*.txt *.csv);;すべてのファイル (*)"), nullptr, kFileDialogOptions);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace app
