// Conversion between the radio's memory image and the configuration record:
// the settings block and the 16 channel records in the encodings of radio
// variants B and S.
#pragma once

#include <cstdint>

#include "config/config_state.h"
#include "link/radio_image.h"
#include "service/calibration.h"

namespace z62 {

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
