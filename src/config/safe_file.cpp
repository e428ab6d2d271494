// Whole-file reads and the save through a temporary file.
#include "config/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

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

// Writes every byte, then makes sure they are on the disk before the file is used.
std::string WriteAndSync(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

SaveResult SaveFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // Through a link the file it names is replaced; the link stays a link.
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, ec)) target = std::filesystem::weakly_canonical(path, ec);
    if (ec) target = path;
    if (std::filesystem::is_directory(target, ec)) return Failure(std::strerror(EISDIR));

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temp = TemporaryNameBeside(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Failure(std::strerror(errno));
    }
    if (fd < 0) return Failure(std::strerror(EEXIST));

    std::string why = WriteAndSync(fd, bytes);
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (!why.empty()) {
        std::filesystem::remove(temp, ec);
        return Failure(why);
    }
    // The new file keeps who may read and write the old one.
    const auto old = std::filesystem::status(target, ec);
    if (!ec && std::filesystem::exists(old)) std::filesystem::permissions(temp, old.permissions(), ec);
    std::filesystem::rename(temp, target, ec);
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
