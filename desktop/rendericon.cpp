// Build-time tool: renders the scalable icon to the PNG sizes that desktops
// without SVG support look for. Needs no display.
//   zova_rendericon ICON.svg OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/zova.png
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zova_rendericon ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    // The icon is read once and drawn at every size asked.
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "zova_rendericon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text that is not a number, which the check below rejects; sizes before
        // it are already written.
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "zova_rendericon: not a size: %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared to transparent before drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle the icon is scaled to the whole image.
        svg.render(&painter);
        painter.end();
        const QString folder = QString::fromLocal8Bit(argv[2]) + "/" + QString("%1x%1").arg(size);
        // mkpath creates OUTDIR/SIZExSIZE and any missing parents.
        if (!QDir().mkpath(folder) || !image.save(folder + "/zova.png", "PNG")) {
            std::fprintf(stderr, "zova_rendericon: cannot write %s/zova.png\n", folder.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
