// Conversion between the radio's memory image and the configuration record:
// the settings block and the 16 channel records in the encodings of radio
// variants B and S.
#pragma once

#include <cstdint>

#include "config/config_state.h"
#include "link/radio_image.h"
#include "service/calibration.h"

namespace z62 {

// Offsets in the settings block; multi-byte values run to the next offset.
namespace settings_block {
inline constexpr std::size_t kYear = 0x00, kMonth = 0x02, kDay = 0x03, kHour = 0x04, kMinute = 0x05;
inline constexpr std::size_t kTot = 0x06, kToa = 0x08, kKeyBeep = 0x09, kBattSave = 0x0A, kBattSaveRate = 0x0B;
inline constexpr std::size_t kSql = 0x0D, kVoice = 0x0E, kScanMap = 0x0F, kVoxGain = 0x12, kVoxDelay = 0x13;
inline constexpr std::size_t kAlwaysTen = 0x16, kKey1Short = 0x17, kKey2Short = 0x18, kBandMin = 0x19, kBandMax = 0x1D;
inline constexpr std::size_t kAlarmCode = 0x21, kDistanceAlarm = 0x23, kTxBeep = 0x24;
}  // namespace settings_block

struct LocalDateTime {
    std::uint16_t year;
    std::uint8_t month, day, hour, minute;
    std::uint8_t second = 0;  // names the backup files; the radio keeps minutes
};
LocalDateTime CurrentLocalDateTime();

// Builds the image for a write: clears it, encodes every channel in use with
// its calibration bytes from `snapshot`, the settings block, the password
// block of `newRadioPassword` at 0x4040 and the programming date `now`.
void GetDataForWrite(RadioImage& image, const ConfigState& state, const CalibrationSnapshot& snapshot,
                     RadioVariant variant, const LocalDateTime& now);

// Takes a read image into the record: channels, scan list, settings, band
// (400..480 MHz when the radio's is outside 100..600 MHz) and programming date.
void SetDataToSoftware(const RadioImage& image, ConfigState& state, RadioVariant variant);

// Recomputes bytes 18..20 of every channel record in the image from the new calibration.
void ReAnalyseChInfor(RadioImage& image, const CalibrationSnapshot& snapshot, RadioVariant variant,
                      std::uint32_t curBandMin);

}  // namespace z62
