// The system's facts with the serial devices as Qt's serial port information
// lists them (with their USB ids, maker and product); everything else as the
// system's files tell it.
#pragma once

#include "link/system_facts.h"

namespace z62 {

class QtSystemFacts : public PosixSystemFacts {
public:
    QtSystemFacts() = default;
    std::vector<SerialDevice> SerialDevices() const override;
};

}  // namespace z62
