// Cover window: full-screen title artwork drawn by code, one button.
#include "coverwindow.h"
#include "mainwindow/objectnames.h"
#include "views/common/look.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace zova::gui {

namespace {

// Design size of the artwork; all coordinates in paintCoverArt are in these units and are scaled
// to the widget.
constexpr qreal kArtWidth = 1889, kArtHeight = 1004;

// A small picture for the button: one tidal wave over a level line.
QIcon waveIcon() {
    // The icon is a 40 by 40 transparent pixmap holding a blue disc, drawn at the size the
    // constructor sets with setIconSize.
    QPixmap pix(40, 40);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    QPainterPath wave(QPointF(7, 21));
    // Over x from 7 to 33 the angle runs from 0 to 2π, so the wave is one full period of amplitude
    // 8 about y = 21; subtracting the sine draws its crests above the dashed level line.
    for (int x = 7; x <= 33; ++x) wave.lineTo(x, 21 - 8 * std::sin((x - 7) * 2 * M_PI / 26));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
    p.setPen(QPen(QColor(200, 230, 255), 1.5, Qt::DashLine));
    p.drawLine(QPointF(7, 21), QPointF(33, 21));
    return QIcon(pix);
}

}  // namespace

void paintCoverArt(QPainter& p, const QSize& size) {
    // The save and restore pair keeps the scale and render hint from leaking into the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The two axes are scaled separately, so the art is stretched rather than kept in proportion:
    // a 1920 by 1080 screen gives factors of about 1.016 and 1.076.
    p.scale(size.width() / kArtWidth, size.height() / kArtHeight);

    // Sky and sea.
    QLinearGradient sky(0, 0, 0, 430);
    sky.setColorAt(0, QColor(120, 170, 225));
    sky.setColorAt(1, QColor(225, 238, 248));
    p.fillRect(QRectF(0, 0, kArtWidth, 430), sky);
    QLinearGradient sea(0, 430, 0, kArtHeight);
    sea.setColorAt(0, QColor(60, 120, 180));
    sea.setColorAt(1, QColor(20, 60, 120));
    p.fillRect(QRectF(0, 430, kArtWidth, kArtHeight - 430), sea);

    // Land on both sides of the estuary, narrowing toward the river inland.
    p.setPen(Qt::NoPen);
    QPainterPath north(QPointF(0, 430));
    north.cubicTo(QPointF(500, 420), QPointF(900, 470), QPointF(1250, 560));
    north.cubicTo(QPointF(1500, 620), QPointF(1700, 560), QPointF(kArtWidth, 600));
    north.lineTo(kArtWidth, 430);
    north.closeSubpath();
    QPainterPath south(QPointF(0, kArtHeight));
    south.lineTo(0, 760);
    south.cubicTo(QPointF(500, 720), QPointF(950, 700), QPointF(1250, 650));
    south.cubicTo(QPointF(1500, 620), QPointF(1700, 690), QPointF(kArtWidth, 660));
    south.lineTo(kArtWidth, kArtHeight);
    south.closeSubpath();
    p.setBrush(QColor(236, 222, 170));  // sand and tidal flats
    // The sand is drawn first, shifted 14 units toward the water (north down, south up), and the
    // green land drawn over it leaves a strip of sand along each shore.
    p.drawPath(north.translated(0, 14));
    p.drawPath(south.translated(0, -14));
    p.setBrush(QColor(120, 170, 95));
    p.drawPath(north);
    p.setBrush(QColor(100, 150, 80));
    p.drawPath(south);

    // The tide: a rising and falling line over the water.
    p.setBrush(Qt::NoBrush);
    for (int band = 0; band < 3; ++band) {
        QPainterPath tide(QPointF(0, 560 + band * 40));
        for (int x = 0; x <= 1200; x += 8)
            tide.lineTo(x, 560 + band * 40 + 26 * std::sin(x * 2 * M_PI / 400.0 + band) * (1 - x / 1500.0));
        // The bands get fainter and thinner: alpha 150, 110 and 70, widths 5, 4 and 3.
        p.setPen(QPen(QColor(255, 255, 255, 150 - band * 40), 5 - band, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(tide);
    }

    // Title.
    p.setFont(look::tahomaPixels(190, true));
    // A translucent copy of the title, offset by 6 units, is drawn first as its shadow.
    p.setPen(QColor(0, 0, 0, 60));
    p.drawText(QRectF(1006, 96, 800, 240), Qt::AlignRight | Qt::AlignVCenter, "ZOVA");
    p.setPen(QColor(15, 45, 110));
    p.drawText(QRectF(1000, 90, 800, 240), Qt::AlignRight | Qt::AlignVCenter, "ZOVA");
    p.setFont(look::tahomaPixels(56));
    p.setPen(QColor(15, 45, 110));
    p.drawText(QRectF(900, 320, 900, 80), Qt::AlignRight | Qt::AlignVCenter, "Zovalind");
    p.restore();
}

CoverWindow::CoverWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(zova::gui::names::kCover);
    setModal(true);
    start_ = new QPushButton("  Start program", this);
    start_->setObjectName(zova::gui::names::kStartButton);
    start_->setFixedSize(305, 73);
    start_->setFont(look::tahomaPixels(27, true));
    QPalette pal = start_->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    start_->setPalette(pal);
    start_->setIcon(waveIcon());
    start_->setIconSize(QSize(40, 40));
    connect(start_, &QPushButton::clicked, this, &QDialog::accept);
}

void CoverWindow::showEvent(QShowEvent* event) {
    // The cover takes the whole screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    QDialog::showEvent(event);
}

void CoverWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The button's right edge at half the width, its bottom at half the height.
    start_->move(width() / 2 - start_->width(), height() / 2 - start_->height());
}

void CoverWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCoverArt(p, size());
}

}  // namespace zova::gui
