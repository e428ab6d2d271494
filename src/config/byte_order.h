// Explicit byte order for values that mirror bytes in a file or in the radio:
// little-endian fields of the records, big-endian words of the radio's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace z62 {

// An unsigned integer stored as little-endian bytes; alignment 1, so records
// built from it have no gaps. Reads and writes like the integer itself.
template <typename T>
class LittleEndian {
    static_assert(std::is_unsigned_v<T>);

public:
    LittleEndian() = default;
    LittleEndian(T value) { *this = value; }  // NOLINT: reads like the integer

    operator T() const {  // NOLINT: reads like the integer
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(bytes_[i]) << (8 * i));
        return value;
    }
    LittleEndian& operator=(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes_[i] = static_cast<std::uint8_t>(value >> (8 * i));
        return *this;
    }

private:
    std::uint8_t bytes_[sizeof(T)] = {};
};

using LeU16 = LittleEndian<std::uint16_t>;
using LeU32 = LittleEndian<std::uint32_t>;
static_assert(sizeof(LeU16) == 2 && alignof(LeU16) == 1);
static_assert(sizeof(LeU32) == 4 && alignof(LeU32) == 1);

inline std::uint16_t ReadBigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
inline std::uint32_t ReadBigEndian24(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}
inline std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | ReadBigEndian24(p + 1);
}
inline void WriteBigEndian16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
inline void WriteBigEndian24(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 16);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v);
}
inline void WriteBigEndian32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    WriteBigEndian24(p + 1, v);
}

}  // namespace z62
