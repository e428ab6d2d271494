// What a radio holds when it leaves the factory: the default settings for the
// band 400..480 MHz, no channels, no password and a default calibration.
#pragma once

#include "sim/sim_radio.h"

namespace z62 {

void LoadFactoryMemory(SimRadio& radio);

}  // namespace z62
