// Which part of the configuration a byte of the radio's memory belongs to: a
// channel record, one of the options or other settings of the settings block,
// the password block, the identity block or the calibration. A read-back that
// finds a byte the radio did not store says it by this name.
#pragma once

#include <cstdint>
#include <string>

#include "config/texts.h"

namespace z62 {

enum class MemoryPart {
    Channel,          // a channel record; `channel` says which
    Option,           // one of the options page's lists or check boxes; `caption` is its label (main table)
    ProgrammingDate,
    ScanList,
    SideKeys,
    Alarm,            // the alarm code and the distance alarm
    Band,
    OtherSettings,    // a byte of the settings block that no option shows
    Password,
    CustomId,
    Calibration,
    Unknown,
};

struct MemoryPlace {
    MemoryPart part = MemoryPart::Unknown;
    int channel = 0;   // 1..16 for a channel record
    int caption = -1;  // the main-table text of an option's label
    bool operator==(const MemoryPlace&) const = default;
};

// The part of the configuration that the radio address `address` (0x4000..0xBFFF) holds.
MemoryPlace PlaceOfAddress(std::uint16_t address);

// The place in words for a message: "channel 7", "the option TOT(S)", "the band".
std::string PlaceText(const MemoryPlace& place, const TextTable& mainTexts, const TextTable& ownTexts);

}  // namespace z62
