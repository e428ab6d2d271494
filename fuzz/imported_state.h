// The state a channel-list fuzz target starts from: the defaults with the
// channels of a small list, so that a refused input has something to keep.
#pragma once

#include <string_view>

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

}  // namespace z62::fuzz
