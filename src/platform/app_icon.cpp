/*
 * Paints the application's icon in code, without an image file: two overlapping folders and a
 * green disc with a plus sign. drawAppIcon renders the picture at one square size on a transparent
 * ground. appIcon calls it for a range of sizes and gathers the results in one QIcon.
 */
#include "platform/app_icon.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace platform {

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the ground must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates and pen widths below are on a 32-unit grid: at size 64 the 0.8 outline is 1.6
    // pixels wide.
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

QIcon appIcon()
{
    QIcon icon;
    // Each size is drawn anew, not scaled from another, so its edges are smoothed for its own
    // pixels. QPixmap needs the QGuiApplication to exist already.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(drawAppIcon(size)));
    return icon;
}

} // namespace platform
