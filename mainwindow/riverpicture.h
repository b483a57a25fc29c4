// The decorative picture of the "Input" tab: a winding river running out
// into its estuary, drawn by code.
#pragma once

#include <QPixmap>

namespace zova::gui {

// A 300 by 190 pixel picture.
QPixmap drawRiverPicture();

}  // namespace zova::gui
