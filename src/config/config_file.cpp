// Open and Save of the configuration file.
#include "config/config_file.h"

#include <cstring>

#include "config/freq_codec.h"
#include "config/texts.h"

namespace z62 {

namespace {

std::string OwnText(int index, std::initializer_list<std::string> arguments) {
    return FormatText(GetText(SelectTextTable(TextFamily::Program), index), arguments);
}

bool ValidBand(std::uint32_t min, std::uint32_t max) {
    return min < max && min >= kRadioRangeMin && max <= kRadioRangeMax;
}

}  // namespace

bool LoadConfigFile(const std::filesystem::path& path, ConfigState& state, std::string* why) {
    const FileBytes file = ReadRecordFile(path, kConfigRecordSize);
    if (!file) {
        if (why) *why = file.wrongSize ? OwnText(own_text::NotAConfigurationFile, {std::to_string(file.size)}) : file.error;
        return false;
    }
    // The band travels into the settings file and bounds every edit: one that is
    // no range (a file of zeros, a damaged copy) is not taken.
    ConfigRecord record;
    std::memcpy(RecordBytes(record), file.bytes.data(), kConfigRecordSize);
    if (!ValidBand(record.bandMin, record.bandMax)) {
        if (why)
            *why = OwnText(own_text::ConfigFileBandInvalid, {HzToFreqText(record.bandMin), HzToFreqText(record.bandMax)});
        return false;
    }
    state.record = record;
    state.curBandMax = record.bandMax;
    state.curBandMin = record.bandMin;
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
