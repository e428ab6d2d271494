// The host's mirror of the radio's memory, 0x4000..0xBFFF, and where things
// live in it. All multi-byte values in the radio are big-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace z62 {

inline constexpr std::size_t kRadioImageSize = 32768;
inline constexpr std::uint16_t kRadioImageBase = 0x4000;
using RadioImage = std::array<std::uint8_t, kRadioImageSize>;

// Image offsets (radio address - 0x4000).
inline constexpr std::size_t kSettingsOffset = 0x0000;     // 3 blocks, bytes 0x00..0x24 used
inline constexpr std::size_t kSettingsEnd = 0x0025;
inline constexpr std::size_t kPasswordOffset = 0x0040;     // password block
inline constexpr std::size_t kCustomIdOffset = 0x0050;     // custom identity block
inline constexpr std::size_t kChannelsOffset = 0x4080;     // 16 records of 21 bytes, 21 blocks
inline constexpr std::size_t kChannelsEnd = 0x41D0;
inline constexpr std::size_t kCalibrationOffset = 0x41D0;  // 112 bytes, 7 blocks
inline constexpr std::size_t kCalibrationEnd = 0x4237;
inline constexpr std::size_t kChannelRecordSize = 21;

inline constexpr std::size_t ChannelRecordOffset(int channel) {
    return kChannelsOffset + kChannelRecordSize * static_cast<std::size_t>(channel - 1);
}

// Radio variants by their answer letter.
enum class RadioVariant : char { None = 0, B = 'B', S = 'S', C = 'C' };

}  // namespace z62
