// Password blocks.
#include "config/password_block.h"

#include <random>

namespace z62 {
namespace {

// The sum of the first 15 bytes modulo 256; it goes in byte 15, and a block whose last byte
// differs is taken as damaged.
std::uint8_t Checksum(const PasswordBlock& block) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 15; ++i) sum += block[i];
    return static_cast<std::uint8_t>(sum);
}

// Adds the key, inverts the bits and XORs with the key again, all in 8 bits, so 255 + 1 wraps to
// 0.
std::uint8_t Scramble(std::uint8_t c, std::uint8_t key) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(~static_cast<std::uint8_t>(c + key)) ^ key);
}

}  // namespace

PasswordBlock PasswordBlockEncode(std::string_view password) {
    // One generator per thread, seeded once from random_device, so threads never share its state.
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> byte(0, 255);
    return PasswordBlockEncode(password, [&] { return static_cast<std::uint8_t>(byte(generator)); });
}

PasswordBlock PasswordBlockEncode(std::string_view password, const std::function<std::uint8_t()>& randomByte) {
    if (password.size() > kMaxPasswordLength) password = password.substr(0, kMaxPasswordLength);
    PasswordBlock block{};
    // Every byte starts random; the bytes after the last character stay as filler.
    for (auto& b : block) b = randomByte();
    const std::uint8_t a = block[0];
    const std::uint8_t b = block[1];
    block[0] = static_cast<std::uint8_t>(password.size());
    block[1] = a;
    block[2] = Scramble(b, a);  // NOT(a + b) XOR a
    // At most 12 characters, so they fill bytes 3 to 14 and never reach the checksum.
    for (std::size_t i = 0; i < password.size(); ++i) block[3 + i] = Scramble(static_cast<std::uint8_t>(password[i]), b);
    block[15] = Checksum(block);
    return block;
}

bool PasswordBlockCheck(const PasswordBlock& block, std::string_view typedPassword) {
    const std::uint8_t length = block[0];
    if (length == 0x00 || length == 0xFF) return true;
    if (length > kMaxPasswordLength || block[15] != Checksum(block)) return true;  // not a password block
    if (typedPassword.size() != length) return false;
    const std::uint8_t a = block[1];
    // Undoes the scramble of block[2]: XOR with a, invert, subtract a, and b comes back.
    const auto b = static_cast<std::uint8_t>(static_cast<std::uint8_t>(~(block[2] ^ a)) - a);
    for (std::size_t i = 0; i < length; ++i)
        if (Scramble(static_cast<std::uint8_t>(typedPassword[i]), b) != block[3 + i]) return false;
    return true;
}

std::string_view FieldText(const char* field, std::size_t size) {
    std::size_t length = 0;
    while (length < size && field[length] != '\0') ++length;
    return {field, length};
}

}  // namespace z62
