// Reading and writing the model file.
#include "modelfile.h"

#include "filesave.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace zova {

namespace {

const char* const kStreamReadError = "Stream read error";

// Reads the file's fixed-size little-endian values; every call reports false on a short read, and
// int32 and float64 then leave their result untouched.
class Reader {
public:
    explicit Reader(std::istream& in) : in_(in) {}
    bool bytes(void* dst, std::size_t n) {
        in_.read(static_cast<char*>(dst), static_cast<std::streamsize>(n));
        // The count actually read decides, not the stream state, so a read cut short by end of
        // file counts as a failure.
        return static_cast<std::size_t>(in_.gcount()) == n;
    }
    bool int32(std::int32_t& v) {
        std::uint8_t b[4];
        if (!bytes(b, 4)) return false;
        // Byte 0 is the least significant: the bytes 01 00 00 00 give 1, and FF FF FF FF gives -1.
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
    bool float64(double& v) {
        std::uint8_t b[8];
        if (!bytes(b, 8)) return false;
        std::uint64_t bits = 0;
        // Walks from byte 7 down so that byte 7 ends in the top bits; the bits are then copied
        // unchanged into the double.
        for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
        std::memcpy(&v, &bits, 8);
        return true;
    }

private:
    std::istream& in_;
};

void putInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void putFloat64(std::vector<std::uint8_t>& out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Always adds slot + 1 bytes: a length byte, at most slot bytes of text, then zeros;
// "abcdefghijkl" in a 10-byte slot is stored as 10 and "abcdefghij".
void putShortString(std::vector<std::uint8_t>& out, std::string_view s, std::size_t slot) {
    if (s.size() > slot) s = s.substr(0, slot);
    out.push_back(static_cast<std::uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    out.insert(out.end(), slot - s.size(), 0);
}

ModelReadError readError(std::string text) { return {"EReadError", std::move(text)}; }

// A length-prefixed string out of a fixed slot of a 38-byte record.
std::optional<std::string_view> slotString(const std::uint8_t* rec, int offset, int slot) {
    // A length byte larger than its slot makes the record invalid instead of being read past the
    // slot.
    const int len = rec[offset];
    if (len > slot) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(rec + offset + 1), len);
}

std::string systemErrorText() { return std::strerror(errno); }

// Reads n branch records into the table. Whatever happens, the table keeps its
// invariants afterwards: at most 50 branches and zeros from the marker on.
std::optional<ModelReadError> readBranches(Reader& r, int n, BranchArray& branches) {
    std::optional<ModelReadError> err;
    // Stops at the first error; a record with a short or non-finite field is not stored, while the
    // records before it stay.
    for (int i = 0; i < n && !err; ++i) {
        TBranchRecord rec;
        for (int f = 0; f < TBranchRecord::kFieldCount && !err; ++f) {
            if (!r.float64(rec.field(f))) err = readError(kStreamReadError);
            else if (!std::isfinite(rec.field(f)))
                err = readError("Invalid number in branch record " + std::to_string(i + 1));
        }
        if (!err) branches.records[i] = rec;
    }
    const int count = branches.count();
    // Too many branches clears the whole table instead of trimming it, and any earlier error is
    // kept as the one reported.
    if (count > kMaxBranches) {
        branches.clear();
        if (!err) err = readError("More than " + std::to_string(kMaxBranches) + " branches in the file");
        return err;
    }
    // Resets every slot from count on, which also drops records stored beyond it, even after an
    // error stopped the loop.
    for (int i = count; i < kBranchSlots; ++i) branches.records[i] = TBranchRecord{};
    return err;
}

}  // namespace

std::string ModelReadError::message() const { return "HD read failure encoutered: " + kind + ":  " + text; }

std::optional<ModelReadError> readModel(std::istream& in, Model& model) {
    Reader r(in);
    std::int32_t n = 0;
    if (!r.int32(n)) return readError(kStreamReadError);
    // A count above kBranchSlots is refused before any record is read, so no more than
    // kBranchSlots records are ever read.
    if (n < 0 || n > kBranchSlots) return readError("Invalid number of branch records: " + std::to_string(n));
    if (auto err = readBranches(r, n, model.branches)) return err;

    std::int32_t m = 0;
    if (!r.int32(m)) return readError(kStreamReadError);
    // A large count needs no upper bound: records are read one by one, and a stream that ends
    // first gives a read error.
    if (m < 0) return readError("Invalid number of field records: " + std::to_string(m));
    for (std::int32_t i = 0; i < m; ++i) {
        std::uint8_t rec[kNameTextSize];
        if (!r.bytes(rec, sizeof rec)) return readError(kStreamReadError);
        // The slots start at 0, 11 and 27: each is a length byte plus 10, 15 and 10 bytes, 38 in
        // all.
        auto cls = slotString(rec, 0, kClassNameSlot);
        auto name = slotString(rec, 1 + kClassNameSlot, kNameSlot);
        auto text = slotString(rec, 2 + kClassNameSlot + kNameSlot, kTextSlot);
        if (!cls || !name || !text) return readError("Invalid text length in field record " + std::to_string(i + 1));
        // The class slot is only checked, never used; setText ignores names the model does not
        // catalogue, so such records are skipped.
        model.setText(*name, *text);
    }
    std::uint8_t flags[2];
    // Each flag is stored before the next byte is tried, so a file ending after the first byte
    // keeps applyBoundaryB and still reports an error.
    if (!r.bytes(flags, 1)) return readError(kStreamReadError);
    model.applyBoundaryB = flags[0] != 0;
    if (!r.bytes(flags + 1, 1)) return readError(kStreamReadError);
    model.includeN2K2P1 = flags[1] != 0;
    return std::nullopt;
}

std::vector<std::uint8_t> encodeModel(const Model& model) {
    std::vector<std::uint8_t> out;
    out.reserve(4 + 64 * kBranchSlots + 4 + kNameTextSize * kFieldCount + 2);
    // The count written is always kBranchSlots, whatever the table holds, and every slot follows,
    // unused ones included.
    putInt32(out, kBranchSlots);
    for (const TBranchRecord& rec : model.branches.records)
        for (int f = 0; f < TBranchRecord::kFieldCount; ++f) putFloat64(out, rec.field(f));
    const std::size_t countAt = out.size();
    // The field count is known only after the loop, so a zero goes here and is patched at countAt
    // in putInt32's byte order.
    putInt32(out, 0);
    std::int32_t m = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        const std::string& text = model.texts[i];
        // Empty texts are left out; reading the file back leaves those fields as the cleared model
        // has them.
        if (text.empty()) continue;
        putShortString(out, className(kFields[i].kind), kClassNameSlot);
        putShortString(out, kFields[i].name, kNameSlot);
        putShortString(out, text, kTextSlot);
        ++m;
    }
    for (int i = 0; i < 4; ++i) out[countAt + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(m) >> (8 * i));
    out.push_back(model.applyBoundaryB ? 1 : 0);
    out.push_back(model.includeN2K2P1 ? 1 : 0);
    return out;
}

LoadResult loadModelFile(const std::string& path, Model& model) {
    // Clearing comes first, so a missing or unreadable file leaves empty inputs, not the previous
    // model's.
    model.clearInputs();
    std::error_code ec;
    // Failures of the check itself go into ec, so a folder, a missing path and one that cannot be
    // examined all report NotFound.
    if (!std::filesystem::is_regular_file(path, ec)) return {LoadStatus::NotFound, "File does not exist."};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {LoadStatus::OpenFailed, "Cannot open file \"" + path + "\". " + systemErrorText()};
    // A read failure keeps whatever was read before it in the model.
    if (auto err = readModel(in, model)) return {LoadStatus::ReadFailed, err->message()};
    return {};
}

std::optional<std::string> writeModelFile(const std::string& path, const Model& model, bool mustExist) {
    return saveFileContent(path, encodeModel(model), mustExist);
}

}  // namespace zova
