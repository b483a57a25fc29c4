// Helpers for the window tests of the node graphs and the statistics: reading
// a written file back, looking into the next modal window, and a guard that
// closes a modal window left open so the suite never hangs.
#pragma once

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "views/chart/chart.h"

namespace zova::gui::testing {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs `inspect` on the modal window the next command opens, then closes it.
// Without a modal window within 3 s the guard ends the wait.
class NextModalWindow {
public:
    explicit NextModalWindow(std::function<void(QWidget*)> inspect) {
        QTimer::singleShot(0, &context_, [this, inspect] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened_ = true;
                inspect(w);
                w->close();
            }
        });
        guard_.setSingleShot(true);
        QObject::connect(&guard_, &QTimer::timeout, &context_, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        guard_.start(3000);
    }
    bool opened() const { return opened_; }

private:
    QObject context_;
    QTimer guard_;
    bool opened_ = false;
};

// The texts of a menu's entries.
inline QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << a->text();
    return texts;
}

inline QStringList slotTitles(const Chart* chart, int count) {
    QStringList titles;
    for (int s = 1; s <= count; ++s) titles << chart->title(s);
    return titles;
}

}  // namespace zova::gui::testing
