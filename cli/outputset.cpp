// Writing the runner's files.
#include "outputset.h"

#include <filesystem>
#include <fstream>

namespace zova::cli {

void OutputSet::add(std::string name, std::string content) { files_.push_back({std::move(name), std::move(content)}); }

std::optional<std::string> OutputSet::writeAll(const std::string& dir) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const File& file : files_) {
        const std::filesystem::path path = std::filesystem::path(dir) / file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
        out.close();
        if (!out) return "Cannot create file \"" + path.string() + "\".";
    }
    return std::nullopt;
}

}  // namespace zova::cli
