// SPDX-License-Identifier: MIT
// The program's window rebuilt from Qt's own widgets and nothing of the
// program: the same kinds of controls with the same captions, fonts, colours
// and places, the menu bar and the folder icons, but no volumes, no listing,
// no position file, no models, no watching. What this window costs over the
// minimal window is what Qt and the style charge for the design itself; what
// the program costs over this window is its own.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

namespace {

// Twips as the design gives them, at 96 dots per inch.
QRect twips(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

void fill(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

template <typename Widget> Widget* at(Widget* widget, QRect place)
{
    widget->setGeometry(place);
    return widget;
}

QLineEdit* field(QWidget* parent, QRect place, const QColor& colour, const QString& text = {})
{
    auto* edit = at(new QLineEdit(text, parent), place);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    edit->setPalette(palette);
    return edit;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QColor grey(0xC0, 0xC0, 0xC0);
    const QColor white(Qt::white);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillendar"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("メニュー"));
    menu->addAction(QStringLiteral("フォルダ作成"));
    auto* client = new QWidget(&window);
    fill(client, grey);
    window.setCentralWidget(client);

    at(new QPushButton(QStringLiteral("参照"), client), twips(6000, 120, 615, 285));
    at(new QPushButton(QStringLiteral("作成履歴"), client), twips(5160, 2880, 1455, 495));
    auto* history = at(new QGroupBox(QStringLiteral("作成履歴"), client), twips(120, 3720, 6495, 1935));
    at(new QListWidget(history), twips(120, 240, 4935, 1500));
    at(new QPushButton(QStringLiteral("作成取り消し"), history), twips(5160, 240, 1215, 1500));
    field(client, twips(1440, 120, 4555, 285), white, QStringLiteral("/tmp/quillendar-startup-XXXXXX/"));

    auto* options = at(new QGroupBox(client), twips(2760, 1080, 2175, 2295));
    field(options, twips(840, 660, 975, 270), grey);
    field(options, twips(840, 360, 975, 270), grey);
    fill(at(new QCheckBox(QStringLiteral("4ケタにそろえる"), options), twips(240, 1800, 1695, 375)), grey);
    auto* useOptions = at(new QCheckBox(QStringLiteral("オプション"), options), twips(120, 0, 1150, 255));
    fill(useOptions, grey);
    QFont design;
    design.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                        QStringLiteral("IPAGothic"), QStringLiteral("ＭＳ Ｐゴシック")});
    design.setPointSizeF(9.75);
    design.setStyleStrategy(QFont::NoFontMerging);
    useOptions->setFont(design);
    field(options, twips(840, 1140, 975, 285), grey, QStringLiteral("0"))->setReadOnly(true);
    field(options, twips(840, 1440, 975, 285), grey, QStringLiteral("1"))->setReadOnly(true);
    at(new QLabel(QStringLiteral("接尾語"), options), twips(120, 675, 735, 255));
    at(new QLabel(QStringLiteral("接頭語"), options), twips(120, 405, 615, 255));
    at(new QLabel(QStringLiteral("初期値"), options), twips(120, 1170, 615, 255));
    at(new QLabel(QStringLiteral("作成数"), options), twips(120, 1485, 615, 255));
    useOptions->raise();

    at(new QPushButton(QStringLiteral("フォルダ作成"), client), twips(5160, 1080, 1455, 1695));
    field(client, twips(1440, 550, 5175, 285), white);
    auto* folders = at(new QListWidget(client), twips(120, 1320, 2415, 1980));
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (const char* name : {"/", "tmp", "quillendar-startup-XXXXXX"})
        folders->addItem(new QListWidgetItem(open, QString::fromLatin1(name)));
    auto* drives = at(new QComboBox(client), twips(120, 960, 2415, 300));
    drives->addItem(QStringLiteral("/"));
    fill(at(new QLabel(QStringLiteral("フォルダ作成先"), client), twips(120, 165, 1305, 255)), grey);
    fill(at(new QLabel(QStringLiteral("作成フォルダ名"), client), twips(105, 600, 1305, 255)), grey);

    window.setFixedSize(6705 / 15, window.menuBar()->sizeHint().height() + 3525 / 15);
    window.show();
    return QApplication::exec();
}
