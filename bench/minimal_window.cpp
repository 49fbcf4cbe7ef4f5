// SPDX-License-Identifier: MIT
// The smallest Qt Widgets program that shows a window: the start-up baseline.
// It shows one Japanese caption, since any window with Japanese text starts
// the font system and loads a Japanese font; with --bare it shows nothing at
// all and pays for neither.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(447, 235);
    if (!bare)
        new QLabel(QStringLiteral("フォルダ作成"), &window);
    window.show();
    return QApplication::exec();
}
