// The radio's alignment as the service technician edits it: calibration points,
// deviations, thresholds and chip settings. Its 164 bytes are also the .kvfa file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/byte_order.h"

namespace z62 {

inline constexpr int kCalPointCount = 5;
inline constexpr int kSqOffsetRowCount = 20;  // rows 0..12 have an editor, 13..19 travel in the file only

// One calibration point, 7 bytes. The points are meant to rise in frequency,
// but nothing enforces it.
struct CalPoint {
    LeU16 freqMhz;            // 0: point frequency in whole MHz
    std::uint8_t powerHigh;   // 2: transmit power setting, high power
    std::uint8_t powerMid;    // 3: transmit power setting, middle power (not in the radio's block)
    std::uint8_t powerLow;    // 4: transmit power setting, low power
    std::uint8_t tune;        // 5: receiver tuning value
    std::uint8_t rssi;        // 6: RSSI reference value (not in the radio's block)
};
static_assert(sizeof(CalPoint) == 7);
static_assert(offsetof(CalPoint, freqMhz) == 0);
static_assert(offsetof(CalPoint, powerHigh) == 2);
static_assert(offsetof(CalPoint, powerMid) == 3);
static_assert(offsetof(CalPoint, powerLow) == 4);
static_assert(offsetof(CalPoint, tune) == 5);
static_assert(offsetof(CalPoint, rssi) == 6);

// The last status reply of the transceiver chip, 13 bytes; shown, never edited.
struct ChipStatus {
    std::uint8_t statBattery;     // 0: current battery value
    std::uint8_t statRssi;        // 1: signal strength
    std::uint8_t statRssiCmp1;    // 2: signal strength comparison, 0/1
    std::uint8_t statNoise;       // 3: noise strength
    std::uint8_t statNoiseCmp1;   // 4: noise comparison, 0/1
    std::uint8_t statModuCmp;     // 5: modulation comparison, 0/1
    std::uint8_t statPkdetCmp;    // 6: weak-signal adjacent-channel comparison, 0/1
    std::uint8_t statRssi3Cmp;    // 7: weak-signal strength comparison, 0/1
    std::uint8_t statNoise2Cmp;   // 8: weak-signal noise comparison, 0/1
    std::uint8_t statModu;        // 9: modulation value
    std::uint8_t statPkdetRssi;   // 10: weak-signal adjacent-channel value (the status read leaves it)
    LeU16 statOffset;             // 11: offset
};
static_assert(sizeof(ChipStatus) == 13);
static_assert(offsetof(ChipStatus, statBattery) == 0);
static_assert(offsetof(ChipStatus, statRssi) == 1);
static_assert(offsetof(ChipStatus, statRssiCmp1) == 2);
static_assert(offsetof(ChipStatus, statNoise) == 3);
static_assert(offsetof(ChipStatus, statNoiseCmp1) == 4);
static_assert(offsetof(ChipStatus, statModuCmp) == 5);
static_assert(offsetof(ChipStatus, statPkdetCmp) == 6);
static_assert(offsetof(ChipStatus, statRssi3Cmp) == 7);
static_assert(offsetof(ChipStatus, statNoise2Cmp) == 8);
static_assert(offsetof(ChipStatus, statModu) == 9);
static_assert(offsetof(ChipStatus, statPkdetRssi) == 10);
static_assert(offsetof(ChipStatus, statOffset) == 11);

// The alignment record, 164 bytes, multi-byte values little-endian.
struct AlignmentRecord {
    CalPoint points[kCalPointCount];           // 0
    LeU16 devWide;                             // 35: wide deviation
    LeU16 devWideSpe1;                         // 37: audio deviation
    LeU16 devWideSpe2;                         // 39: the deviation labelled narrow in the dialog
    std::uint8_t dtmfAmpWide;                  // 41
    std::uint8_t amp1750Wide;                  // 42
    std::uint8_t ctcssDevWide;                 // 43
    std::uint8_t dcsDevWide;                   // 44
    LeU16 devNarrow;                           // 45
    LeU16 devNarrowSpe1;                       // 47
    LeU16 devNarrowSpe2;                       // 49
    std::uint8_t dtmfAmpNarrow;                // 51
    std::uint8_t amp1750Narrow;                // 52
    std::uint8_t ctcssDevNarrow;               // 53
    std::uint8_t dcsDevNarrow;                 // 54
    std::uint8_t sqLevel1;                     // 55: squelch thresholds of levels 1, 5 and 9
    std::uint8_t sqLevel5;                     // 56
    std::uint8_t sqLevel9;                     // 57
    std::uint8_t voxLevel1;                    // 58: VOX thresholds of levels 1 and 9
    std::uint8_t voxLevel9;                    // 59
    std::uint8_t battWait[3];                  // 60: standby low-battery thresholds
    std::uint8_t battTx[3];                    // 63: transmit low-battery thresholds
    std::uint8_t battHigh;                     // 66
    std::uint8_t xtalOffset;                   // 67
    std::uint8_t micGainFine;                  // 68: the receiver's analogue AGC
    std::uint8_t micGain;                      // 69
    std::uint8_t pga;                          // 70: the receiver's digital AGC
    LeU16 noiseTh;                             // 71: noise gate, wide, open
    std::uint8_t moduTh;                       // 73
    std::uint8_t pkdetTh;                      // 74
    std::uint8_t pkdetThNar;                   // 75
    LeU16 rssi3Th;                             // 76: noise gate, narrow, close
    LeU16 noise2Th;                            // 78: noise gate, narrow, open
    std::uint8_t moduDetect;                   // 80: 0/1
    std::uint8_t pkdetDetect;                  // 81: 0/1
    LeU16 noiseThNar;                          // 82: noise gate, wide, close
    ChipStatus chipStatus;                     // 84
    std::uint8_t battTable[10];                // 97: battery levels 10 % .. 100 %
    std::int8_t sqOffsetWide[kSqOffsetRowCount];  // 107: squelch offset per frequency row
    std::int8_t sqOffsetNar[kSqOffsetRowCount];   // 127
    std::uint8_t battPowerOn;                  // 147
    std::uint8_t battLowPowerOff;              // 148: 1 = switch off at transmit low voltage
    std::uint8_t chipXtal;                     // 149: 0 "26MHz", 1 "13MHz"
    std::uint8_t chipVolume[10];               // 150: chip volume per volume level 0..9
    LeU32 agingFreq;                           // 160: aging test frequency, Hz
};

inline constexpr std::size_t kAlignmentRecordSize = 164;
static_assert(sizeof(AlignmentRecord) == kAlignmentRecordSize);
static_assert(offsetof(AlignmentRecord, points) == 0);
static_assert(offsetof(AlignmentRecord, devWide) == 35);
static_assert(offsetof(AlignmentRecord, devWideSpe1) == 37);
static_assert(offsetof(AlignmentRecord, devWideSpe2) == 39);
static_assert(offsetof(AlignmentRecord, dtmfAmpWide) == 41);
static_assert(offsetof(AlignmentRecord, amp1750Wide) == 42);
static_assert(offsetof(AlignmentRecord, ctcssDevWide) == 43);
static_assert(offsetof(AlignmentRecord, dcsDevWide) == 44);
static_assert(offsetof(AlignmentRecord, devNarrow) == 45);
static_assert(offsetof(AlignmentRecord, devNarrowSpe1) == 47);
static_assert(offsetof(AlignmentRecord, devNarrowSpe2) == 49);
static_assert(offsetof(AlignmentRecord, dtmfAmpNarrow) == 51);
static_assert(offsetof(AlignmentRecord, amp1750Narrow) == 52);
static_assert(offsetof(AlignmentRecord, ctcssDevNarrow) == 53);
static_assert(offsetof(AlignmentRecord, dcsDevNarrow) == 54);
static_assert(offsetof(AlignmentRecord, sqLevel1) == 55);
static_assert(offsetof(AlignmentRecord, sqLevel5) == 56);
static_assert(offsetof(AlignmentRecord, sqLevel9) == 57);
static_assert(offsetof(AlignmentRecord, voxLevel1) == 58);
static_assert(offsetof(AlignmentRecord, voxLevel9) == 59);
static_assert(offsetof(AlignmentRecord, battWait) == 60);
static_assert(offsetof(AlignmentRecord, battTx) == 63);
static_assert(offsetof(AlignmentRecord, battHigh) == 66);
static_assert(offsetof(AlignmentRecord, xtalOffset) == 67);
static_assert(offsetof(AlignmentRecord, micGainFine) == 68);
static_assert(offsetof(AlignmentRecord, micGain) == 69);
static_assert(offsetof(AlignmentRecord, pga) == 70);
static_assert(offsetof(AlignmentRecord, noiseTh) == 71);
static_assert(offsetof(AlignmentRecord, moduTh) == 73);
static_assert(offsetof(AlignmentRecord, pkdetTh) == 74);
static_assert(offsetof(AlignmentRecord, pkdetThNar) == 75);
static_assert(offsetof(AlignmentRecord, rssi3Th) == 76);
static_assert(offsetof(AlignmentRecord, noise2Th) == 78);
static_assert(offsetof(AlignmentRecord, moduDetect) == 80);
static_assert(offsetof(AlignmentRecord, pkdetDetect) == 81);
static_assert(offsetof(AlignmentRecord, noiseThNar) == 82);
static_assert(offsetof(AlignmentRecord, chipStatus) == 84);
static_assert(offsetof(AlignmentRecord, battTable) == 97);
static_assert(offsetof(AlignmentRecord, sqOffsetWide) == 107);
static_assert(offsetof(AlignmentRecord, sqOffsetNar) == 127);
static_assert(offsetof(AlignmentRecord, battPowerOn) == 147);
static_assert(offsetof(AlignmentRecord, battLowPowerOff) == 148);
static_assert(offsetof(AlignmentRecord, chipXtal) == 149);
static_assert(offsetof(AlignmentRecord, chipVolume) == 150);
static_assert(offsetof(AlignmentRecord, agingFreq) == 160);

// Clears the record and stores the defaults; the first three calibration
// points follow the current band (Hz): its lower edge, its middle, and its
// upper edge rounded up to a whole MHz.
void ResetAlignment(AlignmentRecord& record, std::uint32_t curBandMin, std::uint32_t curBandMax);

// Takes the eleven data bytes D0..D10 of the chip's status reply into
// chipStatus; statPkdetRssi keeps its value.
void Set1846StatucData(AlignmentRecord& record, const std::uint8_t reply[11]);

// The raw bytes of the record, as in the file.
inline std::uint8_t* AlignmentBytes(AlignmentRecord& record) { return reinterpret_cast<std::uint8_t*>(&record); }
inline const std::uint8_t* AlignmentBytes(const AlignmentRecord& record) {
    return reinterpret_cast<const std::uint8_t*>(&record);
}

}  // namespace z62
