// The files the views save: the comma-separated text exports (one form of
// their save dialog, one way of writing) and the texts of a picture save.
#pragma once

#include <string>
#include <string_view>

#include "ui/userinterface.h"

namespace zova {

// The save dialog of a text export: filter "textfile (*.txt)|*.txt", default
// extension "txt", no question before overwriting a file.
FileDialogOptions textExportDialog(std::string_view initialFolder, std::string_view title = {});

// Writes `text` to the file at `path`, replacing any file of that name (the
// model file's safe save: the old file stays whole when writing fails). When
// it cannot be written an error names the file and the system's reason.
// True when written.
bool writeTextFile(const std::string& path, std::string_view text, UserInterface& ui);

// Asks for a file through `options` and writes `text` to it as above.
// Nothing happens on cancel. True when written.
bool exportTextFile(UserInterface& ui, const FileDialogOptions& options, std::string_view text);

// The picture save of a chart: its dialog (initial folder `programFolder`;
// "Bitmaps (*.bmp)|*.bmp", extension "bmp") and its messages.
FileDialogOptions bitmapDialogOptions(std::string_view programFolder);
// "file saved:  " + name.
std::string bitmapSavedMessage(std::string_view fileName);
// "file " + name + " could not be saved" (cancelled; name empty until one is chosen).
std::string bitmapNotSavedMessage(std::string_view fileName);

}  // namespace zova
