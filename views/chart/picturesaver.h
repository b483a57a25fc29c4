// The picture save dialog of the chart windows: asks for a file name, writes
// the chart's picture and tells the user how it went. One saver per window,
// so the dialog remembers the last name for the window's lifetime.
#pragma once

#include <string>

#include "ui/userinterface.h"

namespace zova::gui {

class Chart;

class PictureSaver {
public:
    // BMP first and the default; PNG and SVG beside it.
    static constexpr const char* kFilter =
        "Bitmaps (*.bmp)|*.bmp|PNG pictures (*.png)|*.png|SVG drawings (*.svg)|*.svg";

    PictureSaver(UserInterface& ui, std::string initialFolder);

    // The folder the next dialog starts in.
    void setInitialFolder(std::string folder) { initialFolder_ = std::move(folder); }
    const std::string& initialFolder() const { return initialFolder_; }
    // The dialog's current file name: the last one confirmed, empty before.
    const std::string& fileName() const { return fileName_; }

    // Confirmed: the picture is written whole and "file saved:  " + name
    // shown; if it could not be written, an error naming the file and the
    // reason, and any earlier file of that name stays as it was. Cancelled:
    // "file " + the current name + " could not be saved". True when a file
    // was written.
    bool save(Chart& chart);

private:
    UserInterface& ui_;
    std::string initialFolder_;
    std::string fileName_;
};

}  // namespace zova::gui
