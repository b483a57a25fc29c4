// The files one zova-run writes, gathered in memory and written together at
// the end, so that a run that fails writes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zova::cli {

class OutputSet {
public:
    // A file of the output folder and its whole content.
    void add(std::string name, std::string content);

    // Writes every file into `dir` (created when missing). Returns the text
    // for the user when a file could not be written.
    std::optional<std::string> writeAll(const std::string& dir) const;

private:
    struct File {
        std::string name, content;
    };
    std::vector<File> files_;
};

}  // namespace zova::cli
