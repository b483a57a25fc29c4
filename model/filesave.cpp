// Saving files on POSIX descriptors, so that every failure has its errno.
#include "filesave.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <streambuf>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zova {

namespace {

// A stream buffer over a descriptor that remembers the first write error.
class DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    void attach(int fd) { fd_ = fd; }
    int error() const { return error_; }
    bool flushAll() {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        if (error_ == 0 && n > 0) error_ = writeFully(fd_, buffer_.data(), n);
        return error_ == 0;
    }

protected:
    int_type overflow(int_type ch) override {
        if (!flushAll()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return flushAll() ? 0 : -1; }

private:
    int fd_ = -1;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_;
};

std::atomic<unsigned> tempCounter{0};

}  // namespace

struct TempFile::Impl {
    std::string path;
    int fd = -1;
    DescriptorBuffer buffer;
    std::ostream stream{&buffer};
};

int writeFully(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

TempFile::TempFile() : impl_(std::make_unique<Impl>()) {}

TempFile::~TempFile() {
    if (!impl_) return;
    if (impl_->fd >= 0) ::close(impl_->fd);
    if (!impl_->path.empty()) ::unlink(impl_->path.c_str());
}

TempFile::TempFile(TempFile&&) noexcept = default;

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    TempFile old(std::move(*this));
    impl_ = std::move(other.impl_);
    return *this;
}

int TempFile::create(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path t(target);
    const fs::path folder = t.parent_path().empty() ? fs::path(".") : t.parent_path();
    const auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".zova-%ld-%x", static_cast<long>(::getpid()),
                      seed ^ (tempCounter.fetch_add(1) * 0x9e3779b9u));
        const std::string candidate = (folder / ("." + t.filename().string() + suffix)).string();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            impl_->path = candidate;
            impl_->fd = fd;
            impl_->buffer.attach(fd);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

std::ostream& TempFile::out() { return impl_->stream; }

int TempFile::descriptor() const { return impl_->fd; }

const std::string& TempFile::path() const { return impl_->path; }

int TempFile::finish() {
    impl_->buffer.flushAll();
    int error = impl_->buffer.error();
    if (error == 0 && ::fsync(impl_->fd) != 0) error = errno;
    if (::close(impl_->fd) != 0 && error == 0) error = errno;
    impl_->fd = -1;
    return error;
}

int TempFile::moveTo(const std::string& target) {
    if (::rename(impl_->path.c_str(), target.c_str()) != 0) return errno;
    impl_->path.clear();
    return 0;
}

namespace {

std::string failure(const char* what, const std::string& path, int error) {
    return std::string(what) + " \"" + path + "\". " + std::strerror(error);
}

// Follows symbolic links to the name of the file they lead to (which need not
// exist). Returns 0 or errno.
int resolveLinks(std::string path, std::string& real) {
    namespace fs = std::filesystem;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            real = path;
            return 0;
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return ec.value();
        path = target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
    }
    return ELOOP;
}

// Gives the replacement the old file's owner, group and mode. Only root may
// give a file away; a member of the file's group may still keep the group.
void takeOverAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // The file becomes the saver's: as with any new file.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

// Writes over the file itself: used where no temporary can replace it. The
// whole content goes first, so the old bytes are cut only once it is there.
std::optional<std::string> writeInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes, bool exists) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (exists ? 0 : O_CREAT), 0666);
    if (fd < 0) return failure(exists ? "Cannot open file" : "Cannot create file", path, errno);
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : 0;
    if (error == 0) error = writeFully(fd, bytes.data(), bytes.size());
    if (error == 0 && S_ISREG(st.st_mode)) {
        if (::fsync(fd) != 0 || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return failure("Cannot write file", path, error);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> saveFileContent(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                           bool mustExist) {
    std::string real;
    if (const int error = resolveLinks(path, real)) return failure("Cannot open file", path, error);
    struct stat old {};
    const bool exists = ::stat(real.c_str(), &old) == 0;
    if (!exists && (mustExist || errno != ENOENT))
        return failure(mustExist ? "Cannot open file" : "Cannot create file", real, errno);
    // A file its user may not write is refused, as opening it would be, even
    // where its folder would let a new file take its place.
    if (exists && ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0)
        return failure("Cannot open file", real, errno);

    // A file with other names, or one that is not a plain file, is only ever
    // written in place: a new file would part it from its other names.
    const bool inPlaceOnly = exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1);
    if (!inPlaceOnly) {
        TempFile temp;
        if (temp.create(real) == 0) {
            if (exists) takeOverAttributes(temp.descriptor(), old);
            int error = writeFully(temp.descriptor(), bytes.data(), bytes.size());
            const int closed = temp.finish();
            if (error == 0) error = closed;
            if (error != 0) return failure("Cannot write file", real, error);
            if (temp.moveTo(real) == 0) return std::nullopt;
            // Renaming refused (a folder that keeps others' files, a file
            // mounted in place): fall back to writing in place.
        }
    }
    return writeInPlace(real, bytes, exists);
}

}  // namespace zova
