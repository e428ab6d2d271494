// The defaults of a new configuration.
#pragma once

#include "config/config_state.h"

namespace z62 {

// Clears the record and the last programming date, then stores the option and
// DTMF defaults. The band, the language and the port are left alone.
void ResetConfig(ConfigState& state);

}  // namespace z62
