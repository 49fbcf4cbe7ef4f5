// SPDX-License-Identifier: MIT
#include "platform/controls/window.h"

#include "platform/controls/twips.h"
#include "platform/services/close_request.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <cmath>

namespace platform {

FormWindow::FormWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // Qt drops the window manager's close request while the progress of a
    // long run blocks the window; the run must hear it to stop.
    m_closeRequests = std::make_unique<CloseRequestFilter>(*this, [this] {
        if (m_longRuns == 0)
            return false; // Qt's own close event will do
        m_closeRequested = true;
        return true;
    });
}

FormWindow::~FormWindow()
{
    // The controls go after this, and their focus changes with them.
    disconnect(m_focusWatch);
}

FormWindow::LongRun::LongRun(FormWindow& window)
    : m_window(window)
{
    ++m_window.m_longRuns;
}

FormWindow::LongRun::~LongRun()
{
    --m_window.m_longRuns;
}

void FormWindow::closeIfRequested()
{
    if (!m_closeRequested || m_longRuns > 0)
        return;
    m_closeRequested = false;
    close();
}

float FormWindow::top() const
{
    return float(pixelsToTwips(pos().y(), this));
}
float FormWindow::left() const
{
    return float(pixelsToTwips(pos().x(), this));
}

void FormWindow::setTop(float twips)
{
    move(pos().x(), twipsToPixels(double(twips), this));
}

void FormWindow::setLeft(float twips)
{
    move(twipsToPixels(double(twips), this), pos().y());
}

void FormWindow::setClientSize(int widthTwips, int heightTwips)
{
    m_clientWidth = widthTwips;
    m_clientHeight = heightTwips;
    applySize();
}

void FormWindow::applySize()
{
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    // Only the bottom edge moves; Qt keeps the top left where it is.
    setFixedSize(twipsToPixels(m_clientWidth, this), menu + twipsToPixels(m_clientHeight, this));
}

void FormWindow::changeEvent(QEvent* event)
{
    // A new font or screen changes the menu bar's height; keep the client area.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applySize();
    QMainWindow::changeEvent(event);
}

void FormWindow::setKeyboardMenu(QMenu* menu)
{
    m_keyboardMenu = menu;
    menu->installEventFilter(this);
    // A window shortcut, so that F10 works from every control of the window.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F10), this);
    shortcut->setObjectName(QStringLiteral("menuKey"));
    connect(shortcut, &QShortcut::activated, this, &FormWindow::highlightMenuBar);
    // Who had the focus when the menu bar took it, by F10 or Alt: the menu
    // bar keeps that to itself.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && now == menuWidget() && old && old->window() == this)
            m_focusBeforeMenu = old;
    });
}

void FormWindow::highlightMenuBar()
{
    if (!m_keyboardMenu || m_keyboardMenu->isVisible())
        return;
    // Qt keeps the menu bar's keyboard mode to itself; a lone Alt, which the
    // menu bar watches for on the window, is the public way in, and F10 is
    // the same key on Windows. A second F10 leaves it again, as there. (A
    // key event of Alt itself reports the Alt modifier flipped.)
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &release);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt closes a menu bar's menu on Escape and keeps the menu bar
    // highlighted and focused for a second Escape. One Escape gives the
    // window back at once, the focus on the control that had it: the menu
    // bar's own Escape, once the menu is closed, hands it back.
    if (watched == m_keyboardMenu && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_keyboardMenu->hide();
        // The menu bar keeps the window's focus while in its keyboard mode;
        // its Escape ends that mode, and the focus goes where it was.
        if (focusWidget() == menuWidget()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menuWidget(), &escape);
            if (m_focusBeforeMenu && focusWidget() == menuWidget())
                m_focusBeforeMenu->setFocus(Qt::MenuBarFocusReason);
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormWindow::unloadOnce()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Unload();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (m_longRuns > 0) {
        // Kept until the run has stopped; then the window closes for real.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    unloadOnce();
    event->accept(); // Unload never cancels the close.
}

} // namespace platform
