// In-use bits, the new-channel defaults and the tone check word of the
// configuration record.
#include "config/config_record.h"

namespace z62 {
namespace {

// Index n lives in bit n%8 of byte n/8: n=7 is byte 0 bit 7, n=9 is byte 1 bit 1, n=16 is byte 2
// bit 0. The 16 indexes therefore span three bytes, and bit 0 of byte 0 is never read.
bool CheckBit(const std::uint8_t* bits, int n) {
    if (n < 1 || n > 16) return false;
    return (bits[n / 8] >> (n % 8)) & 1u;
}

// An n outside 1..16 changes nothing, so a bad index cannot write past the three bytes it uses.
void SetBit(std::uint8_t* bits, int n, bool used) {
    if (n < 1 || n > 16) return;
    const auto mask = static_cast<std::uint8_t>(1u << (n % 8));
    if (used)
        bits[n / 8] |= mask;
    else
        bits[n / 8] &= static_cast<std::uint8_t>(~mask);
}

}  // namespace

bool CheckChannelUsed(const ConfigRecord& record, int n) { return CheckBit(record.chUsedBits, n); }
void SetChannelUsed(ConfigRecord& record, int n, bool used) { SetBit(record.chUsedBits, n, used); }
bool CheckAddrBookUsed(const ConfigRecord& record, int n) { return CheckBit(record.addrBookUsedBits, n); }
void SetAddrBookUsed(ConfigRecord& record, int n, bool used) { SetBit(record.addrBookUsedBits, n, used); }

// Rows are indexed by channel number directly because row 0 is unused. Clearing chFlags1 leaves
// squelch mode 0 and busy inhibit off.
void StringGridAutoFullRow(ConfigRecord& record, int n) {
    if (n < 1 || n > kChannelCount) return;
    ChInfor& row = record.chInfor[n];
    row.txFreq = static_cast<std::uint32_t>(row.rxFreq);
    row.rxToneType = ToneOff;
    row.rxTone = 0;
    row.txToneType = ToneOff;
    row.txTone = 0;
    row.chFlags1 = 0;
    row.scrambler = 0;
    row.flagsSpare = 0;
    row.chFlags2 = kFlags2Wide | kFlags2HighPower | kFlags2ScanAdd;
}

// CTCSS keeps the value's low 12 bits; any other type keeps the low 10 bits times 5. Worked
// example for CTCSS 885 (0x0375): swapped 0x7503 = 29955, 29955 % 600 = 555, base 1200, result
// 1755.
std::uint16_t ToneCheckWord(std::uint8_t toneType, std::uint16_t toneValue) {
    if (toneType == ToneOff) return 0;
    const std::uint16_t b = toneType == ToneCtcss ? static_cast<std::uint16_t>(toneValue & 0x0FFF)
                                                  : static_cast<std::uint16_t>((toneValue & 0x03FF) * 5);
    const std::uint16_t swapped = static_cast<std::uint16_t>((b << 8) | (b >> 8));
    // b below 1200 gives 1200..1799, b from 1200 to 1799 gives 1800..2399, and higher b gives
    // 600..1199. A tone that is not off therefore never yields the 0 of an off tone.
    const std::uint16_t base = b < 1200 ? 1200 : (b < 1800 ? 1800 : 600);
    return static_cast<std::uint16_t>(swapped % 600 + base);
}

}  // namespace z62
