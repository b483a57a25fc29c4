// Writing a text export, and the texts of a picture save.
#include "textexport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/filesave.h"

namespace zova {

bool writeTextFile(const std::string& path, std::string_view text, UserInterface& ui) {
    // The text's bytes are copied unchanged, with no line-ending or encoding conversion, because
    // saveFileContent takes a byte vector.
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // saveFileContent returns a failure text or nothing. A failure is shown through ui.error and
    // gives false; no failure means the file was written.
    if (const std::optional<std::string> failure = saveFileContent(path, bytes, false)) {
        ui.error(*failure);
        return false;
    }
    return true;
}

FileDialogOptions bitmapDialogOptions(std::string_view programFolder) {
    // Only the filter, extension and folder are set; title and overwrite confirmation keep the
    // defaults of FileDialogOptions.
    FileDialogOptions options;
    options.filter = "Bitmaps (*.bmp)|*.bmp";
    options.defaultExtension = "bmp";
    options.initialFolder = std::string(programFolder);
    return options;
}

std::string bitmapSavedMessage(std::string_view fileName) { return "file saved:  " + std::string(fileName); }

std::string bitmapNotSavedMessage(std::string_view fileName) {
    return "file " + std::string(fileName) + " could not be saved";
}

}  // namespace zova
