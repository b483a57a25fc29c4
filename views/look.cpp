// Fonts of the shared look.
#include "look.h"

#include <QFile>
#include <QFontDatabase>

namespace zova::gui::look {

namespace {
const char* const kFamily = "Tahoma";
}  // namespace

// Registers the two font files only where they exist; where they are absent, the family lookup
// relies on the sans-serif style hint that family() sets.
void loadFonts() {
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
}

namespace {
QFont family(bool bold) {
    QFont font(kFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}
}  // namespace

QFont tahoma(qreal pointSize, bool bold) {
    QFont font = family(bold);
    font.setPointSizeF(pointSize);
    return font;
}

// Fixes the size in device pixels, where tahoma() gives a point size.
QFont tahomaPixels(int pixelSize, bool bold) {
    QFont font = family(bold);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace zova::gui::look
