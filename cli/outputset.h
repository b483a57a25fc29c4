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

    // The names of files an earlier run may have left in the folder: those
    // this set does not write are removed when it is put in place (and stay
    // when it is not), so that a folder never mixes two runs. A folder of
    // such a name is left alone.
    void supersedes(std::vector<std::string> names);

    // Writes every file into `dir` (created when missing) and puts the set in
    // place: every file of it replaced, or none. Returns the text for the
    // user, with the system's reason, when that could not be done; then the
    // folder holds what it held before, and folders made for it are gone.
    std::optional<std::string> writeAll(const std::string& dir) const;

private:
    std::optional<std::string> putInPlace(const std::string& dir) const;

    struct File {
        std::string name;
        Writer write;
    };
    std::vector<File> files_;
    std::vector<std::string> superseded_;
};

}  // namespace zova::cli
