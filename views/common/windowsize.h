// Sizes of the views' windows. The sizes the windows are given count their
// frame (title bar and borders), as a window's size does on the desktop the
// program was made for; here the window manager adds the frame around the
// window's own area, so the frame is taken off first.
#pragma once

#include <QMargins>

class QWidget;

namespace zova::gui {

// The frame the window manager puts around `owner`'s window; none where there
// is no window manager (offscreen) or no owner.
QMargins frameMarginsOf(const QWidget* owner);

// Fixes `window` at the size of the screen less `less` pixels in each
// direction, frame included (the frame taken to be that of `owner`'s window),
// and centres it on the screen of `owner`.
void fixScreenSizeLess(QWidget* window, const QWidget* owner, int less);

}  // namespace zova::gui
