// The check of an alignment before it is written to a radio.
#include "service/alignment_limits.h"

#include "config/freq_codec.h"
#include "config/texts.h"

namespace z62 {
namespace {

using Kind = AlignmentRangeKind;

// This is the distance between the same field of two neighbouring points. With PointField an entry
// reaches point k at offset + 7*k; for example, the high power of point 1 is at 2 + 7 = 9.
constexpr std::size_t kPointStride = sizeof(CalPoint);
constexpr std::size_t PointField(std::size_t fieldInPoint) { return offsetof(AlignmentRecord, points) + fieldInPoint; }

// A single one-byte, two-byte or four-byte field.
constexpr AlignmentLimit Field(const char* caption, std::size_t offset, int width, long min, long max) {
    // These entries are unsigned, hold one value, have no stride and use a plain range. Only the
    // caption, position, width and bounds differ between them.
    return {caption, offset, width, false, 1, 0, Kind::Number, min, max};
}

// clang-format off
constexpr AlignmentLimit kLimits[] = {
    // The calibration points; the radio keeps frequency, high power, low power and tune.
    {"频点", PointField(offsetof(CalPoint, freqMhz)), 2, false, kCalPointCount, kPointStride, Kind::PointFrequency, 130, 520},
    {"高功率", PointField(offsetof(CalPoint, powerHigh)), 1, false, kCalPointCount, kPointStride, Kind::Number, 0, 255},
    {"低功率", PointField(offsetof(CalPoint, powerLow)), 1, false, kCalPointCount, kPointStride, Kind::Number, 0, 255},
    // The radio keeps one byte of each of these deviations: a larger value would arrive as another one.
    Field("宽带频偏", offsetof(AlignmentRecord, devWide), 2, 0, 255),
    Field("音频频偏", offsetof(AlignmentRecord, devWideSpe1), 2, 0, 255),
    Field("窄带频偏", offsetof(AlignmentRecord, devWideSpe2), 2, 0, 255),
    Field("CTC频偏", offsetof(AlignmentRecord, ctcssDevWide), 1, 0, 63),
    Field("DCS频偏", offsetof(AlignmentRecord, dcsDevWide), 1, 0, 63),
    // The narrow group has no visible editor and stays in the file.
    Field("devNarrow", offsetof(AlignmentRecord, devNarrow), 2, 0, 8191),
    Field("devNarrowSpe1", offsetof(AlignmentRecord, devNarrowSpe1), 2, 0, 8191),
    Field("devNarrowSpe2", offsetof(AlignmentRecord, devNarrowSpe2), 2, 0, 8191),
    Field("ctcssDevNarrow", offsetof(AlignmentRecord, ctcssDevNarrow), 1, 0, 63),
    Field("dcsDevNarrow", offsetof(AlignmentRecord, dcsDevNarrow), 1, 0, 63),
    Field("SQ-1", offsetof(AlignmentRecord, sqLevel1), 1, 0, 255),
    Field("SQ-5", offsetof(AlignmentRecord, sqLevel5), 1, 0, 255),
    Field("SQ-9", offsetof(AlignmentRecord, sqLevel9), 1, 0, 255),
    Field("V0X-1", offsetof(AlignmentRecord, voxLevel1), 1, 0, 255),
    Field("V0X-9", offsetof(AlignmentRecord, voxLevel9), 1, 0, 255),
    Field("待机低压", offsetof(AlignmentRecord, battWait), 1, 0, 255),
    Field("发射低压", offsetof(AlignmentRecord, battTx), 1, 0, 255),
    Field("RX模拟AGC", offsetof(AlignmentRecord, micGainFine), 1, 0, 127),
    Field("MIC增益", offsetof(AlignmentRecord, micGain), 1, 0, 127),
    Field("RX数字AGC", offsetof(AlignmentRecord, pga), 1, 0, 31),
    Field("噪声阀门 宽带 开", offsetof(AlignmentRecord, noiseTh), 2, 0, 8191),
    Field("噪声阀门 窄带 关", offsetof(AlignmentRecord, rssi3Th), 2, 0, 8191),
    Field("噪声阀门 窄带 开", offsetof(AlignmentRecord, noise2Th), 2, 0, 8191),
    // Switches and the crystal list: their check boxes and list hold 0 and 1 only.
    Field("moduDetect", offsetof(AlignmentRecord, moduDetect), 1, 0, 1),
    Field("pkdetDetect", offsetof(AlignmentRecord, pkdetDetect), 1, 0, 1),
    Field("噪声阀门 宽带 关", offsetof(AlignmentRecord, noiseThNar), 2, 0, 8191),
    // Rows 0..11 go to the radio; row 12 has its up-down too and stays in the file.
    {"SQ偏差 宽带", offsetof(AlignmentRecord, sqOffsetWide), 1, true, 13, 1, Kind::Number, -50, 50},
    {"SQ偏差 窄带", offsetof(AlignmentRecord, sqOffsetNar), 1, true, 13, 1, Kind::Number, -50, 50},
    Field("battLowPowerOff", offsetof(AlignmentRecord, battLowPowerOff), 1, 0, 1),
    Field("chipXtal", offsetof(AlignmentRecord, chipXtal), 1, 0, 1),
    {"老化频点", offsetof(AlignmentRecord, agingFreq), 4, false, 1, 0, Kind::Frequency, kRadioRangeMin, kRadioRangeMax},
};
// clang-format on

long ReadValue(const AlignmentRecord& record, const AlignmentLimit& limit, int index) {
    // Entry k of a repeated field lies stride*k bytes past the first one; a single field is always
    // read with index 0.
    const std::uint8_t* at = AlignmentBytes(record) + limit.offset + limit.stride * static_cast<std::size_t>(index);
    // A signed entry is read as one two's complement byte whatever its width, so 0xCE gives -50.
    if (limit.isSigned) return static_cast<std::int8_t>(at[0]);
    unsigned long value = 0;
    // Bytes are gathered from the last to the first, which decodes little-endian: 0x2C, 0x01 at
    // width 2 gives 0x012C = 300.
    for (int i = limit.width - 1; i >= 0; --i) value = (value << 8) | at[i];
    return static_cast<long>(value);
}

// Builds the accepted-range text passed as the %1 argument, for example "-50 - 50".
std::string RangeText(const AlignmentLimit& limit) {
    return std::to_string(limit.min) + " - " + std::to_string(limit.max);
}

}  // namespace

std::span<const AlignmentLimit> AlignmentLimits() { return kLimits; }

// Only the first byte of each value matches. Offset 9 (high power of point 1) finds the high-power
// entry. Offset 36 (the second byte of devWide) and offset 5 (a tune byte) both give nullptr.
const AlignmentLimit* FindAlignmentLimit(std::size_t offset) {
    for (const AlignmentLimit& limit : kLimits) {
        for (int i = 0; i < limit.count; ++i) {
            const std::size_t at = limit.offset + limit.stride * static_cast<std::size_t>(i);
            if (offset == at) return &limit;
        }
    }
    return nullptr;
}

bool AlignmentValueAccepted(const AlignmentLimit& limit, long value) {
    switch (limit.kind) {
        case Kind::PointFrequency:
            // Zero marks an unused point and passes even though it lies below min.
            return value == 0 || (value >= limit.min && value <= limit.max);
        case Kind::Frequency:
            // Both the bounds and the channel grid must hold. Because of the && order, the grid
            // test only sees values within the bounds.
            return value >= limit.min && value <= limit.max && OnChannelGrid(static_cast<std::uint64_t>(value));
        case Kind::Number:
            break;
    }
    return value >= limit.min && value <= limit.max;
}

std::vector<AlignmentProblem> CheckAlignmentForRadio(const AlignmentRecord& record) {
    std::vector<AlignmentProblem> problems;
    // Every value of every entry is checked and each failure is collected, so one call reports
    // them all instead of stopping at the first.
    for (const AlignmentLimit& limit : kLimits) {
        for (int i = 0; i < limit.count; ++i) {
            const long value = ReadValue(record, limit, i);
            if (AlignmentValueAccepted(limit, value)) continue;
            AlignmentProblem problem;
            problem.caption = limit.caption;
            // Repeated fields get a 1-based number, so the third point's frequency reads "频点 3";
            // single fields keep the bare caption.
            if (limit.count > 1) problem.caption += " " + std::to_string(i + 1);
            // This uses the same offset rule as ReadValue, so the message names the byte that was
            // actually read.
            problem.offset = limit.offset + limit.stride * static_cast<std::size_t>(i);
            switch (limit.kind) {
                case Kind::Frequency: {
                    const auto hz = static_cast<std::uint32_t>(value);
                    problem.value = HzToFreqText(hz);
                    // A frequency inside the radio's range can only have failed on the grid, so
                    // the range alone tells the two reasons apart. accepted stays empty for this
                    // kind.
                    problem.reasonText = InRadioRange(hz) ? own_text::OffChannelGrid : own_text::OutsideRadioRange;
                    break;
                }
                case Kind::PointFrequency:
                    problem.value = std::to_string(value);
                    problem.reasonText = own_text::AlignmentPointOutsideRange;
                    problem.accepted = RangeText(limit);
                    break;
                case Kind::Number:
                    problem.value = std::to_string(value);
                    problem.reasonText = own_text::AlignmentOutsideRange;
                    problem.accepted = RangeText(limit);
                    break;
            }
            problems.push_back(std::move(problem));
        }
    }
    return problems;
}

std::string DescribeAlignmentProblem(const AlignmentProblem& problem) {
    const TextTable own = SelectTextTable(TextFamily::Program);
    // The problem line takes the caption, value and offset. The reason is formatted separately
    // with the accepted range and appended to the same line.
    return FormatText(GetText(own, own_text::AlignmentProblemLine),
                      {problem.caption, problem.value, std::to_string(problem.offset)}) +
           FormatText(GetText(own, problem.reasonText), {problem.accepted});
}

std::string DescribeAlignmentProblems(const std::vector<AlignmentProblem>& problems) {
    const TextTable own = SelectTextTable(TextFamily::Program);
    std::string text = GetText(own, own_text::AlignmentRefusalHeading);
    // Each problem starts a new line under the heading; an empty list yields the heading alone.
    for (const AlignmentProblem& problem : problems) text += "\n" + DescribeAlignmentProblem(problem);
    return text;
}

}  // namespace z62
