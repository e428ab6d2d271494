// The demo radio's configuration and calibration, written into its memory
// with the program's own encoder.
#include "sim/demo_memory.h"

#include <algorithm>

#include "config/config_defaults.h"
#include "config/option_lists.h"
#include "config/tone_codec.h"
#include "link/memory_map.h"
#include "service/calibration.h"

namespace z62 {
namespace {

struct DemoChannel {
    std::uint32_t rx, tx;
    std::uint8_t rxToneType;
    std::uint16_t rxTone;
    std::uint8_t txToneType;
    std::uint16_t txTone;
    bool wide, highPower, scanAdd, busyInhibit, compander, dcsEncrypt;
    std::uint8_t scrambler;
};

constexpr std::uint16_t Dcs(std::uint16_t octalCode) { return static_cast<std::uint16_t>(kDcsValueBase + octalCode); }

// Ten channels of a dealer's demo radio in 400..480 MHz.
constexpr DemoChannel kChannels[] = {
    // PMR446 channels 1 and 2, narrow and low power as the licence-free band asks.
    {446006250, 446006250, ToneOff, 0, ToneOff, 0, false, false, true, false, false, false, 0},
    {446018750, 446018750, ToneCtcss, 885, ToneCtcss, 885, false, false, true, false, false, false, 0},
    // A repeater pair: listen on the output, talk on the input with its access tone.
    {439125000, 431525000, ToneOff, 0, ToneCtcss, 1230, true, true, true, false, false, false, 0},
    {433500000, 433500000, ToneDcsNormal, Dcs(023), ToneDcsNormal, Dcs(023), true, true, true, true, false, false, 0},
    {435000000, 435000000, ToneDcsInverted, Dcs(0754), ToneDcsInverted, Dcs(0754), true, true, true, false, false, false, 0},
    // A work channel with busy inhibit, compander and a scrambler.
    {462562500, 462562500, ToneCtcss, 1000, ToneCtcss, 1000, true, true, true, true, true, false, 3},
    {409750000, 409750000, ToneCtcss, 670, ToneCtcss, 670, false, false, false, false, false, false, 0},  // out of the scan list
    {430125000, 430125000, ToneDcsNormal, Dcs(0125), ToneDcsNormal, Dcs(0125), true, true, true, false, false, true, 0},
    {450250000, 455250000, ToneCtcss, 1318, ToneCtcss, 1318, true, false, true, true, false, false, 0},
    {477000000, 477000000, ToneOff, 0, ToneOff, 0, true, true, false, false, false, false, 0},
};

void StoreChannel(ConfigRecord& record, int n, const DemoChannel& c) {
    ChInfor& row = record.chInfor[n];
    row.rxFreq = c.rx;
    StringGridAutoFullRow(record, n);
    row.txFreq = c.tx;
    row.rxToneType = c.rxToneType;
    row.rxTone = c.rxToneType == ToneOff ? kToneOffTyped : c.rxTone;
    row.rxToneCheck = ToneCheckWord(c.rxToneType, row.rxTone);
    row.txToneType = c.txToneType;
    row.txTone = c.txToneType == ToneOff ? kToneOffTyped : c.txTone;
    row.txToneCheck = ToneCheckWord(c.txToneType, row.txTone);
    std::uint8_t flags = 0;
    if (c.wide) flags |= kFlags2Wide;
    if (c.highPower) flags |= kFlags2HighPower;
    if (c.scanAdd) flags |= kFlags2ScanAdd;
    if (c.compander) flags |= kFlags2Compander;
    if (c.dcsEncrypt) flags |= kFlags2DcsEncrypt;
    row.chFlags2 = flags;
    row.chFlags1 = static_cast<std::uint8_t>((row.chFlags1 & ~kFlags1BusyInhibitMask) |
                                             (c.busyInhibit ? kFlags1BusyInhibitCarrier : 0));
    row.scrambler = c.scrambler;
    SetChannelUsed(record, n, true);
}

}  // namespace

ConfigState DemoConfiguration() {
    ConfigState state;
    ResetConfig(state);
    for (int n = 1; n <= static_cast<int>(std::size(kChannels)); ++n) StoreChannel(state.record, n, kChannels[n - 1]);
    // A few options away from their defaults, each through the entry the options page offers.
    ConfigRecord& r = state.record;
    StoreOptionSelection(OptionList::Sql, 3, r);
    StoreOptionSelection(OptionList::Tot, 8, r);    // 120 s
    StoreOptionSelection(OptionList::Voice, 2, r);  // English
    StoreOptionSelection(OptionList::Vox, 2, r);
    StoreOptionSelection(OptionList::VoxDelay, 1, r);  // 1.0 s
    StoreOptionCheck(OptionCheck::BatterySave, true, r);
    StoreOptionSelection(OptionList::SavingRate, 2, r);  // 1:3
    StoreOptionCheck(OptionCheck::KeyBeep, false, r);
    state.lastWrite = kDemoProgramDate;
    return state;
}

AlignmentRecord DemoAlignment() {
    AlignmentRecord alignment{};
    ResetAlignment(alignment, kStartBand.min, kStartBand.max);
    // Values a technician's alignment leaves: the band's three points a little off the defaults.
    for (int i = 0; i < 3; ++i) {
        alignment.points[i].powerHigh = static_cast<std::uint8_t>(alignment.points[i].powerHigh + 3 + i);
        alignment.points[i].powerLow = static_cast<std::uint8_t>(alignment.points[i].powerLow + 1);
        alignment.points[i].tune = static_cast<std::uint8_t>(alignment.points[i].tune + 2 * i + 1);
    }
    alignment.sqLevel1 = static_cast<std::uint8_t>(alignment.sqLevel1 + 2);
    alignment.xtalOffset = static_cast<std::uint8_t>(alignment.xtalOffset + 1);
    return alignment;
}

void LoadDemoMemory(SimRadio& radio) {
    const ConfigState state = DemoConfiguration();
    CalibrationBlock calibration{};
    CalibrationSnapshot snapshot;
    GetAdjustmentData(DemoAlignment(), calibration, snapshot);

    RadioImage image{};
    const LastProgramDate& d = kDemoProgramDate;
    GetDataForWrite(image, state, snapshot, static_cast<RadioVariant>(radio.Variant()),
                    {d.year, d.month, d.day, d.hour, d.minute});
    // The settings and the channels as a write leaves them; no password.
    std::copy(image.begin() + kSettingsOffset, image.begin() + kSettingsEnd, radio.Memory(kRadioImageBase + kSettingsOffset));
    std::copy(image.begin() + kChannelsOffset, image.begin() + kChannelsEnd, radio.Memory(kRadioImageBase + kChannelsOffset));
    std::copy(calibration.begin(), calibration.end(), radio.Memory(kRadioImageBase + kCalibrationOffset));
}

}  // namespace z62
