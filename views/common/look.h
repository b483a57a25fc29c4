// The look every window shares: the Tahoma font at the sizes the windows
// name, and the colours that recur across them.
#pragma once

#include <QColor>
#include <QFont>

namespace zova::gui::look {

// Registers the Tahoma-compatible font of Debian's fonts-wine with the
// application when it is installed (bold is drawn from its regular face);
// without it the font falls back to a sans-serif. Call once after the
// QApplication exists.
void loadFonts();

// Tahoma at a size in points (the windows' 8-point text) or in pixels (the
// titles and lists that name a pixel height).
QFont tahoma(qreal pointSize, bool bold = false);
QFont tahomaPixels(int pixelSize, bool bold = false);

// The system's inactive-caption gradient colour: panels and fixed cells.
inline const QColor kInactiveCaption(215, 228, 242);
// Money green: the result grids' fixed cells, the tidal-constant panels.
inline const QColor kMoneyGreen(192, 220, 192);
inline const QColor kAqua(0, 255, 255);            // node boxes
inline const QColor kCream(0xF9, 0xFF, 0xE1);      // even rows and headers of the branch grid
inline const QColor kLightBlue(0xDF, 0xEB, 0xFF);  // odd rows of the branch grid
inline const QColor kNavy(0, 0, 128);              // the file status line
inline const QColor kButtonFace(240, 240, 240);    // the date lists of the views
inline const QColor k3DLight(227, 227, 227);       // the time list of the node graphs
inline const QColor kFuchsia(255, 0, 255);
inline const QColor kSilver(192, 192, 192);
inline const QColor kOlive(128, 128, 0);

}  // namespace zova::gui::look
