// Writing the files the views save: a text export written safely, and the
// dialog and messages of a picture save.
#pragma once

#include <string>
#include <string_view>

#include "ui/userinterface.h"

namespace zova {

// Writes `text` to the file at `path`, replacing any file of that name (the
// model file's safe save: the old file stays whole when writing fails). When
// it cannot be written an error names the file and the system's reason.
// True when written.
bool writeTextFile(const std::string& path, std::string_view text, UserInterface& ui);

// The picture save of a chart: its dialog (initial folder `programFolder`;
// "Bitmaps (*.bmp)|*.bmp", extension "bmp") and its messages.
FileDialogOptions bitmapDialogOptions(std::string_view programFolder);
// "file saved:  " + name.
std::string bitmapSavedMessage(std::string_view fileName);
// "file " + name + " could not be saved" (cancelled; name empty until one is chosen).
std::string bitmapNotSavedMessage(std::string_view fileName);

}  // namespace zova
