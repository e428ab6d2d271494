// Backup files.
#include "link/radio_backups.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <tuple>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/local_time.h"
#include "config/safe_file.h"
#include "service/alignment_file.h"

namespace z62 {

// Only a leading "/dev/" is cut; every remaining '/', '\\' and ':' becomes '_', so the result
// contains no path separator.
std::string PortFileName(const std::string& port) {
    std::string name = port.rfind("/dev/", 0) == 0 ? port.substr(5) : port;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return name;
}

SavedBackup SaveBackup(const std::filesystem::path& folder, const LocalDateTime& when, const std::string& port,
                       const char* extension, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // Creates the folder with all its parents; on failure nothing is saved and the system's
    // message is returned.
    std::filesystem::create_directories(folder, ec);
    if (ec) return {false, {}, ec.message()};
    char stamp[32];
    // For four-digit years the stamp is 17 characters, well inside the 32-byte buffer; unsigned{}
    // widens the fields for %u.
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u_%02u%02u%02u", unsigned{when.year}, unsigned{when.month},
                  unsigned{when.day}, unsigned{when.hour}, unsigned{when.minute}, unsigned{when.second});
    const std::string stem = std::string(stamp) + "_" + PortFileName(port);
    // Copy 1 has no suffix and copies 2 to 999 add _N. A name that is taken moves on to the next
    // number, while any other failure stops the search. When all 999 names are taken, EEXIST's
    // text is returned.
    for (int copy = 1; copy < 1000; ++copy) {
        const std::string suffix = copy == 1 ? std::string() : "_" + std::to_string(copy);
        const std::filesystem::path file = folder / (stem + suffix + "." + extension);
        const SaveResult saved = SaveNewFile(file, bytes);
        if (saved) return {true, file, {}};
        // A failure counts as a taken name only when its error text equals strerror(EEXIST).
        if (saved.error != std::strerror(EEXIST)) return {false, {}, saved.error};
    }
    return {false, {}, std::strerror(EEXIST)};
}

namespace {

// Returns false when the range runs past the end, so the fixed-position checks in ParseBackupName
// never read outside the string.
bool AllDigits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return false;
    return std::all_of(text.begin() + from, text.begin() + from + count,
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Called only on ranges AllDigits has accepted (at most four digits), so stoi gets a plain number.
int Number(const std::string& text, std::size_t from, std::size_t count) {
    return std::stoi(text.substr(from, count));
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns an all-zero LocalDateTime when the file's time cannot be read or converted.
LocalDateTime ModificationTime(const std::filesystem::path& file) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return {};
    // file_clock time is converted to system_clock, cut to whole seconds for time_t, then broken
    // down in local time.
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm local{};
    if (!LocalTimeOf(seconds, local)) return {};
    return {static_cast<std::uint16_t>(local.tm_year + 1900), static_cast<std::uint8_t>(local.tm_mon + 1),
            static_cast<std::uint8_t>(local.tm_mday),        static_cast<std::uint8_t>(local.tm_hour),
            static_cast<std::uint8_t>(local.tm_min),         static_cast<std::uint8_t>(local.tm_sec)};
}

// Tuples compare field by field, so the order is time first, then copy number, and then file name
// as a tie-break between otherwise equal entries.
auto Order(const BackupEntry& e) {
    return std::make_tuple(e.when.year, e.when.month, e.when.day, e.when.hour, e.when.minute, e.when.second, e.copy,
                           e.file.filename().string());
}

}  // namespace

bool ParseBackupName(const std::string& stem, LocalDateTime& when, std::string& port, int& copy) {
    // YYYY-MM-DD_HHMMSS_ is 18 characters; the port takes at least one more.
    if (stem.size() < 19 || !AllDigits(stem, 0, 4) || stem[4] != '-' || !AllDigits(stem, 5, 2) || stem[7] != '-' ||
        !AllDigits(stem, 8, 2) || stem[10] != '_' || !AllDigits(stem, 11, 6) || stem[17] != '_')
        return false;
    // Reached only when the layout is right. On any false return, when, port and copy are left
    // untouched.
    const int month = Number(stem, 5, 2), day = Number(stem, 8, 2);
    const int hour = Number(stem, 11, 2), minute = Number(stem, 13, 2), second = Number(stem, 15, 2);
    // The day is checked only against 31, whatever the month; a second of 60 is accepted.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
    std::string rest = stem.substr(18);
    int number = 1;
    // underscore > 0 guarantees that rest[underscore - 1] exists. "COM2_2" gives port COM2 and
    // copy 2. "pts_3" keeps port pts_3 because 's' is not a digit. "COM2_1" keeps port COM2_1
    // because n is below 2.
    if (const std::size_t underscore = rest.rfind('_'); underscore != std::string::npos && underscore > 0) {
        const std::size_t digits = rest.size() - underscore - 1;
        if (digits >= 1 && digits <= 3 && AllDigits(rest, underscore + 1, digits) &&
            std::isdigit(static_cast<unsigned char>(rest[underscore - 1]))) {
            const int n = Number(rest, underscore + 1, digits);
            if (n >= 2) {
                number = n;
                rest.resize(underscore);
            }
        }
    }
    when = {static_cast<std::uint16_t>(Number(stem, 0, 4)), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day),                 static_cast<std::uint8_t>(hour),
            static_cast<std::uint8_t>(minute),              static_cast<std::uint8_t>(second)};
    port = rest;
    copy = number;
    return true;
}

std::vector<BackupEntry> ListBackups(const std::filesystem::path& folder) {
    std::vector<BackupEntry> entries;
    std::error_code ec;
    // A folder that cannot be opened lists nothing; an error while iterating stops the listing
    // with the entries gathered so far.
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return entries;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        // An entry whose type cannot be read is skipped. The check follows links, so a link to a
        // regular file is listed.
        if (!it->is_regular_file(typeError)) continue;
        const std::filesystem::path& file = it->path();
        // Extensions are compared in lower case, so ".KVF" and ".kvf" both count as
        // configurations.
        const std::string extension = Lower(file.extension().string());
        BackupEntry entry;
        entry.file = file;
        if (extension == "." + Lower(kConfigFileExtension)) {
            entry.kind = BackupEntry::Kind::Configuration;
            ConfigState state;
            // The state starts from its defaults before the file is loaded into it.
            ResetConfig(state);
            entry.readable = LoadConfigFile(file, state, &entry.problem);
            if (entry.readable) {
                // Channels are counted only for a readable file; an unreadable one keeps
                // channelsInUse at -1.
                entry.channelsInUse = 0;
                for (int n = 1; n <= kChannelCount; ++n)
                    if (CheckChannelUsed(state.record, n)) ++entry.channelsInUse;
            }
        } else if (extension == "." + Lower(kAlignmentFileExtension)) {
            entry.kind = BackupEntry::Kind::Alignment;
            // The alignment is loaded only to decide readable and problem; its contents are
            // discarded.
            AlignmentRecord record{};
            entry.readable = LoadAlignmentFile(file, record, &entry.problem);
        } else {
            continue;
        }
        entry.namedByProgram = ParseBackupName(file.stem().string(), entry.when, entry.port, entry.copy);
        // A file not named by this program is dated by its modification time, with port cleared
        // and copy set to 1.
        if (!entry.namedByProgram) {
            entry.when = ModificationTime(file);
            entry.port.clear();
            entry.copy = 1;
        }
        entries.push_back(std::move(entry));
    }
    // Descending order: newest first, and within one second the higher copy comes first. Files
    // dated by modification time are mixed in by that time.
    std::sort(entries.begin(), entries.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return Order(a) > Order(b); });
    return entries;
}

}  // namespace z62
