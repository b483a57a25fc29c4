// The files one zova-run writes. They are written together at the end, each
// under a temporary name, and put in place only when all are complete: a run
// or a write that fails replaces nothing of the set an earlier run left.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zova::cli {

class OutputSet {
public:
    // Writes a file's content to the stream it is given.
    using Writer = std::function<void(std::ostream&)>;

    // A file of the output folder and its whole content.
    void add(std::string name, std::string content);
    // A file of the output folder whose content the writer streams, so that
    // a large table is never held twice in memory.
    void add(std::string name, Writer writer);

    // Writes every file into `dir` (created when missing). Returns the text
    // for the user, with the system's reason, when a file could not be written.
    std::optional<std::string> writeAll(const std::string& dir) const;

private:
    struct File {
        std::string name;
        Writer write;
    };
    std::vector<File> files_;
};

}  // namespace zova::cli
