// What a configuration must be for the radio to hold it, checked before a
// write opens the port: channel frequencies within 100 - 600 MHz and on the
// channel grid, tones the tone editor takes, option values from their lists.
#pragma once

#include <string>
#include <vector>

#include "config/config_state.h"

namespace z62 {

struct RecordProblem {
    int channel = 0;        // 1..16, or 0 for an option
    int fieldText = 0;      // main-table text: the grid column's header or the option's label
    std::string value;      // as the window shows it
    int reasonText = 0;     // own_text index of the reason
    std::string reasonArgument;  // for a reason with %1
    bool warning = false;   // said, and the write goes on
};

// Every problem of the record, channels first in channel order, then the options.
// A channel outside the file's band is a warning: the radio holds it.
std::vector<RecordProblem> CheckRecordForRadio(const ConfigState& state);

bool HasRefusal(const std::vector<RecordProblem>& problems);

// "Channel 3, RX Freq. 650.00000: outside 100 - 600 MHz" in the current language.
std::string DescribeRecordProblem(const RecordProblem& problem);

// The list a user reads: a heading, then one line per problem. `warnings`
// picks the warnings, otherwise the refusals.
std::string DescribeRecordProblems(const std::vector<RecordProblem>& problems, bool warnings);

}  // namespace z62
