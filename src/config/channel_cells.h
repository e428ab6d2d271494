// What the channel grid shows: the header of each column and the text of each
// cell of a channel, in the current language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_record.h"
#include "config/texts.h"

namespace z62 {

inline constexpr int kChannelColumnCount = 13;  // column 0 is the channel number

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
    ColumnName = 12,  // kept in the file only: the radio has no place for a name
};

// The columns of what the radio keeps run from ColumnRxFreq up to this one.
inline constexpr int kRadioColumnEnd = ColumnName;

// How many bytes a name takes in the file at most: GBK, so as many letters
// and digits, or half as many Chinese characters.
inline constexpr std::size_t kChannelNameBytes = sizeof(ChInfor::name);

// The main-table text index of a column's header.
int ChannelHeaderText(int column);

// The text of a cell of channel n (1..16): "01".."16" in column 0; empty
// cells for a channel that is not in use. The Name cell shows the file's name.
std::string ChannelCellText(const ConfigRecord& record, int n, int column, const TextTable& texts);

// The channel's name, which only the file keeps, as UTF-8.
std::string ChannelNameText(const ChInfor& row);

// Scrambler entries: "OFF", then "scramble 1" .. "scramble 8".
std::string ScramblerText(int number, const TextTable& texts);

// What a text typed into a frequency or tone cell holds, or why the channel
// cannot take it. A value is taken as typed or refused, never moved onto
// another one: the same rules as for a pasted row.
struct TypedCell {
    bool ok = false;
    bool readable = true;           // false: the text does not read as a number at all
    std::uint32_t hz = 0;           // frequency cells; 0 for an empty text
    std::uint8_t toneType = 0;      // tone cells
    std::uint16_t toneValue = 0;
    std::string nameGbk;            // the Name cell: the name as the file keeps it
    int reasonText = -1;            // own_text index of the reason when refused
    std::vector<std::string> reasonArguments;
};

// A frequency typed into the RX or TX cell: within the band [bandMin, bandMax]
// and the radio's range, and on the 5 kHz or 6.25 kHz channel grid. An empty
// text is 0 (it deletes the channel in the RX cell, and makes it receive only
// in the TX cell, where a typed 0 does the same).
TypedCell CheckTypedFrequency(std::string_view text, int column, std::uint32_t bandMin, std::uint32_t bandMax);

// A tone typed into a tone cell: empty or "Off", a CTCSS tone the tone editor
// reads (60.0 - 260.0 Hz, one decimal; a further decimal must be 0), or a DCS
// code "D" + three octal digits + "N" or "I". Non-standard tones are taken.
TypedCell CheckTypedTone(std::string_view text);

// A name typed into the Name cell: the file keeps it in GBK in at most
// kChannelNameBytes bytes. A name that does not fit, or holds a character GBK
// has no code for (or a control character), is refused as typed, never cut or
// changed. An empty text clears the name.
TypedCell CheckTypedName(std::string_view text);

// Why a typed cell is refused, in the current language.
std::string TypedCellReason(const TypedCell& cell);

}  // namespace z62
