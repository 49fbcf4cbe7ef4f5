#include "platform/window.h"

#include "platform/twips.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace platform {

FormWindow::FormWindow(QWidget* parent)
    : QMainWindow(parent)
{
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

void FormWindow::unloadOnce()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Unload();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    unloadOnce();
    event->accept(); // Unload never cancels the close.
}

} // namespace platform
