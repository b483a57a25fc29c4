// Pictures of the chart (Windows bitmap, PNG, SVG, clipboard) and the
// read-out box, which never appears in them. A picture shows what the screen
// shows: the plot and whatever a window lays over it (the time series
// window's axis-title lists, say).
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cstdint>
#include <vector>

#include "chartimpl.h"
#include "model/filesave.h"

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

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (image.isNull() || !writer.write(image)) return {};
    return bytes;
}

}  // namespace

PictureFormat Chart::pictureFormat(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    return PictureFormat::Bmp;
}

QByteArray Chart::picture(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp: return encoded(d->shownImage(), "BMP");
        case PictureFormat::Png: return encoded(d->shownImage(), "PNG");
        case PictureFormat::Svg: return d->svg();
    }
    return {};
}

// Made in memory first and written by the safe save of the text exports, so
// a write that fails (a full disk, a refusing folder) leaves any earlier file
// as it was and says why.
bool Chart::savePicture(const QString& fileName, std::string* failure) {
    const QByteArray bytes = picture(pictureFormat(fileName));
    const std::string name = fileName.toStdString();
    if (bytes.isEmpty()) {
        if (failure) *failure = "The picture could not be written to the file " + name;
        return false;
    }
    const std::vector<std::uint8_t> content(bytes.begin(), bytes.end());
    const std::optional<std::string> error = zova::saveFileContent(name, content, false);
    if (error && failure) *failure = *error;
    return !error;
}

QImage Chart::Impl::shownImage() {
    drawIfChanged();
    plot->deselectAll();
    const ReadoutHidden hidden(readout);
    // The pixels already drawn for the screen, in device pixels, with the
    // widgets laid over the plot. QCustomPlot's own saveBmp draws everything
    // again without its fast line drawing: 3 s for the largest graph instead
    // of a few milliseconds. The plot covers the whole chart, so the picture
    // is opaque: no alpha channel in the files.
    return q->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray Chart::Impl::svg() {
    drawIfChanged();
    const ReadoutHidden hidden(readout);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = q->size();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // Text sized in points takes the screen's size in pixels, and a viewer
    // shows the drawing at the chart's size on screen.
    generator.setResolution(q->logicalDpiX());
    generator.setTitle(titleLines.join(QLatin1Char(' ')));
    QCPPainter painter;
    if (!painter.begin(&generator)) return {};
    plot->toPainter(&painter, plot->width(), plot->height());
    // The widgets over the plot, bottom first, as text and lines of their own.
    for (QObject* child : q->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == plot || !widget->isVisible()) continue;
        painter.save();
        widget->render(&painter, widget->pos(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
    painter.end();
    return withFallbackFamilies(bytes);
}

// A viewer without the named font (Tahoma is rare outside Windows) would
// take its default serif, wider and taller than the chart was laid out for.
QByteArray Chart::Impl::withFallbackFamilies(const QByteArray& svg) {
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\",]+)\""));
    QString text = QString::fromUtf8(svg);
    text.replace(family, QStringLiteral("font-family=\"\\1, sans-serif\""));
    return text.toUtf8();
}

QImage Chart::image() { return d->shownImage(); }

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
