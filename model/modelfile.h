// The "zvf" model file: N, the branch records, M, the 38-byte name/text
// records of the input fields and two check-state bytes, all little-endian.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "model.h"

namespace zova {

inline constexpr int kNameTextSize = 38;
inline constexpr int kClassNameSlot = 10, kNameSlot = 15, kTextSlot = 10;

// A failed read: the error kind's name and its own text.
struct ModelReadError {
    std::string kind;
    std::string text;
    // "HD read failure encoutered: <kind>:  <text>"
    std::string message() const;
};

// Reads a model from the stream into `model`, which the caller has cleared.
// What was read before an error stays in the model; the branch table keeps
// its invariants whatever the bytes are.
std::optional<ModelReadError> readModel(std::istream& in, Model& model);

// The bytes of a model file: 61 branch records, the non-empty field texts in
// the file's fixed order (cut to 10 characters), the two flags.
std::vector<std::uint8_t> encodeModel(const Model& model);

enum class LoadStatus { Loaded, NotFound, OpenFailed, ReadFailed };
struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    std::string message;  // the text to show; empty when loaded
};

// Open: clears the model's inputs, then reads the file (check states are
// kept unless the file sets them).
LoadResult loadModelFile(const std::string& path, Model& model);

// Writes the model to `path` without risking the old file (saveFileContent
// in filesave.h: links followed, mode, owner and group kept, in place where
// no temporary can replace it). With mustExist (Save) a missing file is an
// error, as Save never creates one. Returns the message naming the real file
// and the system's reason.
std::optional<std::string> writeModelFile(const std::string& path, const Model& model, bool mustExist);

}  // namespace zova
