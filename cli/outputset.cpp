// Writing the runner's files: all to temporaries first; then the earlier
// files set aside under temporary names, the new ones renamed into place, and
// the earlier ones removed only once the last rename has succeeded.
#include "outputset.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/filesave.h"

namespace zova::cli {

namespace {

namespace fs = std::filesystem;

std::string failure(const char* what, const std::string& path, int error) {
    return std::string(what) + " \"" + path + "\". " + std::strerror(error);
}

// The folders a run makes for its set, removed again (deepest first, and
// only while empty) when the set is not put in place.
class MadeFolders {
public:
    // Creates `dir` and its missing parents: 0 or errno.
    int create(const std::string& dir) {
        for (fs::path p(dir); !p.empty(); p = p.parent_path()) {
            std::error_code ec;
            if (fs::exists(fs::symlink_status(p, ec)) || p == p.parent_path()) break;
            made_.push_back(p);
        }
        std::error_code ec;
        fs::create_directories(dir, ec);
        return ec.value();
    }
    void removeAll() {
        for (const fs::path& p : made_) ::rmdir(p.c_str());
        made_.clear();
    }

private:
    std::vector<fs::path> made_;  // deepest first
};

// Whether the entry `path` of `folder` may be renamed away by this process,
// as far as the folder's rules tell beforehand: 0 or the errno the rename
// would give. In a folder that keeps others' files (the sticky bit, as /tmp)
// only the owner of the file or of the folder may take a file away.
int renameRefusal(const struct stat& folder, const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    const uid_t me = ::geteuid();
    if ((folder.st_mode & S_ISVTX) && me != 0 && st.st_uid != me && folder.st_uid != me) return EPERM;
    return 0;
}

std::atomic<unsigned> asideCounter{0};

// An earlier file of the folder, kept under a temporary name beside its own
// until the new set stands.
struct Aside {
    std::string path;   // its own name
    std::string saved;  // the temporary name
};

// Renames the file at `path` to a new hidden name beside it: 0 or errno.
int setAside(const std::string& path, Aside& aside) {
    const fs::path p(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".zova-old-%ld-%u", static_cast<long>(::getpid()),
                      asideCounter.fetch_add(1));
        const std::string saved = (p.parent_path() / ("." + p.filename().string() + suffix)).string();
        // The name is taken first, so that the rename replaces nothing but it.
        const int fd = ::open(saved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        ::close(fd);
        if (::rename(path.c_str(), saved.c_str()) != 0) {
            const int error = errno;
            ::unlink(saved.c_str());
            return error;
        }
        aside = {path, saved};
        return 0;
    }
    return EEXIST;
}

}  // namespace

void OutputSet::add(std::string name, std::string content) {
    files_.push_back({std::move(name), [content = std::move(content)](std::ostream& out) {
                          out.write(content.data(), static_cast<std::streamsize>(content.size()));
                      }});
}

void OutputSet::add(std::string name, Writer writer) { files_.push_back({std::move(name), std::move(writer)}); }

void OutputSet::supersedes(std::vector<std::string> names) { superseded_ = std::move(names); }

std::optional<std::string> OutputSet::writeAll(const std::string& dir) const {
    MadeFolders made;
    if (const int error = made.create(dir)) {
        made.removeAll();
        return failure("Cannot create folder", dir, error);
    }
    const std::optional<std::string> failed = putInPlace(dir);
    // Its temporaries are gone by now: the folders it needed are empty again.
    if (failed) made.removeAll();
    return failed;
}

std::optional<std::string> OutputSet::putInPlace(const std::string& dir) const {
    std::vector<std::string> paths;
    for (const File& file : files_) paths.push_back((fs::path(dir) / file.name).string());
    // A folder in a file's place would stop its rename half way through the
    // set: refuse before anything is written.
    for (const std::string& path : paths) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return failure("Cannot create file", path, EISDIR);
    }
    // The earlier run's files that this set does not write.
    std::vector<std::string> leftovers;
    for (const std::string& name : superseded_) {
        if (std::any_of(files_.begin(), files_.end(), [&](const File& f) { return f.name == name; })) continue;
        const std::string path = (fs::path(dir) / name).string();
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        leftovers.push_back(path);
    }

    std::vector<TempFile> temps(files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (const int error = temps[i].create(paths[i])) return failure("Cannot create file", paths[i], error);
        struct stat old;
        if (::stat(paths[i].c_str(), &old) == 0) ::fchmod(temps[i].descriptor(), old.st_mode & 07777);
        files_[i].write(temps[i].out());
        if (const int error = temps[i].finish()) return failure("Cannot write file", paths[i], error);
    }

    // Every earlier file must go before any is replaced: find out first
    // whether the folder lets each be taken away.
    struct stat folder;
    if (::stat(dir.c_str(), &folder) != 0) return failure("Cannot create folder", dir, errno);
    for (const std::string& path : paths)
        if (const int error = renameRefusal(folder, path)) return failure("Cannot create file", path, error);
    for (const std::string& path : leftovers)
        if (const int error = renameRefusal(folder, path)) return failure("Cannot remove file", path, error);

    // The earlier files set aside, the new ones put in; on any refusal the
    // new ones go and the earlier ones come back.
    std::vector<Aside> aside;
    std::vector<std::string> placed;  // new files that had no earlier one
    auto putBack = [&](std::string text) {
        for (const std::string& path : placed) ::unlink(path.c_str());
        for (const Aside& a : aside)
            if (::rename(a.saved.c_str(), a.path.c_str()) != 0)
                text += " The earlier \"" + a.path + "\" is kept as \"" + a.saved + "\".";
        return text;
    };
    std::vector<bool> hadOld(paths.size(), false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        struct stat st;
        if (::lstat(paths[i].c_str(), &st) != 0) continue;
        hadOld[i] = true;
        Aside a;
        if (const int error = setAside(paths[i], a)) return putBack(failure("Cannot create file", paths[i], error));
        aside.push_back(a);
    }
    for (const std::string& path : leftovers) {
        Aside a;
        if (const int error = setAside(path, a)) return putBack(failure("Cannot remove file", path, error));
        aside.push_back(a);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (const int error = temps[i].moveTo(paths[i])) return putBack(failure("Cannot create file", paths[i], error));
        if (!hadOld[i]) placed.push_back(paths[i]);
    }
    for (const Aside& a : aside) ::unlink(a.saved.c_str());
    return std::nullopt;
}

}  // namespace zova::cli
