// Pictures of the chart (Windows bitmap, PNG, SVG, clipboard) and the
// read-out box, which never appears in them.
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QSvgGenerator>

#include "chartimpl.h"

namespace zova::gui {

namespace {

// Hides the read-out while a picture is made.
class ReadoutHidden {
public:
    explicit ReadoutHidden(QCPItemText* readout) : readout_(readout), shown_(readout->visible()) {
        if (!shown_) return;
        readout_->setVisible(false);
        readout_->layer()->replot();
    }
    ~ReadoutHidden() {
        if (!shown_) return;
        readout_->setVisible(true);
        readout_->layer()->replot();
    }

private:
    QCPItemText* readout_;
    bool shown_;
};

}  // namespace

PictureFormat Chart::pictureFormat(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    return PictureFormat::Bmp;
}

bool Chart::savePicture(const QString& fileName) { return d->writePicture(fileName); }

QPixmap Chart::Impl::shownPixmap() {
    drawIfChanged();
    plot->deselectAll();
    const ReadoutHidden hidden(readout);
    // The pixels already drawn for the screen, in device pixels. QCustomPlot's
    // own saveBmp draws everything again without its fast line drawing: 3 s
    // for the largest graph instead of a few milliseconds.
    return plot->grab();
}

bool Chart::Impl::writePicture(const QString& fileName) {
    switch (Chart::pictureFormat(fileName)) {
        case PictureFormat::Bmp: return shownPixmap().save(fileName, "BMP");
        case PictureFormat::Png: return shownPixmap().save(fileName, "PNG");
        case PictureFormat::Svg: return writeSvg(fileName);
    }
    return false;
}

bool Chart::Impl::writeSvg(const QString& fileName) {
    drawIfChanged();
    const ReadoutHidden hidden(readout);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QSize size = plot->size();
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(titleLines.join(QLatin1Char(' ')));
    QCPPainter painter;
    if (!painter.begin(&generator)) return false;
    plot->toPainter(&painter, size.width(), size.height());
    painter.end();
    return file.flush() && file.error() == QFileDevice::NoError;
}

QImage Chart::image() { return d->shownPixmap().toImage(); }

void Chart::copyToClipboard() { QGuiApplication::clipboard()->setImage(image()); }

void Chart::showReadout(const QString& text, const QPoint& near) {
    constexpr int kOffset = 14;  // clear of the mouse pointer
    QCPItemText* box = d->readout;
    box->setText(text);
    const QMargins padding = box->padding();
    const QSize size = QFontMetrics(box->font()).size(0, text) +
                       QSize(padding.left() + padding.right() + 2, padding.top() + padding.bottom() + 2);
    const QRect area = d->plot->rect();
    int x = near.x() + kOffset;
    int y = near.y() + kOffset;
    if (x + size.width() > area.right()) x = near.x() - kOffset - size.width();
    if (y + size.height() > area.bottom()) y = near.y() - kOffset - size.height();
    box->position->setCoords(std::max(0, x), std::max(0, y));
    box->setVisible(true);
    box->layer()->replot();
}

void Chart::hideReadout() {
    if (!d->readout->visible()) return;
    d->readout->setVisible(false);
    d->readout->layer()->replot();
}

bool Chart::isReadoutShown() const { return d->readout->visible(); }

}  // namespace zova::gui
