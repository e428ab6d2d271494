// The texts of the channel grid.
#include "config/channel_cells.h"

#include <cstdio>

#include "config/freq_codec.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

constexpr int kHeaderTexts[kChannelColumnCount] = {15, 16, 17, 18, 19, 20, 21, 23, 22, 270, 69, 271};
constexpr int kTextHigh = 26, kTextLow = 27, kTextWide = 28, kTextNarrow = 29, kTextAdd = 30, kTextDel = 31;
constexpr int kTextBusyOff = 32, kTextBusyCarrier = 33, kTextOn = 201, kTextOff = 202, kTextScramble = 271;

std::string OnOff(bool on, const TextTable& texts) { return GetText(texts, on ? kTextOn : kTextOff); }

}  // namespace

int ChannelHeaderText(int column) {
    return column >= 0 && column < kChannelColumnCount ? kHeaderTexts[column] : -1;
}

std::string ScramblerText(int number, const TextTable& texts) {
    if (number == 0) return GetText(texts, kTextOff);
    return GetText(texts, kTextScramble) + " " + std::to_string(number);
}

std::string ChannelCellText(const ConfigRecord& record, int n, int column, const TextTable& texts) {
    if (column == ColumnNumber) {
        char number[4];
        std::snprintf(number, sizeof number, "%02d", n);
        return number;
    }
    if (!CheckChannelUsed(record, n)) return {};
    const ChInfor& row = record.chInfor[n];
    switch (column) {
        case ColumnRxFreq: return HzToFreqText(row.rxFreq);
        case ColumnTxFreq: return HzToFreqText(row.txFreq);
        case ColumnRxTone: return ToneToText(row.rxTone, row.rxToneType);
        case ColumnTxTone: return ToneToText(row.txTone, row.txToneType);
        case ColumnPower: return GetText(texts, row.chFlags2 & kFlags2HighPower ? kTextHigh : kTextLow);
        case ColumnBandwidth: return GetText(texts, row.chFlags2 & kFlags2Wide ? kTextWide : kTextNarrow);
        case ColumnBusyInhibit:
            return GetText(texts, row.chFlags1 & kFlags1BusyInhibitMask ? kTextBusyCarrier : kTextBusyOff);
        case ColumnScanAdd: return GetText(texts, row.chFlags2 & kFlags2ScanAdd ? kTextAdd : kTextDel);
        case ColumnDcsEncrypt: return OnOff(row.chFlags2 & kFlags2DcsEncrypt, texts);
        case ColumnCompander: return OnOff(row.chFlags2 & kFlags2Compander, texts);
        case ColumnScrambler: return ScramblerText(row.scrambler & kScramblerMask, texts);
        default: return {};
    }
}

}  // namespace z62
