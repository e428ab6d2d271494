// What the channel grid shows: the header of each column and the text of each
// cell of a channel, in the current language.
#pragma once

#include <string>

#include "config/config_record.h"
#include "config/texts.h"

namespace z62 {

inline constexpr int kChannelColumnCount = 12;  // column 0 is the channel number

enum ChannelColumn : int {
    ColumnNumber = 0,
    ColumnRxFreq = 1,
    ColumnTxFreq = 2,
    ColumnRxTone = 3,
    ColumnTxTone = 4,
    ColumnPower = 5,
    ColumnBandwidth = 6,
    ColumnBusyInhibit = 7,
    ColumnScanAdd = 8,
    ColumnDcsEncrypt = 9,
    ColumnCompander = 10,
    ColumnScrambler = 11,
};

// The main-table text index of a column's header.
int ChannelHeaderText(int column);

// The text of a cell of channel n (1..16): "01".."16" in column 0; empty
// cells for a channel that is not in use.
std::string ChannelCellText(const ConfigRecord& record, int n, int column, const TextTable& texts);

// Scrambler entries: "OFF", then "scramble 1" .. "scramble 8".
std::string ScramblerText(int number, const TextTable& texts);

}  // namespace z62
