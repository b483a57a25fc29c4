// Plays the user inside a modal window: runs a script once the next modal
// window is open (one that was not open before), then closes it if the
// script has not; a guard closes it after a few seconds so a test never hangs.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace zova::gui::testing {

// Calls `open` (which shows a window modally and returns when it has closed)
// and `inside` with that window while it is open. False when `open` returned
// without opening a modal window.
inline bool whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
    QWidget* const before = QApplication::activeModalWidget();
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window == before) return;
        poll.stop();
        opened = true;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [window] { window->close(); });
        guard.start(5000);
        inside(window);
        if (window->isVisible()) window->close();
    });
    poll.start();
    open();
    poll.stop();
    return opened;
}

// As whileModal, for modal windows that open one after another (a file
// dialog, then the box that tells how the save went): the n-th script plays
// the n-th window. Returns how many windows opened.
inline int whileModals(const std::function<void()>& open, const std::vector<std::function<void(QWidget*)>>& scripts) {
    QWidget* const before = QApplication::activeModalWidget();
    QPointer<QWidget> last;
    std::size_t played = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window == before || (last && window == last) || played == scripts.size()) return;
        last = window;
        const std::size_t n = played++;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, window, [window] { window->close(); });
        guard.start(5000);
        scripts[n](window);
        if (last && window->isVisible()) window->close();
    });
    poll.start();
    open();
    poll.stop();
    return static_cast<int>(played);
}

}  // namespace zova::gui::testing
