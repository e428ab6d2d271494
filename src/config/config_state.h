// The configuration record together with the values kept beside it: the
// current band, the band presets, the language, the port and the last
// programming date read from the radio.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/config_record.h"

namespace z62 {

// One band, in Hz; presets are kept as {max, min} pairs.
struct BandLimits {
    std::uint32_t max;
    std::uint32_t min;
    friend bool operator==(const BandLimits&, const BandLimits&) = default;
};

using BandTable = std::array<BandLimits, 6>;

// Built-in bands 1 to 6: 136-174, 400-490, 245-246, 400-480, 450-520, 470-520 MHz.
inline constexpr BandTable kDefaultBands = {{
    {174000000, 136000000},
    {490000000, 400000000},
    {246000000, 245000000},
    {480000000, 400000000},
    {520000000, 450000000},
    {520000000, 470000000},
}};
// The band the program starts with: the fourth built-in band.
inline constexpr BandLimits kStartBand = kDefaultBands[3];

// A language setting outside 0..2 follows the system's language; a new
// settings file stores this one, so the program keeps following the desktop
// until the user picks a language.
inline constexpr int kLanguageOfTheSystem = 3;

struct LastProgramDate {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
};

// A configuration that was never written to a radio has no date: its year is 0.
inline bool HasProgramDate(const LastProgramDate& date) { return date.year != 0; }

struct ConfigState {
    ConfigRecord record{};
    std::uint32_t curBandMin = kStartBand.min;
    std::uint32_t curBandMax = kStartBand.max;
    BandTable defaultBands = kDefaultBands;
    BandTable iniBands = kDefaultBands;
    int bandSelect = 4;
    int language = 1;  // 0 English, 1 Simplified, 2 Traditional, else detected
    int comPort = 1;
    bool autoSearchPort = true;
    // The first wake-up one send period after the settle time, as the program
    // once did, for a radio or cable that needs it (SlowStart=1 in the settings file).
    bool slowStart = false;
    // A write first keeps what the radio holds in a backup file, and ends by
    // reading back what it wrote (BackupBeforeWrite, VerifyAfterWrite).
    bool backupBeforeWrite = true;
    bool verifyAfterWrite = true;
    // The window's Write first reads the radio and shows what the write would change (PreviewBeforeWrite).
    bool previewBeforeWrite = true;
    // Where the backups go; empty: the user's data folder.
    std::string backupFolder;
    LastProgramDate lastWrite{};
};

}  // namespace z62
