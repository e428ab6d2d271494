// Conversions between the alignment record and the radio's calibration area,
// the level tables, the per-channel calibration values and the frequency rows.
#include "service/calibration.h"

#include <algorithm>

#include "config/byte_order.h"
#include "config/synth_codec.h"

namespace z62 {
namespace {

namespace cb = calibration_block;

constexpr std::uint32_t kHzPerMhz = 1000000;
constexpr std::uint32_t kFineRowsBelowHz = 200000000;  // rows are 5 MHz apart below, 10 MHz above
// This is the upper bound on the number of labels FrequencyRowLabels returns.
constexpr std::size_t kMaxRows = 13;

// The four values of a calibration point that the radio keeps.
CalibrationSnapshot::Point RadioPoint(const CalPoint& point) {
    // powerMid and rssi are dropped, so the snapshot holds only what goes into the block.
    return {point.freqMhz, point.powerHigh, point.powerLow, point.tune};
}

CalibrationSnapshot::Point PointFromBlock(const std::uint8_t* at) {
    // In the block a point is a big-endian MHz word followed by high power, low power and tune,
    // unlike the little-endian record layout.
    return {ReadBigEndian16(at), at[2], at[3], at[4]};
}

void StorePointInBlock(std::uint8_t* at, const CalibrationSnapshot::Point& point) {
    WriteBigEndian16(at, point.freqMhz);
    at[2] = point.powerHigh;
    at[3] = point.powerLow;
    at[4] = point.tune;
}

void CopyRowOffsets(const std::uint8_t* from, std::int8_t* to) {
    // Each raw byte is read as two's complement, so 0xFE becomes -2. Only the first kBlockRowCount
    // rows are written; any further rows of the destination keep their values.
    for (int row = 0; row < kBlockRowCount; ++row) to[row] = static_cast<std::int8_t>(from[row]);
}

void StoreRowOffsets(std::uint8_t* to, const std::int8_t* from) {
    for (int row = 0; row < kBlockRowCount; ++row) to[row] = static_cast<std::uint8_t>(from[row]);
}

// Keeps the low 8 bits only, so a devWide of 300 would be sent as 44. This is why the limits table
// caps these deviations at 255.
std::uint8_t LowByte(std::uint16_t value) { return static_cast<std::uint8_t>(value); }

// The snapshot receives exactly what is written to the block, so later interpolation and row
// lookups match the block without reading it back.
void StorePointsAndOffsets(const AlignmentRecord& record, std::uint8_t* block, CalibrationSnapshot& snapshot) {
    for (int k = 0; k < kCalPointCount; ++k) {
        snapshot.points[k] = RadioPoint(record.points[k]);
        StorePointInBlock(block + cb::kPoints + cb::kPointSize * k, snapshot.points[k]);
    }
    std::copy_n(record.sqOffsetWide, kBlockRowCount, snapshot.wideOffsets);
    std::copy_n(record.sqOffsetNar, kBlockRowCount, snapshot.narrowOffsets);
    StoreRowOffsets(block + cb::kSqOffsetWide, snapshot.wideOffsets);
    StoreRowOffsets(block + cb::kSqOffsetNar, snapshot.narrowOffsets);
}

void StoreAgingFrequency(std::uint32_t hz, std::uint8_t* block) {
    // The aging frequency goes into the block as a band byte and a synthesizer word rather than in
    // Hz; SetAdjustmentData reverses this with SynthWordToFreq.
    block[cb::kAgingBand] = SynthBand(hz);
    StoreSynthWord(block + cb::kAgingWord, FreqToSynthWord(hz));
}

void StoreLevelTables(const AlignmentRecord& record, std::uint8_t* block) {
    BuildSquelchTables(record, block + cb::kSquelchOpen, block + cb::kSquelchClose);
    BuildVoxTable(record, block + cb::kVox);
}

void StoreSingleFields(const AlignmentRecord& record, std::uint8_t* block) {
    block[cb::kBattWait0] = record.battWait[0];
    block[cb::kBattTx0] = record.battTx[0];
    block[cb::kDevWide] = LowByte(record.devWide);
    block[cb::kDevWideSpe1] = LowByte(record.devWideSpe1);
    block[cb::kDevWideSpe2] = LowByte(record.devWideSpe2);
    block[cb::kCtcssDevWide] = record.ctcssDevWide;
    block[cb::kDcsDevWide] = record.dcsDevWide;
    WriteBigEndian16(block + cb::kNoiseTh, record.noiseTh);
    WriteBigEndian16(block + cb::kNoiseThNar, record.noiseThNar);
    WriteBigEndian16(block + cb::kNoise2Th, record.noise2Th);
    WriteBigEndian16(block + cb::kRssi3Th, record.rssi3Th);
    block[cb::kMicGain] = record.micGain;
    block[cb::kPga] = record.pga;
    block[cb::kMicGainFine] = record.micGainFine;
}

// Levels a+1..a+3 on the line from level a to level a+4, truncated toward level a.
void FillSquelchSegment(std::uint8_t* table, int a) {
    // From 30 to 20 the distance is 10, with steps 2, 5 and 7, giving 28, 25, 23. From 23 to 25
    // the steps are 0, 1 and 1, giving 23, 24, 24.
    const int from = table[a];
    const int to = table[a + 4];
    // Working on the absolute distance makes the truncation pull toward level a whichever way the
    // line runs.
    const int distance = to > from ? to - from : from - to;
    for (int j = 1; j <= 3; ++j) {
        const int step = distance * j / 4;
        table[a + j] = static_cast<std::uint8_t>(from <= to ? from + step : from - step);
    }
}

// Any column other than the two powers, Tune included, yields tune.
std::uint8_t Column(const CalibrationSnapshot::Point& point, CalColumn column) {
    switch (column) {
        case CalColumn::HighPower: return point.powerHigh;
        case CalColumn::LowPower: return point.powerLow;
        case CalColumn::Tune: break;
    }
    return point.tune;
}

// The index of the point that closes the segment holding `mhz`: the first point
// at or above it, else the last point.
int UpperPointIndex(const CalibrationSnapshot& snapshot, std::int64_t mhz) {
    // With points at 136, 155, 174, 0 and 0 MHz, 160 MHz gives index 2. 180 MHz gives index 4,
    // because the zero points never lie at or above it.
    for (int i = 0; i < kCalPointCount; ++i)
        if (mhz <= snapshot.points[i].freqMhz) return i;
    return kCalPointCount - 1;
}

// The step depends on where a row starts: a row starting below 200 MHz is 5 MHz wide, and one from
// 200 MHz up is 10 MHz wide.
std::uint32_t RowStepHz(std::uint64_t edge) { return edge < kFineRowsBelowHz ? 5 * kHzPerMhz : 10 * kHzPerMhz; }

}  // namespace

void GetAdjustmentData(const AlignmentRecord& record, CalibrationBlock& block, CalibrationSnapshot& snapshot) {
    // Zero-filling first leaves as 0 every block byte that none of the steps below writes.
    block.fill(0);
    StorePointsAndOffsets(record, block.data(), snapshot);
    StoreAgingFrequency(record.agingFreq, block.data());
    StoreLevelTables(record, block.data());
    StoreSingleFields(record, block.data());
}

// Fields the block does not carry keep whatever the record held. These include powerMid and rssi
// of each point, the narrow deviations, battWait[1..2], chipStatus and the squelch rows past the
// block's count.
void SetAdjustmentData(const std::uint8_t* block112, AlignmentRecord& record) {
    const std::uint8_t* block = block112;
    for (int k = 0; k < kCalPointCount; ++k) {
        const auto point = PointFromBlock(block + cb::kPoints + cb::kPointSize * k);
        record.points[k].freqMhz = point.freqMhz;
        record.points[k].powerHigh = point.powerHigh;
        record.points[k].powerLow = point.powerLow;
        record.points[k].tune = point.tune;
    }
    // Only levels 1, 5 and 9 of each table are read back. The levels between are rebuilt from them
    // by BuildSquelchTables and BuildVoxTable when the block is made again.
    record.sqLevel1 = block[cb::kSquelchOpen + 1];
    record.sqLevel5 = block[cb::kSquelchOpen + 5];
    record.sqLevel9 = block[cb::kSquelchOpen + 9];
    record.voxLevel1 = block[cb::kVox + 1];
    record.voxLevel9 = block[cb::kVox + 9];
    record.noiseTh = ReadBigEndian16(block + cb::kNoiseTh);
    record.noiseThNar = ReadBigEndian16(block + cb::kNoiseThNar);
    record.battWait[0] = block[cb::kBattWait0];
    record.battTx[0] = block[cb::kBattTx0];
    // The one-byte deviations come back with a zero high byte, so a record value above 255 returns
    // as its low byte only.
    record.devWide = block[cb::kDevWide];
    record.ctcssDevWide = block[cb::kCtcssDevWide];
    record.dcsDevWide = block[cb::kDcsDevWide];
    record.devWideSpe1 = block[cb::kDevWideSpe1];
    CopyRowOffsets(block + cb::kSqOffsetWide, record.sqOffsetWide);
    CopyRowOffsets(block + cb::kSqOffsetNar, record.sqOffsetNar);
    record.micGain = block[cb::kMicGain];
    record.pga = block[cb::kPga];
    record.micGainFine = block[cb::kMicGainFine];
    record.agingFreq = SynthWordToFreq(block[cb::kAgingBand], block + cb::kAgingWord);
    record.devWideSpe2 = block[cb::kDevWideSpe2];
    record.noise2Th = ReadBigEndian16(block + cb::kNoise2Th);
    record.rssi3Th = ReadBigEndian16(block + cb::kRssi3Th);
}

// Fills only the snapshot from a block, leaving any record untouched, so that InterpolatePoint and
// PickRowOffset can work on it.
void AnalyseTmpAdjustmentData(const std::uint8_t* calibrationArea112, CalibrationSnapshot& snapshot) {
    for (int k = 0; k < kCalPointCount; ++k)
        snapshot.points[k] = PointFromBlock(calibrationArea112 + cb::kPoints + cb::kPointSize * k);
    CopyRowOffsets(calibrationArea112 + cb::kSqOffsetWide, snapshot.wideOffsets);
    CopyRowOffsets(calibrationArea112 + cb::kSqOffsetNar, snapshot.narrowOffsets);
}

void BuildSquelchTables(const AlignmentRecord& record, std::uint8_t open[10], std::uint8_t close[10]) {
    open[0] = 0;
    open[1] = record.sqLevel1;
    open[5] = record.sqLevel5;
    open[9] = record.sqLevel9;
    // The two segments share level 5. With levels 22, 23 and 25, the table becomes 0, 22, 22, 22,
    // 22, 23, 23, 24, 24, 25.
    FillSquelchSegment(open, 1);
    FillSquelchSegment(open, 5);
    // The close threshold sits two below the open one; the radio takes the
    // byte as it is, so a level below 2 wraps round.
    close[0] = 0;
    // Each level from 1 up to kLevelCount gets the open value minus 2, so 22 becomes 20; level 0
    // stays 0.
    for (int k = 1; k < kLevelCount; ++k) close[k] = static_cast<std::uint8_t>(open[k] - 2);
}

void BuildVoxTable(const AlignmentRecord& record, std::uint8_t vox[10]) {
    const int first = record.voxLevel1;
    const int last = record.voxLevel9;
    // The step is the whole difference divided by 8 and truncated, so level 8 may stop short of
    // level 9. From 200 to 40 the step is 20, giving 180..60. From 10 to 20 the step is 1, giving
    // 11..17 before 20.
    const int step = (last >= first ? last - first : first - last) / 8;
    vox[0] = 0;
    vox[1] = record.voxLevel1;
    vox[9] = record.voxLevel9;
    for (int k = 2; k <= 8; ++k)
        vox[k] = static_cast<std::uint8_t>(last >= first ? first + step * (k - 1) : first - step * (k - 1));
}

std::uint8_t InterpolatePoint(const CalibrationSnapshot& snapshot, std::uint32_t hz, CalColumn column) {
    // Only whole MHz count, so 145,900,000 Hz is treated as 145.
    const std::int64_t mhz = hz / kHzPerMhz;
    const int i = UpperPointIndex(snapshot, mhz);
    // When the frequency is at or below the first point's, the first point's value is used
    // unchanged.
    if (i == 0) return Column(snapshot.points[0], column);
    const auto& low = snapshot.points[i - 1];
    const auto& high = snapshot.points[i];
    // Two points at the same frequency would make span zero, so the upper point's value is taken.
    if (high.freqMhz == low.freqMhz) return Column(high, column);

    // Signed arithmetic: the points need not rise, and above the last point the
    // frequency lies outside the segment. Division truncates toward zero.
    const std::int64_t span = std::int64_t{high.freqMhz} - low.freqMhz;
    const std::int64_t lowValue = Column(low, column);
    const std::int64_t highValue = Column(high, column);
    std::int64_t value;
    // Both branches start from the smaller of the two values, so a result inside the segment is
    // truncated toward it. For points at 136 MHz (tune 100) and 155 MHz (tune 120), 145 MHz gives
    // 100 + 9*20/19 = 109.
    if (lowValue <= highValue)
        value = lowValue + ((mhz - low.freqMhz) * (highValue - lowValue)) / span;
    else
        value = highValue + ((high.freqMhz - mhz) * (lowValue - highValue)) / span;
    // A line continued past the last point can leave the byte range; it stops
    // at the range's end rather than wrapping round to the other end.
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

std::uint8_t PickRowOffset(const CalibrationSnapshot& snapshot, std::uint32_t hz, bool wide, std::uint32_t curBandMin) {
    const std::uint64_t step = RowStepHz(curBandMin);
    // A curBandMin of 136,000,000 gives a step of 5,000,000 and row 1 at 140,000,000. A frequency
    // of 150,000,000 Hz then passes 140, 145 and 150 and lands in row 3.
    std::uint64_t edge = curBandMin / step * step + step;  // lower edge of row 1
    int row = 0;
    while (edge <= hz && row < kBlockRowCount) {
        edge += RowStepHz(edge);
        ++row;
    }
    // A frequency past every row edge takes the last row.
    if (row == kBlockRowCount) row = kBlockRowCount - 1;
    // The signed offset is returned as its raw byte, so -2 comes back as 254.
    return static_cast<std::uint8_t>(wide ? snapshot.wideOffsets[row] : snapshot.narrowOffsets[row]);
}

std::uint16_t NextRowFrequency(std::uint16_t mhz) {
    // Steps are 5 MHz up to 170 and 10 MHz above. Results in 171..199 or 261..319 jump to 200 or
    // 320, and all results stay within 130..520. For example, 170 gives 200, 255 gives 320 and 515
    // gives 520.
    int next = mhz <= 170 ? mhz + 5 : mhz + 10;
    if (next < 130) next = 130;
    if (next >= 171 && next <= 199) next = 200;
    if (next >= 261 && next <= 319) next = 320;
    if (next > 520) next = 520;
    return static_cast<std::uint16_t>(next);
}

std::vector<std::uint16_t> FrequencyRowLabels(std::uint32_t curBandMin, std::uint32_t curBandMax) {
    const std::uint32_t step = RowStepHz(curBandMin);
    const std::uint32_t stepMhz = step / kHzPerMhz;
    // Both ends are rounded down to the step in MHz. 136,000,000..174,000,000 gives 135 and 170,
    // so the labels run 135, 140, ..., 170.
    const auto top = static_cast<std::uint16_t>(curBandMax / step * stepMhz);
    std::vector<std::uint16_t> labels{static_cast<std::uint16_t>(curBandMin / step * stepMhz)};
    while (labels.size() < kMaxRows) {
        const std::uint16_t next = NextRowFrequency(labels.back());
        // The second test ends the list once NextRowFrequency stops rising, as it does at 520.
        if (next > top || next <= labels.back()) break;
        labels.push_back(next);
    }
    return labels;
}

}  // namespace z62
