// The state a channel-list fuzz target starts from: the defaults with the
// channels of a small list, so that a refused input has something to keep,
// and the check of what a filled channel holds beyond the list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/channel_csv.h"
#include "config/config_defaults.h"
#include "fuzz_check.h"

namespace z62::fuzz {

inline ConfigState ImportedState(std::string_view list) {
    ConfigState state;
    ResetConfig(state);
    FUZZ_REQUIRE(ImportChannelsCsv(list, {}, state).ok, "the base list imports");
    return state;
}

// What a channel holds that no column of the list carries and that a new
// channel starts without. The base marks every row with it, in use or not, so
// that a channel that keeps some of it and drops the rest is seen.
struct Unlisted {
    std::uint8_t busyInhibit, compander, dtmf, scrambler, spare;
    bool operator==(const Unlisted&) const = default;
};
constexpr Unlisted kNewChannel{0, 0, 0, 0, 0};

inline Unlisted UnlistedOf(const ChInfor& row) {
    return {static_cast<std::uint8_t>(row.chFlags1 & kFlags1BusyInhibitMask),
            static_cast<std::uint8_t>(row.chFlags2 & kFlags2Compander),
            static_cast<std::uint8_t>(row.chFlags2 & kFlags2Dtmf), row.scrambler, row.flagsSpare};
}

ConfigState Marked(ConfigState state) {
    for (int n = 1; n <= 16; ++n) {
        ChInfor& row = state.record.chInfor[n];
        row.chFlags1 = static_cast<std::uint8_t>(row.chFlags1 | kFlags1BusyInhibitCarrier);
        row.chFlags2 = static_cast<std::uint8_t>(row.chFlags2 | kFlags2Compander | kFlags2Dtmf);
        row.scrambler = static_cast<std::uint8_t>(1 + n % 8);
        row.flagsSpare = 0x5A;
    }
    return state;
}

// Where the rows can stand: anywhere, never on their own Location, or each on its own.
enum class Placing { Any, AwayFromOwnLocation, OnOwnLocation };

// A channel the rows filled holds either all of what its base channel held
// beyond the list (only back on its own Location, over a channel in use) or a
// new channel's.
inline void CheckUnlisted(const ConfigState& state, const ConfigState& base, const std::vector<int>& filled,
                   Placing placing) {
    for (int n : filled) {
        const Unlisted now = UnlistedOf(state.record.chInfor[n]);
        const bool baseUsed = CheckChannelUsed(base.record, n);
        const bool kept = now == UnlistedOf(base.record.chInfor[n]);
        FUZZ_REQUIRE(now == kNewChannel || (kept && baseUsed && placing != Placing::AwayFromOwnLocation),
                     "a channel placed away from its own Location, or over one out of use, starts as a new channel");
        if (placing == Placing::OnOwnLocation && baseUsed)
            FUZZ_REQUIRE(kept, "a row back on its own Location keeps what the list does not carry");
    }
}

}  // namespace z62::fuzz
