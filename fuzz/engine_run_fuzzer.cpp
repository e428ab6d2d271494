// Fuzzes the engine's receive path: a whole Read, Write, alignment read or
// alignment write against a port whose radio answers from the fuzzer's bytes
// (the first byte picks the run, the rest is the script of replies). Every run
// ends in bounded simulated time with the port closed and one message shown,
// and leaves the records as they were unless it succeeded.
#include <cstdint>
#include <span>

#include "engine_run.h"
#include "fuzz_check.h"
#include "state_compare.h"

namespace {

// A run waits at most five seconds for each reply it accepts, and a run has
// fewer than fifty steps even with a port search: ten minutes is far beyond
// any run that ends.
constexpr std::int64_t kLongestRunMs = 10 * 60 * 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> script(data + 1, size - 1);
    fuzz::EngineRun run(fuzz::RunChoice::FromByte(data[0]), [script](SimulatedClock& clock, int portCount) {
        return std::make_unique<fuzz::ScriptedPort>(clock, script, portCount);
    });
    const ConfigState configBefore = run.config;
    const AlignmentRecord alignmentBefore = run.alignment;
    const std::uint8_t customIdBefore = run.customId;

    FUZZ_REQUIRE(run.RunToEnd(kLongestRunMs), "the run ends");
    FUZZ_REQUIRE(!run.port->IsOpen(), "the port is closed at the end");
    FUZZ_REQUIRE(run.view.messages.size() == 1 && run.view.closes == 1, "the run ends once, with one message");
    for (int percent : run.view.progress) FUZZ_REQUIRE(0 <= percent && percent <= 100, "progress stays within 0..100 %");

    if (run.engine->Outcome() != RunOutcome::Success) {
        FUZZ_REQUIRE(fuzz::SameState(run.config, configBefore), "a run that failed leaves the configuration as it was");
        FUZZ_REQUIRE(fuzz::SameAlignment(run.alignment, alignmentBefore), "a run that failed leaves the alignment as it was");
        FUZZ_REQUIRE(run.customId == customIdBefore, "a run that failed leaves the identity as it was");
    } else if (run.choice.direction == DirectionRead) {
        // A read fills the record it reads and no other.
        const bool readsConfig = run.choice.operation == OperationConfig;
        FUZZ_REQUIRE(readsConfig || fuzz::SameState(run.config, configBefore), "an alignment read leaves the configuration");
        FUZZ_REQUIRE(!readsConfig || fuzz::SameAlignment(run.alignment, alignmentBefore), "a configuration read leaves the alignment");
        FUZZ_REQUIRE(run.customId == customIdBefore, "a read leaves the identity");
    }
    return 0;
}
