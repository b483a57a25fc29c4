// Draws the winding-river picture: fields, a meandering channel widening
// toward the sea, tidal flats and a few trees.
#include "riverpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zova::gui {

namespace {

// The river's centre line from the hills (top left) to the sea (right).
QPainterPath riverLine() {
    QPainterPath path(QPointF(18, -5));
    path.cubicTo(QPointF(60, 30), QPointF(-10, 60), QPointF(45, 88));
    path.cubicTo(QPointF(95, 113), QPointF(120, 40), QPointF(165, 70));
    path.cubicTo(QPointF(205, 96), QPointF(150, 145), QPointF(205, 155));
    path.cubicTo(QPointF(245, 162), QPointF(262, 128), QPointF(305, 135));
    return path;
}

}  // namespace

QPixmap drawRiverPicture() {
    QPixmap picture(300, 190);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient land(0, 0, 300, 190);
    land.setColorAt(0, QColor(150, 190, 110));
    land.setColorAt(1, QColor(196, 214, 150));
    p.fillRect(picture.rect(), land);

    // Field patches.
    p.setPen(Qt::NoPen);
    const QColor patches[] = {QColor(170, 200, 120), QColor(210, 210, 140), QColor(135, 178, 100)};
    const QRectF fields[] = {{95, 8, 70, 34}, {200, 12, 80, 45}, {10, 120, 70, 50}, {100, 150, 60, 34}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(patches[i % 3]);
        p.drawRoundedRect(fields[i], 4, 4);
    }

    // The sea in the lower right corner, with a sand bank along its edge.
    QPainterPath sea(QPointF(230, 190));
    sea.cubicTo(QPointF(250, 150), QPointF(270, 120), QPointF(300, 105));
    sea.lineTo(300, 190);
    sea.closeSubpath();
    p.setBrush(QColor(236, 222, 170));
    p.drawPath(sea.translated(-8, -6));
    p.setBrush(QColor(70, 130, 190));
    p.drawPath(sea);

    // The river, widening toward its mouth: drawn in pieces of growing width.
    const QPainterPath line = riverLine();
    const int pieces = 40;
    for (int i = 0; i < pieces; ++i) {
        const qreal t0 = qreal(i) / pieces, t1 = qreal(i + 1) / pieces;
        QPainterPath piece(line.pointAtPercent(t0));
        piece.lineTo(line.pointAtPercent(t1));
        const qreal width = 4 + 14 * t1 * t1;
        p.setPen(QPen(QColor(236, 222, 170), width + 5, Qt::SolidLine, Qt::RoundCap));  // banks and flats
        p.drawPath(piece);
    }
    for (int i = 0; i < pieces; ++i) {
        const qreal t0 = qreal(i) / pieces, t1 = qreal(i + 1) / pieces;
        QPainterPath piece(line.pointAtPercent(t0));
        piece.lineTo(line.pointAtPercent(t1));
        const qreal width = 4 + 14 * t1 * t1;
        p.setPen(QPen(QColor(60 + int(20 * t1), 120 + int(20 * t1), 200), width, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(piece);
    }

    // A few trees.
    const QPointF trees[] = {{70, 40}, {80, 48}, {130, 100}, {240, 70}, {252, 78}, {30, 160}};
    for (const QPointF& t : trees) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 110, 50));
        p.drawEllipse(t, 6, 6);
        p.setBrush(QColor(90, 140, 70));
        p.drawEllipse(t - QPointF(1.5, 1.5), 3, 3);
    }

    // Waves on the sea.
    p.setPen(QPen(QColor(200, 225, 245), 1.2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        QPainterPath wave(QPointF(255 + 8 * (i % 2), 140 + 12 * i));
        wave.quadTo(QPointF(262 + 8 * (i % 2), 136 + 12 * i), QPointF(269 + 8 * (i % 2), 140 + 12 * i));
        wave.quadTo(QPointF(276 + 8 * (i % 2), 144 + 12 * i), QPointF(283 + 8 * (i % 2), 140 + 12 * i));
        p.drawPath(wave);
    }

    p.setPen(QPen(QColor(90, 110, 70), 1));
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

}  // namespace zova::gui
