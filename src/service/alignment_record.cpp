// The alignment defaults and the chip status reply.
#include "service/alignment_record.h"

#include <cstring>

namespace z62 {
namespace {

constexpr std::uint32_t kHzPerMhz = 1000000;

// Only fields with a nonzero default are set here; every other field keeps the zero left by
// ResetAlignment's memset.
void StoreDefaultValues(AlignmentRecord& record) {
    record.devWide = 20;
    record.devWideSpe1 = 5;
    record.devWideSpe2 = 10;
    record.dtmfAmpWide = 127;
    record.amp1750Wide = 127;
    record.ctcssDevWide = 4;
    record.dcsDevWide = 1;
    record.devNarrow = 16;
    record.devNarrowSpe1 = 65;
    record.devNarrowSpe2 = 53;
    record.dtmfAmpNarrow = 127;
    record.amp1750Narrow = 127;
    record.ctcssDevNarrow = 14;
    record.dcsDevNarrow = 13;
    record.micGainFine = 15;
    record.micGain = 43;
    record.pga = 1;
    record.noiseTh = 650;
    record.noiseThNar = 700;
    record.moduTh = 110;
    record.pkdetTh = 63;
    record.pkdetThNar = 63;
    record.rssi3Th = 700;
    record.noise2Th = 650;
    record.moduDetect = 1;
    record.pkdetDetect = 1;
    record.sqLevel1 = 22;
    record.sqLevel5 = 23;
    record.sqLevel9 = 25;
    record.voxLevel1 = 200;
    record.voxLevel9 = 40;
    record.battLowPowerOff = 1;
    record.chipXtal = 1;  // 13 MHz
    record.agingFreq = 435025000;
}

void SetDefaultPoint(CalPoint& point, std::uint32_t mhz) {
    point.freqMhz = static_cast<std::uint16_t>(mhz);
    point.powerHigh = 7;
    point.powerLow = 0;
}

// Points 0..2 at the band's lower edge, middle and upper edge; 3 and 4 stay empty.
void StoreDefaultPoints(AlignmentRecord& record, std::uint32_t curBandMin, std::uint32_t curBandMax) {
    // The middle is taken in Hz before dividing to MHz: 136,000,000..174,000,000 gives
    // 155,000,000, stored as 155.
    const std::uint32_t middle = curBandMin + (curBandMax - curBandMin) / 2;
    std::uint32_t top = curBandMax / kHzPerMhz;
    // The top is rounded up only when a fraction of a MHz remains: 479,995,000 gives 480, while
    // 174,000,000 stays 174. The lower edge and the middle are truncated instead, so 136,500,000
    // gives 136.
    if (curBandMax % kHzPerMhz != 0) ++top;
    SetDefaultPoint(record.points[0], curBandMin / kHzPerMhz);
    SetDefaultPoint(record.points[1], middle / kHzPerMhz);
    SetDefaultPoint(record.points[2], top);
}

// Bit(0xA0, 7) and Bit(0xA0, 5) give 1, while Bit(0xA0, 6) gives 0.
std::uint8_t Bit(std::uint8_t byte, int bit) { return static_cast<std::uint8_t>((byte >> bit) & 1u); }

}  // namespace

void ResetAlignment(AlignmentRecord& record, std::uint32_t curBandMin, std::uint32_t curBandMax) {
    // Zeroing first means every field without a default ends as 0. This includes points 3 and 4,
    // the middle power, tune and RSSI of each point, the chip status and both squelch-offset
    // arrays.
    std::memset(AlignmentBytes(record), 0, kAlignmentRecordSize);
    StoreDefaultValues(record);
    StoreDefaultPoints(record, curBandMin, curBandMax);
}

// Reply bytes 4 and 7 are not read. reply[3] carries four comparison flags, in bits 7, 5, 3 and 2.
void Set1846StatucData(AlignmentRecord& record, const std::uint8_t reply[11]) {
    ChipStatus& status = record.chipStatus;
    status.statBattery = reply[0];
    status.statRssi = reply[1];
    status.statNoise = reply[2];
    status.statModu = reply[8];
    status.statModuCmp = Bit(reply[3], 7);
    status.statRssiCmp1 = Bit(reply[3], 5);
    status.statNoiseCmp1 = Bit(reply[3], 3);
    status.statNoise2Cmp = Bit(reply[3], 2);
    status.statRssi3Cmp = Bit(reply[5], 7);
    status.statPkdetCmp = Bit(reply[6], 7);
    // The reply sends the offset high byte first, so 0x01, 0x2C stores 300.
    status.statOffset = static_cast<std::uint16_t>(reply[9] << 8 | reply[10]);
}

}  // namespace z62
