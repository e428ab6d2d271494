// Reading and writing whole files. A save goes to a temporary file in the same
// folder and replaces the old file only when every byte is written, so a failed
// save never destroys the old copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace z62 {

struct SaveResult {
    bool ok = false;
    std::string error;  // why the save failed; empty on success
    explicit operator bool() const { return ok; }
};

SaveResult SaveFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reads at most `maxBytes` from the start of the file; nothing when it cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace z62
