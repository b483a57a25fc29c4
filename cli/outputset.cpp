// Writing the runner's files: all to temporaries first, then renamed.
#include "outputset.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "model/filesave.h"

namespace zova::cli {

namespace {

std::string failure(const char* what, const std::string& path, int error) {
    return std::string(what) + " \"" + path + "\". " + std::strerror(error);
}

}  // namespace

void OutputSet::add(std::string name, std::string content) {
    files_.push_back({std::move(name), [content = std::move(content)](std::ostream& out) {
                          out.write(content.data(), static_cast<std::streamsize>(content.size()));
                      }});
}

void OutputSet::add(std::string name, Writer writer) { files_.push_back({std::move(name), std::move(writer)}); }

std::optional<std::string> OutputSet::writeAll(const std::string& dir) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool folderExisted = fs::is_directory(dir, ec);
    fs::create_directories(dir, ec);
    if (ec) return failure("Cannot create folder", dir, ec.value());

    std::vector<std::string> paths;
    for (const File& file : files_) paths.push_back((fs::path(dir) / file.name).string());
    std::optional<std::string> failed;
    // A folder in a file's place would stop its rename half way through the
    // set: refuse before anything is written.
    for (const std::string& path : paths) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            failed = failure("Cannot create file", path, EISDIR);
            break;
        }
    }

    std::vector<TempFile> temps(files_.size());
    for (std::size_t i = 0; i < files_.size() && !failed; ++i) {
        if (const int error = temps[i].create(paths[i])) {
            failed = failure("Cannot create file", paths[i], error);
            break;
        }
        struct stat old;
        if (::stat(paths[i].c_str(), &old) == 0) ::fchmod(temps[i].descriptor(), old.st_mode & 07777);
        files_[i].write(temps[i].out());
        if (const int error = temps[i].finish()) failed = failure("Cannot write file", paths[i], error);
    }
    for (std::size_t i = 0; i < files_.size() && !failed; ++i)
        if (const int error = temps[i].moveTo(paths[i])) failed = failure("Cannot create file", paths[i], error);

    if (failed && !folderExisted) fs::remove(dir, ec);  // only when still empty
    return failed;
}

}  // namespace zova::cli
