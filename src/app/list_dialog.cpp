// SPDX-License-Identifier: MIT
#include "app/list_dialog.h"

#include "platform/services/on_screen.h"

#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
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
    // The viewport is what holds the focus for a screen reader.
    m_field->viewport()->setAccessibleName(m_field->accessibleName());

    auto* previewLabel = new QLabel(QStringLiteral("プレビュー:"), this);
    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("listPreview"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    previewLabel->setBuddy(m_preview);
    m_preview->setAccessibleName(QStringLiteral("プレビュー"));

    m_load = new QPushButton(QStringLiteral("ファイルから読み込む..."), this);
    m_load->setObjectName(QStringLiteral("listLoad"));
    m_loadFolder = new QPushButton(QStringLiteral("フォルダから読み込む..."), this);
    m_loadFolder->setObjectName(QStringLiteral("listLoadFolder"));
    m_links = new QLabel(this);
    m_links->setObjectName(QStringLiteral("listLinks"));
    m_links->hide();
    m_save = new QPushButton(QStringLiteral("ファイルに保存..."), this);
    m_save->setObjectName(QStringLiteral("listSave"));
    m_braces = new QCheckBox(QStringLiteral("{ } を展開する"), this);
    m_braces->setObjectName(QStringLiteral("listBraces"));
    m_braces->setChecked(true);
    m_braces->setToolTip(QStringLiteral("{01..12}、{1..31..2}、{a..e}、{東京,大阪,福岡}"));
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
    // The files and folders on a row of their own, so that the dialog fits
    // a small screen at a large scale.
    auto* files = new QHBoxLayout;
    files->addWidget(m_load);
    files->addWidget(m_loadFolder);
    files->addWidget(m_save);
    files->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_braces);
    buttons->addStretch(1);
    buttons->addWidget(m_create);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panes, 1);
    layout->addWidget(m_links);
    layout->addWidget(hint);
    layout->addLayout(files);
    layout->addLayout(buttons);

    // Room for Japanese names and full paths side by side.
    const int em = fontMetrics().horizontalAdvance(QChar(0x3042));
    resize(em * 56, fontMetrics().lineSpacing() * 26);

    connect(m_field->document(), &QTextDocument::contentsChange, this, &ListDialog::contentsChanged);
    connect(m_load, &QPushButton::clicked, this, &ListDialog::fileRequested);
    connect(m_save, &QPushButton::clicked, this, &ListDialog::saveRequested);
    connect(m_loadFolder, &QPushButton::clicked, this, &ListDialog::folderRequested);
    connect(m_braces, &QCheckBox::toggled, this, &ListDialog::expandBracesChanged);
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
    m_field->setFocus();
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

std::optional<ListDialog::DropAnswer> ListDialog::askDropped(const QMimeData* mime)
{
    m_dragFirst.clear();
    if (!mime || !mime->hasUrls())
        return std::nullopt;
    QStringList paths;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    if (paths.isEmpty())
        return std::nullopt;
    m_dragFirst = paths.front();
    // What each item is, asked where its server may not answer.
    return platform::disk::ask(paths.front(), [paths]() -> std::optional<Dropped> {
        for (const QString& path : paths) {
            const QFileInfo dropped(path);
            if (isListFile(dropped.filePath()) && dropped.isFile())
                return Dropped{dropped.filePath(), false};
            if (dropped.isDir())
                return Dropped{dropped.filePath(), true};
        }
        return std::nullopt;
    });
}

void ListDialog::takeDrop(const std::optional<Dropped>& dropped)
{
    if (!dropped)
        return;
    if (dropped->folder)
        emit folderDropped(dropped->path);
    else
        emit fileDropped(dropped->path);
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
    if (m_create->isEnabled() && (!m_createCheck || m_createCheck()))
        accept();
}

void ListDialog::setLeftOutLinks(qsizetype links)
{
    m_links->setText(QStringLiteral("シンボリックリンク %1 個は読み込んでいません。").arg(links));
    m_links->setVisible(links > 0);
}

void ListDialog::watchFolder(const QString& folder)
{
    delete m_watch;
    m_watch = nullptr;
    const QString watched = folder.isEmpty() ? QStringLiteral(".") : folder;
    // Adding a watch looks at the folder: it is added once the folder's
    // server has answered, so that one that does not answer never holds
    // the dialog.
    const auto answer = platform::disk::ask(watched, [watched] { return QFileInfo(watched).isDir(); });
    const int request = ++m_watchRequests;
    if (answer.wait()) {
        addWatch(watched);
        return;
    }
    answer.whenAnswered(this, [this, watched, request](const platform::disk::Answer<bool>&) {
        if (request == m_watchRequests)
            addWatch(watched);
    });
}

void ListDialog::addWatch(const QString& folder)
{
    m_watch = new QFileSystemWatcher(this);
    if (!m_watch->addPath(folder))
        return;
    connect(m_watch, &QFileSystemWatcher::directoryChanged, this, &ListDialog::lookAgainRequested);
}

void ListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Whatever the scale, 「作成」 and 「キャンセル」 stay on the screen.
    platform::keepOnScreen(*this);
}

bool ListDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        emit lookAgainRequested();
    return QDialog::event(event);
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
            // Tab types a cell; Ctrl+Tab and Ctrl+Shift+Tab leave the field.
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && (key->modifiers() & Qt::ControlModifier)) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                focusNextPrevChild(!back);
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
        // What the drag brings is asked once, as it comes in; while the disk
        // has not answered, it is taken, and the drop decides.
        if (event->type() == QEvent::DragEnter || !m_drag) {
            m_drag = askDropped(drag->mimeData());
            if (m_drag)
                m_drag->wait();
        }
        if (!m_drag || (!m_drag->pending() && !m_drag->get()))
            break;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A look still out for the drag is not asked again behind itself.
        std::optional<DropAnswer> dropped;
        if (m_drag && m_drag->pending())
            dropped = m_drag;
        m_drag.reset();
        if (!dropped) {
            dropped = askDropped(drop->mimeData());
            if (dropped)
                dropped->wait();
        }
        if (!dropped || (!dropped->pending() && !dropped->get()))
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Read once the drop has ended, so the file manager is not kept
        // waiting while a message about the file shows; and once the disk
        // has said what was dropped, unless that took so long that the drop
        // is long forgotten.
        // A list file by its name is read at once, whatever the disk says:
        // the reading shows its wait and tells what is no file.
        if (dropped->pending() && isListFile(m_dragFirst)) {
            QMetaObject::invokeMethod(
                this,
                [this, path = m_dragFirst] {
                    takeDrop(Dropped{path, false});
                },
                Qt::QueuedConnection);
            return true;
        }
        QElapsedTimer since;
        since.start();
        dropped->whenAnswered(this, [this, since](const DropAnswer& answer) {
            if (since.elapsed() <= platform::disk::kNoAnswer.count())
                takeDrop(answer.get());
        });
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

std::optional<QString> QtListDialogRunner::chooseFolder(QWidget* owner)
{
    const QString path =
        QFileDialog::getExistingDirectory(owner, QStringLiteral("フォルダから読み込む"), QString(),
                                          kFileDialogOptions | QFileDialog::ShowDirsOnly);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtListDialogRunner::chooseSaveFile(QWidget* owner)
{
    QString selected;
    QString path = QFileDialog::getSaveFileName(owner, QStringLiteral("ファイルに保存"), QString(),
                                                QStringLiteral("テキスト (*.txt);;CSV (*.csv)"), &selected,
                                                kFileDialogOptions);
    if (path.isEmpty())
        return std::nullopt;
    if (!ListDialog::isListFile(path))
        path += selected.contains(QStringLiteral("csv")) ? QStringLiteral(".csv") : QStringLiteral(".txt");
    return path;
}

} // namespace app
