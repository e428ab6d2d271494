// Everything the program keeps while it runs, in one place: the configuration
// record with the values beside it, the settings, the alignment record, the
// custom identity, and where COM1..COM9 lead. Windows hold no copies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "config/config_state.h"
#include "config/settings.h"
#include "service/alignment_record.h"

namespace z62 {

struct Workspace {
    ConfigState config;
    ProgramSettings settings;
    AlignmentRecord alignment{};
    std::uint8_t customId = 0;

    std::filesystem::path settingsFile;
    std::string systemLocale;  // for a language setting outside 0..2
    // The device path of COMn, or empty; a simulated radio replaces it for one run of the program.
    std::function<std::string(int)> locatePort;
    // Set when COM1 is a simulated radio inside the program; the port of the
    // settings file is kept aside, to be written back unchanged.
    bool simulatedRadio = false;
    int storedComPort = 1;
};

}  // namespace z62
