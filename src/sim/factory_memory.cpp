// A factory-fresh radio memory, built with the program's own defaults.
#include "sim/factory_memory.h"

#include <algorithm>

#include "config/config_defaults.h"
#include "link/memory_map.h"
#include "service/alignment_record.h"
#include "service/calibration.h"

namespace z62 {

// Encodes the reset defaults through the same write path that a real write uses. The alignment is
// reset for the band those defaults select.
void LoadFactoryMemory(SimRadio& radio) {
    ConfigState defaults;
    ResetConfig(defaults);
    AlignmentRecord alignment{};
    ResetAlignment(alignment, defaults.curBandMin, defaults.curBandMax);
    CalibrationBlock calibration{};
    CalibrationSnapshot snapshot;
    GetAdjustmentData(alignment, calibration, snapshot);

    RadioImage image{};
    GetDataForWrite(image, defaults, snapshot, static_cast<RadioVariant>(radio.Variant()), {2026, 1, 1, 0, 0});
    // Copies only 0x4000..0x402F, so the blocks at 0x4040 and 0x4050, filled by the constructor or
    // by SetPassword, stay as they were.
    std::copy_n(image.begin(), 0x30, radio.Memory(0x4000));
    std::copy(calibration.begin(), calibration.end(), radio.Memory(0x81D0));
}

}  // namespace z62
