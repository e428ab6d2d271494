// Backup files.
#include "link/radio_backups.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "config/safe_file.h"

namespace z62 {

std::string PortFileName(const std::string& port) {
    std::string name = port.rfind("/dev/", 0) == 0 ? port.substr(5) : port;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return name;
}

SavedBackup SaveBackup(const std::filesystem::path& folder, const LocalDateTime& when, const std::string& port,
                       const char* extension, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {false, {}, ec.message()};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u_%02u%02u%02u", unsigned{when.year}, unsigned{when.month},
                  unsigned{when.day}, unsigned{when.hour}, unsigned{when.minute}, unsigned{when.second});
    const std::string stem = std::string(stamp) + "_" + PortFileName(port);
    for (int copy = 1; copy < 1000; ++copy) {
        const std::string suffix = copy == 1 ? std::string() : "_" + std::to_string(copy);
        const std::filesystem::path file = folder / (stem + suffix + "." + extension);
        const SaveResult saved = SaveNewFile(file, bytes);
        if (saved) return {true, file, {}};
        if (saved.error != std::strerror(EEXIST)) return {false, {}, saved.error};
    }
    return {false, {}, std::strerror(EEXIST)};
}

}  // namespace z62
