// The radio's calibration area and what is computed from it: the 112-byte block
// and its two conversions, the squelch and VOX level tables, the per-channel
// power, tuning and squelch-offset values, and the squelch-offset frequency rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "service/alignment_record.h"

namespace z62 {

// The calibration area at radio address 0x81D0, moved as seven 16-byte blocks.
// Its 16-bit values are big-endian; byte 61 and bytes 103..111 are always 0.
inline constexpr std::size_t kCalibrationBlockSize = 112;
using CalibrationBlock = std::array<std::uint8_t, kCalibrationBlockSize>;

// Byte positions inside the block.
namespace calibration_block {
inline constexpr std::size_t kPoints = 0;          // point k at 5 k: MHz (2 bytes), high power, low power, tune
inline constexpr std::size_t kPointSize = 5;
inline constexpr std::size_t kSquelchOpen = 25;    // levels 0..9
inline constexpr std::size_t kSquelchClose = 35;   // levels 0..9
inline constexpr std::size_t kVox = 45;            // levels 0..9
inline constexpr std::size_t kNoiseTh = 55;        // 2 bytes
inline constexpr std::size_t kNoiseThNar = 57;     // 2 bytes
inline constexpr std::size_t kBattWait0 = 59;
inline constexpr std::size_t kBattTx0 = 60;
inline constexpr std::size_t kDevWide = 62;        // low byte only
inline constexpr std::size_t kCtcssDevWide = 63;
inline constexpr std::size_t kDcsDevWide = 64;
inline constexpr std::size_t kDevWideSpe1 = 65;    // low byte only
inline constexpr std::size_t kSqOffsetWide = 66;   // rows 0..11
inline constexpr std::size_t kSqOffsetNar = 78;    // rows 0..11
inline constexpr std::size_t kMicGain = 90;
inline constexpr std::size_t kPga = 91;
inline constexpr std::size_t kMicGainFine = 92;
inline constexpr std::size_t kAgingWord = 93;      // synthesizer word: integer (2 bytes), fraction (2 bytes)
inline constexpr std::size_t kAgingBand = 97;      // band code of the synthesizer word
inline constexpr std::size_t kDevWideSpe2 = 98;    // low byte only
inline constexpr std::size_t kNoise2Th = 99;       // 2 bytes
inline constexpr std::size_t kRssi3Th = 101;       // 2 bytes
inline constexpr std::size_t kUsedBytes = 103;     // 103..111 stay 0
}  // namespace calibration_block

inline constexpr int kBlockRowCount = 12;   // squelch-offset rows the radio keeps
inline constexpr int kLevelCount = 10;      // squelch and VOX levels 0..9

// The copy of the calibration the per-channel values are computed from.
struct CalibrationSnapshot {
    struct Point {
        std::uint16_t freqMhz = 0;
        std::uint8_t powerHigh = 0, powerLow = 0, tune = 0;
    } points[kCalPointCount] = {};
    std::int8_t wideOffsets[kBlockRowCount] = {};
    std::int8_t narrowOffsets[kBlockRowCount] = {};
};

// Builds the whole block from the record (bytes 61 and 103..111 become 0) and
// takes the points and row offsets 0..11 into the snapshot.
void GetAdjustmentData(const AlignmentRecord& record, CalibrationBlock& block, CalibrationSnapshot& snapshot);

// Takes a block read from the radio into the record. Only the fields the block
// carries change; the squelch and VOX levels come from the table entries of
// levels 1, 5, 9 and 1, 9.
void SetAdjustmentData(const std::uint8_t* block112, AlignmentRecord& record);

// Fills the snapshot from the calibration area as the radio holds it.
void AnalyseTmpAdjustmentData(const std::uint8_t* calibrationArea112, CalibrationSnapshot& snapshot);

// The squelch open and close thresholds of levels 0..9: levels 1, 5 and 9 from
// the record, the levels between them on straight lines, close = open - 2.
void BuildSquelchTables(const AlignmentRecord& record, std::uint8_t open[10], std::uint8_t close[10]);

// The VOX thresholds of levels 0..9: levels 1 and 9 from the record, equal steps between.
void BuildVoxTable(const AlignmentRecord& record, std::uint8_t vox[10]);

enum class CalColumn { HighPower, LowPower, Tune };

// A column of the calibration points at a channel frequency: the first point's
// value below the first point, the straight line between the two points around
// the frequency (truncated toward the smaller value), and the last segment's
// line continued above the last point, held within 0..255.
std::uint8_t InterpolatePoint(const CalibrationSnapshot& snapshot, std::uint32_t hz, CalColumn column);

// The squelch offset of the frequency row that holds `hz` (rows 0..11 of the
// current band), as a two's complement byte.
std::uint8_t PickRowOffset(const CalibrationSnapshot& snapshot, std::uint32_t hz, bool wide, std::uint32_t curBandMin);

// The label of the next squelch-offset row: 5 MHz steps up to 170 MHz, 10 MHz
// steps above; labels below 130, in 171..199 and in 261..319 MHz move up to
// 130, 200 and 320, and no label goes above 520 MHz.
std::uint16_t NextRowFrequency(std::uint16_t mhz);

// The labels (MHz) of the rows 0..12 that exist for the current band.
std::vector<std::uint16_t> FrequencyRowLabels(std::uint32_t curBandMin, std::uint32_t curBandMax);

}  // namespace z62
