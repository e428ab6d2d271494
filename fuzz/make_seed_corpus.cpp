// Writes the seed files that are made from the program's own records and the
// simulated radio: a fresh .Kvf and .kvfa, and the radio's replies to whole
// runs for the engine target. Run by hand when the formats change:
//   build-asan/bin/z62-fuzz-seeds fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/config_defaults.h"
#include "engine_run.h"
#include "service/alignment_record.h"
#include "sim/sim_radio.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::printf("%s (%zu bytes)\n", file.c_str(), size);
}

// The port of a seed run: the simulated radio answers, and every answer is
// written down in the script format the engine target reads.
class RecordingPort : public z62::fuzz::ScriptedPort {
public:
    RecordingPort(z62::SimulatedClock& clock, int portCount, z62::SimRadio& radio, std::vector<std::uint8_t>& script)
        : ScriptedPort(clock, {}, portCount), radio_(radio), recorded_(script) {}

protected:
    Reply NextReply(std::span<const std::uint8_t> written) override {
        Reply reply;
        reply.delayMs = 4;
        reply.bytes = radio_.Receive(written);
        z62::fuzz::AppendReply(recorded_, reply.bytes, 1);
        return reply;
    }

private:
    z62::SimRadio& radio_;
    std::vector<std::uint8_t>& recorded_;
};

// A whole run against a simulated radio, as an engine input.
std::vector<std::uint8_t> RecordedRun(z62::fuzz::RunChoice choice, char variant, bool silent) {
    z62::SimRadio radio(variant);
    radio.faults().silent = silent;
    std::vector<std::uint8_t> input = {choice.ToByte()};
    z62::fuzz::EngineRun run(choice, [&](z62::SimulatedClock& clock, int portCount) {
        return std::make_unique<RecordingPort>(clock, portCount, radio, input);
    });
    run.RunToEnd(10 * 60 * 1000);
    std::printf("  run outcome %d\n", static_cast<int>(run.engine->Outcome()));
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace z62;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];

    ConfigState state;
    ResetConfig(state);
    state.record.bandMin = state.curBandMin;
    state.record.bandMax = state.curBandMax;
    WriteFile(corpus / "config_file" / "reset.Kvf", RecordBytes(state.record), kConfigRecordSize);
    WriteFile(corpus / "config_file" / "short.Kvf", RecordBytes(state.record), 100);

    AlignmentRecord alignment{};
    ResetAlignment(alignment, state.curBandMin, state.curBandMax);
    WriteFile(corpus / "alignment_file" / "reset.kvfa", AlignmentBytes(alignment), kAlignmentRecordSize);
    WriteFile(corpus / "alignment_file" / "short.kvfa", AlignmentBytes(alignment), 40);

    struct Seed {
        const char* name;
        fuzz::RunChoice choice;
        char variant;
        bool silent;
    };
    const Seed seeds[] = {
        {"read", {OperationConfig, DirectionRead, false}, 'B', false},
        {"write", {OperationConfig, DirectionWrite, false}, 'S', false},
        {"alignment_read", {OperationAlignment, DirectionRead, false}, 'B', false},
        {"alignment_write", {OperationAlignment, DirectionWrite, false}, 'B', false},
        {"read_port_search", {OperationConfig, DirectionRead, true}, 'B', false},
        {"read_old_radio", {OperationConfig, DirectionRead, false}, 'C', false},
        {"write_silent", {OperationConfig, DirectionWrite, false}, 'B', true},
    };
    for (const Seed& seed : seeds) {
        const auto input = RecordedRun(seed.choice, seed.variant, seed.silent);
        WriteFile(corpus / "engine_run" / seed.name, input.data(), input.size());
    }
    return 0;
}
