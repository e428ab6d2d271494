// Whole-file reads and the save through a temporary file.
#include "config/safe_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace z62 {
namespace {

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path) {
    std::random_device random;
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(random() % 1000000);
    return temp;
}

SaveResult Failure(const std::string& why) { return SaveResult{false, why}; }

}  // namespace

SaveResult SaveFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Failure(std::strerror(EISDIR));

    std::filesystem::path temp = TemporaryNameBeside(path);
    for (int attempt = 0; attempt < 5 && std::filesystem::exists(temp, ec); ++attempt) temp = TemporaryNameBeside(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Failure(std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const std::string why = std::strerror(errno);
            out.close();
            std::filesystem::remove(temp, ec);
            return Failure(why);
        }
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return Failure(std::strerror(errno));
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Failure(ec.message());
    }
    return SaveResult{true, {}};
}

std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(maxBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace z62
