// A radio that has been in use for a while: ten channels in its band that show
// what the grid can show, a few options changed, a programming date and a
// calibration of its own. The simulated radio holds it on request, so that a
// first Read shows the program at work.
#pragma once

#include "config/config_state.h"
#include "service/alignment_record.h"
#include "sim/sim_radio.h"

namespace z62 {

// What the demo radio holds, as the program sees it after a Read (variant S
// keeps the scrambler; the radio keeps no channel names, those live in files).
ConfigState DemoConfiguration();
AlignmentRecord DemoAlignment();
inline constexpr LastProgramDate kDemoProgramDate = {2026, 11, 28, 16, 42};

void LoadDemoMemory(SimRadio& radio);

}  // namespace z62
