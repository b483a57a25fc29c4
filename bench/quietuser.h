// The user of a benchmark: every question answered Yes, nothing shown but
// errors (on standard error), no file chosen.
#pragma once

#include <cstdio>

#include "ui/userinterface.h"

namespace zova::bench {

class QuietUser : public UserInterface {
public:
    void message(const std::string&, BoxIcon) override {}
    void error(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool question(const std::string&, BoxIcon) override { return true; }
    std::optional<std::string> openFileName(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const FileDialogOptions&) override { return std::nullopt; }
};

}  // namespace zova::bench
