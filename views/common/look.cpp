// Fonts of the shared look.
#include "look.h"

#include <QFile>
#include <QFontDatabase>

namespace zova::gui::look {

namespace {
const char* const kFamily = "Tahoma";
}  // namespace

void loadFonts() {
    // Only the regular face: the package's bold face draws as a wide regular
    // one, while a bold made from the regular face reads as bold.
    const char* const regular = "/usr/share/wine/fonts/tahoma.ttf";
    if (QFile::exists(regular)) QFontDatabase::addApplicationFont(regular);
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

QFont tahomaPixels(int pixelSize, bool bold) {
    QFont font = family(bold);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace zova::gui::look
