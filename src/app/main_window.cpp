// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/form_layout.h"
#include "app/list_dialog.h"
#include "app/texts.h"
#include "creation/creation_texts.h"
#include "creation/history.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/colours.h"
#include "platform/controls/command_button.h"
#include "platform/controls/dir_list_view.h"
#include "platform/controls/drive_list_box.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/twips.h"
#include "platform/services/desktop.h"
#include "platform/services/folder_drop.h"
#include "platform/services/message_box.h"
#include "platform/services/series_progress.h"
#include "platform/setup/app_icon.h"
#include "platform/setup/display_platform.h"
#include "platform/setup/fonts.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace app {

namespace {

// The two window labels are wider than designed (see buildControls).
constexpr int kWideLabelWidth = 1305;

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(platform::twipsRect(left, top, width, height, widget));
}

void setBackground(QWidget* widget, platform::ColourValue colour)
{
    QPalette p = widget->palette();
    const QColor resolved = platform::resolveColour(colour);
    p.setColor(QPalette::Window, resolved);
    p.setColor(QPalette::Button, resolved);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace

Form1::Form1(FormServices services, QWidget* parent)
    : platform::FormWindow(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("Form1"));
    if (!m_services.progress) {
        m_ownProgress = std::make_unique<platform::DialogSeriesProgress>();
        m_services.progress = m_ownProgress.get();
    }
    if (!m_services.desktop) {
        m_ownDesktop = std::make_unique<platform::SystemDesktop>();
        m_services.desktop = m_ownDesktop.get();
    }
    setWindowTitle(QStringLiteral("Quillendar"));
    setWindowIcon(platform::appIcon());
    // Fixed single border; the control menu and the close button, but no
    // minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    buildMenu();
    buildControls();
    buildHistoryMenu();
    buildFolderList();
    // Anywhere on the window, the fields included.
    m_folderDrop = new platform::FolderDrop(this);
    wireEvents();
    wireCreationPreview();
    applyAccessibleNames();
    setClientSize(kClientWidth, kShortClientHeight);
    Drive1->setFocus(); // the window opens with the drive list focused
}

Form1::~Form1() = default;

void Form1::buildMenu()
{
    m1 = menuBar()->addMenu(QStringLiteral("メニュー"));
    m1->setObjectName(QStringLiteral("m1"));
    menuBar()->setObjectName(QStringLiteral("menuBar"));

    m10 = new platform::MenuItem(QStringLiteral("フォルダ作成"), this);
    m10->setObjectName(QStringLiteral("m10"));
    m1->addAction(m10);

    QAction* m00 = m1->addSeparator();
    m00->setObjectName(QStringLiteral("m00"));

    m11 = new platform::MenuItem(QStringLiteral("オプションの使用"), this);
    m11->setObjectName(QStringLiteral("m11"));
    m1->addAction(m11);

    m12 = new platform::MenuItem(QStringLiteral("作成履歴の表示"), this);
    m12->setObjectName(QStringLiteral("m12"));
    m1->addAction(m12);

    // The menu has no access key, so F10 is the keyboard's way in.
    setKeyboardMenu(m1);
}

void Form1::buildControls()
{
    using namespace platform;

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setBackground(m_client, kLightGrey);
    setCentralWidget(m_client);

    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    auto textBox = [&](QWidget* parent, const char* name, ColourValue back) {
        auto* box = named(new TextBox(parent), name);
        box->setBackColour(back);
        return box;
    };
    auto label = [&](QWidget* parent, const char* name, const QString& caption) {
        return named(new QLabel(caption, parent), name);
    };

    // The design order of the window, each control at its designed place.
    Command4 = named(new CommandButton(QStringLiteral("参照"), m_client), "Command4");
    place(Command4, 6000, 120, 615, 285);
    Command3 = named(new CommandButton(QStringLiteral("作成履歴"), m_client), "Command3");
    place(Command3, 5160, 2880, 1455, 495);

    Frame2 = named(new QGroupBox(QStringLiteral("作成履歴"), m_client), "Frame2");
    place(Frame2, 120, 3720, 6495, 1935);
    List1 = named(new SortedListBox(Frame2), "List1");
    m_history = new creation::History(this);
    List1->setListModel(m_history);
    place(List1, 120, 240, 4935, 1500);
    Command2 = named(new CommandButton(QStringLiteral("作成取り消し"), Frame2), "Command2");
    place(Command2, 5160, 240, 1215, 1500);

    Text4 = textBox(m_client, "Text4", kWhite);
    place(Text4, 1440, 120, 4555, 285);

    Frame1 = named(new QGroupBox(m_client), "Frame1");
    place(Frame1, 2760, 1080, 2175, 2295);
    Text6 = textBox(Frame1, "Text6", kLightGrey);
    place(Text6, 840, 660, 975, 270);
    Text5 = textBox(Frame1, "Text5", kLightGrey);
    place(Text5, 840, 360, 975, 270);
    Check3 = named(new CheckBox(QStringLiteral("4ケタにそろえる"), Frame1), "Check3");
    place(Check3, 240, 1800, 1695, 375);
    setBackground(Check3, kLightGrey);
    Check1 = named(new CheckBox(QStringLiteral("オプション"), Frame1), "Check1");
    place(Check1, 120, 0, 1150, 255);
    setBackground(Check1, kLightGrey);
    Check1->setFont(
        platform::designFont({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")}, 9.75));
    Text2 = textBox(Frame1, "Text2", kLightGrey);
    Text2->setText(QStringLiteral("0"));
    Text2->setForeColour(kSystemMenuText);
    Text2->setMaxTypedLength(4);
    Text2->setKeepsSelection(true);
    Text2->setLocked(true);
    place(Text2, 840, 1140, 975, 285);
    Text3 = textBox(Frame1, "Text3", kLightGrey);
    Text3->setText(QStringLiteral("1"));
    Text3->setMaxTypedLength(4);
    Text3->setLocked(true);
    // Numbers are expected, but only preferred: "1e3" needs a letter, and a
    // Japanese input method stays usable (its full-width digits are numbers
    // too). A "numbers only" hint may switch the keyboard to one without "e".
    for (TextBox* box : {Text2, Text3})
        box->setInputMethodHints(Qt::ImhPreferNumbers);
    place(Text3, 840, 1440, 975, 285);
    Label6 = label(Frame1, "Label6", QStringLiteral("接尾語"));
    place(Label6, 120, 675, 735, 255);
    Label5 = label(Frame1, "Label5", QStringLiteral("接頭語"));
    place(Label5, 120, 405, 615, 255);
    Label2 = label(Frame1, "Label2", creation::startValueCaption());
    place(Label2, 120, 1170, 615, 255);
    Label3 = label(Frame1, "Label3", creation::countCaption());
    place(Label3, 120, 1485, 615, 255);

    Command1 = named(new CommandButton(QStringLiteral("フォルダ作成"), m_client), "Command1");
    place(Command1, 5160, 1080, 1455, 1695);
    Text1 = textBox(m_client, "Text1", kWhite);
    place(Text1, 1440, 550, 5175, 285);
    // Both lists start from the current directory of the process.
    const QString start = QDir::currentPath();
    Dir1 = named(new DirListBox(m_services.volumes, start, m_client), "Dir1");
    place(Dir1, 120, 1320, 2415, 1980);
    Drive1 = named(new DriveListBox(m_services.volumes, start, m_client), "Drive1");
    place(Drive1, 120, 960, 2415, 300);
    Label1 = label(m_client, "Label1", QStringLiteral("フォルダ作成先"));
    // The two window labels are wider than designed (1215): seven full-width
    // characters need about 1260 twips in today's Japanese fonts, and 1305
    // still ends before the fields they name, at 1440.
    place(Label1, 120, 165, kWideLabelWidth, 255);
    setBackground(Label1, kLightGrey);
    Label4 = label(m_client, "Label4", QStringLiteral("作成フォルダ名"));
    place(Label4, 105, 600, kWideLabelWidth, 255);
    setBackground(Label4, kLightGrey);

    // Check1 stands on the frame's top edge, over its border line.
    Check1->raise();

    // Each label names the field to its right.
    Label1->setBuddy(Text4);
    Label4->setBuddy(Text1);
    Label5->setBuddy(Text5);
    Label6->setBuddy(Text6);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);

    // Tab order by tab index; labels and frames take no focus.
    const QList<QWidget*> order = {Drive1,   Dir1,     Text4, Text1,    Check1,   Text2, Text3, Check3,
                                   Command1, Command2, List1, Command3, Command4, Text5, Text6};
    // Every focusable control is a tab stop on every system (macOS would
    // otherwise skip buttons and check boxes).
    for (QWidget* widget : order)
        widget->setFocusPolicy(Qt::StrongFocus);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

template <typename Handler> void Form1::guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const platform::Failure& failure) {
        reportFailure(failure);
    } catch (const std::exception& error) {
        reportFailure(
            platform::Failure(QStringLiteral("処理"), QString(), QString::fromLocal8Bit(error.what())));
    }
    // A close asked for while the handler ran a long series happens now
    // that the handler has ended.
    closeIfRequested();
}

void Form1::reportFailure(const platform::Failure& failure)
{
    try {
        m_services.messages.ShowMessage(failure.describe(), warningTitle());
    } catch (...) {
        // Nothing may reach the event loop, not even a failing report.
    }
}

void Form1::wireEvents()
{
    // Exactly the handled events of the window; every one runs under the guard.
    auto on = [this](auto* sender, auto signal, void (Form1::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // What one run of a create command adds to the history is one series,
    // which the history menu can undo as a whole. A series costs a counter,
    // so every key in Text1 may begin one.
    auto onCreate = [this](auto* sender, auto signal, void (Form1::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            m_history->beginSeries();
            guarded([this, handler] { (this->*handler)(); });
        });
    };
    onCreate(Command1, &platform::CommandButton::clicked, &Form1::CreateFolders);
    onCreate(m10, &platform::MenuItem::Click, &Form1::CreateFolders);
    connect(Text1, &platform::TextBox::KeyPress, this, [this](int code) {
        m_history->beginSeries();
        guarded([this, code] { Text1_KeyPress(code); });
    });
    on(Command2, &platform::CommandButton::clicked, &Form1::RemoveSelectedFolder);
    on(Check1, &platform::CheckBox::Click, &Form1::ApplyOptionsState);
    on(m11, &platform::MenuItem::Click, &Form1::m11_Click);
    on(Command3, &platform::CommandButton::clicked, &Form1::ToggleHistoryPanel);
    on(m12, &platform::MenuItem::Click, &Form1::ToggleHistoryPanel);
    on(Dir1, &platform::DirListBox::Change, &Form1::FillDestinationFromDirectory);
    connect(Dir1, &platform::DirListBox::openFailed, this, &Form1::reportFailure);
    on(Drive1, &platform::DriveListBox::Change, &Form1::Drive1_Change);
    on(Command4, &platform::CommandButton::clicked, &Form1::Command4_Click);

    // The history list's menu and double click, and folders dropped on the
    // window.
    connect(List1, &platform::SortedListBox::entryMenuRequested, this,
            [this](const QPoint& at) { m_historyMenu->popup(at); });
    on(List1, &platform::SortedListBox::DblClick, &Form1::openHistoryFolder);
    on(m_openHistoryFolder, &QAction::triggered, &Form1::openHistoryFolder);
    on(m_copyHistoryPath, &QAction::triggered, &Form1::copyHistoryPath);
    on(m_undoHistorySeries, &QAction::triggered, &Form1::undoHistorySeries);
    connect(m_folderDrop, &platform::FolderDrop::folderDropped, this,
            [this](const QString& folder) { guarded([this, &folder] { applyChosenFolder(folder); }); });
    // Folders from a list, made like a create command's as one series.
    connect(m13, &platform::MenuItem::Click, this, [this] {
        m_history->beginSeries();
        guarded([this] { openFolderList(QString()); });
    });
    connect(Text1, &platform::TextBox::multiLinePasted, this, [this](const QString& lines) {
        m_history->beginSeries();
        guarded([this, &lines] { openFolderList(lines); });
    });
}

void Form1::Load()
{
    // The destination from the directory list, with its final separator,
    // without raising Dir1's Change.
    FillDestinationFromDirectory();
    Check3->setValue(2);
    SavedDrive = Drive1->drive();
    HistoryHidden = 1;
    // Where the window cannot be placed (Wayland), the compositor places it;
    // the stored position stays for the next start that can use it.
    if (!platform::windowsCanBePlaced() || !m_keepsPosition)
        return;
    try {
        ReadWindowPosition();
    } catch (const platform::Failure&) {
        // No usable position file, as at the first start in a folder: the
        // window keeps the system's default placement.
    }
}

void Form1::Unload()
{
    // A window that cannot place itself does not know where it is either:
    // what Qt reports would overwrite the stored position with nonsense.
    if (!platform::windowsCanBePlaced() || !m_keepsPosition)
        return;
    try {
        WriteWindowPosition();
    } catch (const platform::Failure& failure) {
        // The window is closing: there is no one left to show a box to.
        qWarning("%s", qUtf8Printable(failure.describeLine()));
    }
}

} // namespace app
