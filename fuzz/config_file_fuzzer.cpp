// Fuzzes the .Kvf loader: the input is the file. Only a file of exactly the
// record's size with a band the radio can hold loads, and then as its bytes;
// every other file is refused, and a refusal changes nothing.
#include <cstdint>
#include <cstring>
#include <string>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "fuzz_check.h"
#include "scratch_file.h"
#include "unusual_paths.h"
#include "state_compare.h"

namespace {

// A state whose every byte is known and differs from a fresh one, so that any
// byte the loader touches shows.
z62::ConfigState MarkedState() {
    z62::ConfigState state;
    z62::ResetConfig(state);
    std::uint8_t* bytes = z62::RecordBytes(state.record);
    for (std::size_t i = 0; i < z62::kConfigRecordSize; ++i) bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ (i * 7 + 1));
    state.curBandMin = 123456789;
    state.curBandMax = 987654321;
    state.bandSelect = 3;
    state.language = 2;
    state.comPort = 5;
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    const ConfigState before = MarkedState();

    for (const auto& path : fuzz::NotRegularFiles()) {
        ConfigState state = before;
        std::string why;
        FUZZ_REQUIRE(!LoadConfigFile(path, state, &why), "a path that is not a regular file is refused");
        FUZZ_REQUIRE(fuzz::SameState(state, before), "a refused load changes nothing");
        FUZZ_REQUIRE(!why.empty(), "a refused load says why");
    }

    const auto file = fuzz::Scratch().File("fuzz.Kvf");
    fuzz::WriteWholeFile(file, data, size);
    ConfigState state = before;
    std::string why;
    const bool loaded = LoadConfigFile(file, state, &why);
    if (size != kConfigRecordSize) FUZZ_REQUIRE(!loaded && !why.empty(), "a file of another size is refused with a reason");
    if (!loaded) {
        FUZZ_REQUIRE(fuzz::SameState(state, before), "a refused load changes nothing");
        return 0;
    }
    FUZZ_REQUIRE(std::memcmp(RecordBytes(state.record), data, kConfigRecordSize) == 0, "the record is the file's bytes");
    FUZZ_REQUIRE(state.curBandMin == state.record.bandMin && state.curBandMax == state.record.bandMax,
                 "the file's band becomes the current band");
    FUZZ_REQUIRE(state.curBandMin < state.curBandMax && state.curBandMin >= 100000000 && state.curBandMax <= 600000000,
                 "only a band the radio can hold is taken");
    FUZZ_REQUIRE(fuzz::SameSettingsBesideRecord(state, before), "a load changes nothing beside the record and band");
    return 0;
}
