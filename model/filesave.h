// Saving files without losing the old one: content is written under a
// temporary name beside its final place and renamed there only when complete,
// so a failed write never leaves a half-written file where a good one was.
// Every failure keeps the system's reason (errno).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zova {

// A new file beside a target, removed again unless moved into its place.
class TempFile {
public:
    TempFile();
    ~TempFile();  // removes the temporary unless it was moved into place
    TempFile(TempFile&&) noexcept;
    TempFile& operator=(TempFile&&) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates a new, empty, hidden file in the folder of `target`, with the
    // permissions a new file gets (0666 less the umask). Returns 0 or errno.
    int create(const std::string& target);

    // Buffered output; the first failed write is kept and later ones dropped.
    std::ostream& out();
    int descriptor() const;

    // Flushes, syncs to disk and closes: 0 or the first errno met since create.
    int finish();

    // Renames the finished file to `target` (replacing it): 0 or errno.
    int moveTo(const std::string& target);

    const std::string& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes all `size` bytes, retrying short and interrupted writes: 0 or errno.
int writeFully(int fd, const void* data, std::size_t size);

// Replaces the content of the file `path` by `bytes`, following symbolic
// links to the file they name; a file its user may not write is refused.
// The new file takes the old one's mode, owner and group (owner and group as
// far as the system allows). Where no temporary can be put beside it, or
// where the file has further names (hard links), it is written in place
// instead: all of the content, flushed, then cut to its new length. With
// mustExist a missing file is an error. Returns the message for the user,
// naming the real file and the system's reason.
std::optional<std::string> saveFileContent(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                           bool mustExist);

}  // namespace zova
