// Fixing a view's window at a size that counts its frame.
#include "windowsize.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace zova::gui {

QMargins frameMarginsOf(const QWidget* owner) {
    // No owner means no frame: zero margins.
    if (!owner) return {};
    const QWidget* w = owner->window();
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    // Each margin is the gap between frame and client edges on that side, e.g. a title bar puts
    // the client top 30 pixels below the frame top.
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void fixScreenSizeLess(QWidget* window, const QWidget* owner, int less) {
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // Falls back to the primary screen, and to 1024×768 without any screen.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QSize outer(area.width() - less, area.height() - less);
    const QMargins frame = frameMarginsOf(owner);
    // The client gets the outer size less the frame: a 1920×1080 screen less 100 with margins 8,
    // 31, 8, 8 gives 1804×941.
    window->setFixedSize(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
    // A window's position is that of its frame.
    window->move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

}  // namespace zova::gui
