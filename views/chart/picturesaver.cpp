// The picture save dialog of the chart windows.
#include "picturesaver.h"

#include "chart.h"
#include "exports/textexport.h"

namespace zova::gui {

PictureSaver::PictureSaver(UserInterface& ui, std::string initialFolder)
    : ui_(ui), initialFolder_(std::move(initialFolder)) {}

// The dialog opens with the last confirmed name (empty at first), filtered to BMP, PNG and SVG;
// the chart picks the format from the chosen file's suffix.
bool PictureSaver::save(Chart& chart) {
    FileDialogOptions options = bitmapDialogOptions(initialFolder_);
    options.filter = kFilter;
    options.initialFileName = fileName_;
    const std::optional<std::string> chosen = ui_.saveFileName(options);
    if (!chosen) {
        // Cancelling leaves fileName_ as it was, so the message names the earlier name.
        ui_.message(bitmapNotSavedMessage(fileName_));
        return false;
    }
    // Kept before writing, so after a failed write the next dialog offers this name again.
    fileName_ = *chosen;
    std::string failure;
    if (!chart.savePicture(QString::fromStdString(fileName_), &failure)) {
        ui_.error(failure);
        return false;
    }
    ui_.message(bitmapSavedMessage(fileName_));
    return true;
}

}  // namespace zova::gui
