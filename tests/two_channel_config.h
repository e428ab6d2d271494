// The small configuration the z62ctl tests write and compare: channels 1 and 5
// on the 12.5 kHz steps above 446.00625 MHz, a squelch of 7.
#pragma once

#include "config/config_defaults.h"

namespace z62::testing {

inline ConfigState TwoChannelConfig() {
    ConfigState state;
    ResetConfig(state);
    for (int n : {1, 5}) {
        state.record.chInfor[n].rxFreq = 446006250u + 12500u * static_cast<unsigned>(n);
        StringGridAutoFullRow(state.record, n);
        SetChannelUsed(state.record, n, true);
    }
    state.record.sql = 7;
    return state;
}

}  // namespace z62::testing
