// Open and Save of the configuration file.
#include "config/config_file.h"

#include <cstring>

namespace z62 {

bool LoadConfigFile(const std::filesystem::path& path, ConfigState& state, std::string* why) {
    const FileBytes file = ReadRegularFile(path, kConfigRecordSize, WhenLonger::ReadStart);
    if (!file) {
        if (why) *why = file.error;
        return false;
    }
    std::memcpy(RecordBytes(state.record), file.bytes.data(), file.bytes.size());
    state.curBandMax = state.record.bandMax;
    state.curBandMin = state.record.bandMin;
    return true;
}

std::vector<std::uint8_t> ConfigFileBytes(ConfigState& state) {
    state.record.bandMax = state.curBandMax;
    state.record.bandMin = state.curBandMin;
    const std::uint8_t* bytes = RecordBytes(state.record);
    return {bytes, bytes + kConfigRecordSize};
}

SaveResult SaveConfigFile(const std::filesystem::path& path, ConfigState& state) {
    return SaveFileSafely(path, ConfigFileBytes(state));
}

std::filesystem::path WithDefaultExtension(std::filesystem::path path, const char* extension) {
    if (!path.has_extension()) path += std::string(".") + extension;
    return path;
}

}  // namespace z62
