// Writing a text export chosen in the save dialog.
#include "textexport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/filesave.h"

namespace zova {

FileDialogOptions textExportDialog(std::string_view initialFolder, std::string_view title) {
    FileDialogOptions options;
    options.title = std::string(title);
    options.filter = "textfile (*.txt)|*.txt";
    options.defaultExtension = "txt";
    options.initialFolder = std::string(initialFolder);
    options.confirmOverwrite = false;
    return options;
}

bool writeTextFile(const std::string& path, std::string_view text, UserInterface& ui) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (const std::optional<std::string> failure = saveFileContent(path, bytes, false)) {
        ui.error(*failure);
        return false;
    }
    return true;
}

bool exportTextFile(UserInterface& ui, const FileDialogOptions& options, std::string_view text) {
    const auto name = ui.saveFileName(options);
    return name && writeTextFile(*name, text, ui);
}

FileDialogOptions bitmapDialogOptions(std::string_view programFolder) {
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
