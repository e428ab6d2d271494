// The radio's 16-byte password block: length, key bytes, scrambled characters,
// random filler and a checksum.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace z62 {

using PasswordBlock = std::array<std::uint8_t, 16>;
inline constexpr std::size_t kMaxPasswordLength = 12;

// Builds the block for `password` (at most 12 characters; more are cut off).
// The key and filler bytes come from `randomByte`, by default a proper random source.
PasswordBlock PasswordBlockEncode(std::string_view password);
PasswordBlock PasswordBlockEncode(std::string_view password, const std::function<std::uint8_t()>& randomByte);

// Whether `typedPassword` opens a radio holding `block`. A radio without a
// password (length 0 or 0xFF) and a damaged block (length above 12 or a wrong
// checksum) let everyone in; only a sound block with another password refuses.
bool PasswordBlockCheck(const PasswordBlock& block, std::string_view typedPassword);

// The characters of a zero-terminated text field, at most `size` of them.
std::string_view FieldText(const char* field, std::size_t size);

}  // namespace z62
