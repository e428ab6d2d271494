// Writes the seed files that are made from the program's own records and the
// simulated radio: a fresh .Kvf and .kvfa, and the radio's replies to whole
// runs for the engine target, some of them stopped or losing the radio. Run
// by hand when the formats change:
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
    RecordingPort(z62::SimulatedClock& clock, int portCount, z62::fuzz::LinkFault fault, z62::SimRadio& radio,
                  std::vector<std::uint8_t>& script)
        : ScriptedPort(clock, {}, portCount, fault), radio_(radio), recorded_(script) {}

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

struct Recorded {
    std::vector<std::uint8_t> input;
    int firstWriteRequest = 0;  // the number of the run's first write request, 0: none
    int requests = 0;
};

// A whole run against a simulated radio, as an engine input.
Recorded RecordedRun(z62::fuzz::RunChoice choice, char variant, bool silent, z62::fuzz::StopPlan stop = {},
                     z62::fuzz::LinkFault fault = {}) {
    using namespace z62;
    SimRadio radio(variant);
    radio.faults().silent = silent;
    Recorded recorded;
    recorded.input = fuzz::EngineInput::Header(choice, stop, fault);
    fuzz::EngineRun run(
        choice,
        [&](SimulatedClock& clock, int portCount, fuzz::LinkFault linkFault) {
            return std::make_unique<RecordingPort>(clock, portCount, linkFault, radio, recorded.input);
        },
        stop, fault);
    run.RunToEnd(10 * 60 * 1000);
    recorded.firstWriteRequest = run.port->FirstWriteRequest();
    recorded.requests = run.port->Requests();
    std::printf("  run outcome %d, %d requests, first write request %d\n", static_cast<int>(run.engine->Outcome()),
                recorded.requests, recorded.firstWriteRequest);
    return recorded;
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
    const fuzz::RunChoice configWrite{OperationConfig, DirectionWrite};
    const fuzz::RunChoice alignmentWrite{OperationAlignment, DirectionWrite};
    const Seed seeds[] = {
        {"read", {OperationConfig, DirectionRead}, 'B', false},
        {"write", configWrite, 'S', false},
        {"alignment_read", {OperationAlignment, DirectionRead}, 'B', false},
        {"alignment_write", alignmentWrite, 'B', false},
        {"read_port_search", {OperationConfig, DirectionRead, true}, 'B', false},
        {"read_old_radio", {OperationConfig, DirectionRead}, 'C', false},
        {"write_silent", configWrite, 'B', true},
        {"write_no_backup_no_verify", {OperationConfig, DirectionWrite, false, true, true}, 'B', false},
        {"write_slow_start", {OperationConfig, DirectionWrite, false, false, false, true}, 'B', false},
    };
    for (const Seed& seed : seeds) {
        const Recorded recorded = RecordedRun(seed.choice, seed.variant, seed.silent);
        WriteFile(corpus / "engine_run" / seed.name, recorded.input.data(), recorded.input.size());
    }

    // Runs that are stopped or lose the radio: before the first block, on the
    // first block, in the middle of the blocks and in the read-back.
    struct Interrupted {
        const char* name;
        fuzz::RunChoice choice;
        int fromFirstWrite;  // the request, counted from the first write request (negative: before it);
                             // a read's from its first request
        int stopDelayMs;     // -1: no stop
        int faultKind;       // 0 none, 1 silent, 2 pulled
    };
    const Interrupted interrupted[] = {
        {"write_stopped_in_backup", configWrite, -6, 2, 0},
        {"write_stopped_on_first_block", configWrite, 0, 0, 0},
        {"write_stopped_between_blocks", configWrite, 10, 5, 0},
        {"write_stopped_in_read_back", configWrite, 30, 2, 0},
        {"write_silent_in_blocks", configWrite, 8, -1, 1},
        {"write_cable_pulled_in_blocks", configWrite, 8, -1, 2},
        {"write_cable_pulled_in_read_back", configWrite, 30, -1, 2},
        {"alignment_write_stopped_in_blocks", alignmentWrite, 12, 3, 0},
        {"alignment_write_silent_in_blocks", alignmentWrite, 12, -1, 1},
        {"read_stopped", {OperationConfig, DirectionRead}, 10, 2, 0},
    };
    for (const Interrupted& seed : interrupted) {
        // Where the first block goes out in a whole run of the same kind.
        const fuzz::RunChoice written{seed.choice.operation, DirectionWrite};
        const int firstWrite = seed.choice.direction == DirectionWrite ? RecordedRun(written, 'B', false).firstWriteRequest : 0;
        const int at = firstWrite + seed.fromFirstWrite;
        fuzz::StopPlan stop;
        if (seed.stopDelayMs >= 0) stop = {at, seed.stopDelayMs};
        fuzz::LinkFault fault;
        if (seed.faultKind == 1) fault.silentFrom = at;
        if (seed.faultKind == 2) fault.pulledAt = at;
        const Recorded recorded = RecordedRun(seed.choice, 'B', false, stop, fault);
        WriteFile(corpus / "engine_run" / seed.name, recorded.input.data(), recorded.input.size());
    }
    return 0;
}
