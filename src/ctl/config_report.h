// The text z62ctl shows of a configuration: the band, the channel table with
// the grid's columns and texts, and the ten options of the options page.
#pragma once

#include <string>

#include "config/config_state.h"
#include "config/texts.h"

namespace z62 {

std::string ConfigReport(const ConfigState& state, const TextTable& texts);

// Columns a text takes on a terminal: CJK characters take two.
std::size_t DisplayWidth(const std::string& utf8);

}  // namespace z62
