// Fonts of the shared look.
#include "look.h"

#include <QFile>
#include <QFontDatabase>

namespace zova::gui::look {

namespace {
const char* const kFamily = "Tahoma";
}

void loadFonts() {
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
}

QFont tahoma(qreal pointSize, bool bold) {
    QFont font(kFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont tahomaPixels(int pixelSize, bool bold) {
    QFont font(kFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace zova::gui::look
