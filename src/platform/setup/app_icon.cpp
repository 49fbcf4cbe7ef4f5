// SPDX-License-Identifier: MIT
#include "platform/setup/app_icon.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace platform {

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    const QColor outline(0x8a, 0x5a, 0x00);
    // The back folder: a second one peeking out says "more than one".
    p.setPen(QPen(outline, 0.8));
    p.setBrush(QColor(0xe0, 0xa8, 0x30));
    p.drawRoundedRect(QRectF(6.5, 4.5, 22, 15), 1.5, 1.5);

    QPainterPath front;
    front.moveTo(2.5, 9.5);
    front.lineTo(10.5, 9.5);
    front.lineTo(12.5, 11.5);
    front.lineTo(25.5, 11.5);
    front.lineTo(25.5, 27.5);
    front.lineTo(2.5, 27.5);
    front.closeSubpath();
    QLinearGradient fill(0, 9, 0, 28);
    fill.setColorAt(0, QColor(0xff, 0xd8, 0x60));
    fill.setColorAt(1, QColor(0xf0, 0xb0, 0x20));
    p.setBrush(fill);
    p.drawPath(front);

    // The plus sign in a green disc: "make".
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), 0.8));
    p.setBrush(QColor(0x43, 0xa0, 0x47));
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23, 19), QPointF(23, 27));
    p.drawLine(QPointF(19, 23), QPointF(27, 23));
    p.end();
    return image;
}

namespace {

// Draws the icon at the size that is asked for, when it is asked for: drawing
// every size up front was a noticeable part of the start-up time. The sizes
// offered to the window system stop at 128; larger ones come from the icon
// files that are installed with the program.
class DrawnIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }

    // QIcon asks in device pixels and sets the pixel ratio itself.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QPixmap drawn = QPixmap::fromImage(drawAppIcon(qMax(1, qMin(size.width(), size.height()))));
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            const QStyleOption option;
            return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return drawn;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    }

    [[nodiscard]] QIconEngine* clone() const override { return new DrawnIconEngine; }
};

} // namespace

QIcon appIcon()
{
    return QIcon(new DrawnIconEngine);
}

} // namespace platform
