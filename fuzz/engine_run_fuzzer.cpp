// Fuzzes the engine's receive path: a whole Read, Write, alignment read or
// alignment write against a port whose radio answers from the fuzzer's bytes.
// The input's header picks the run, a moment at which the user stops it and a
// request at which the radio falls silent or the cable is pulled; the rest is
// the script of replies. Every run ends in bounded simulated time with the port
// closed and one message shown, and leaves the records as they were unless it
// succeeded. A stop before the first write request ends the run at once with
// nothing written; a stop later lets only the block on its way go out, then
// ends the radio's session. A write succeeds only when every block it sent was
// acknowledged, never when the link failed under it, and a write that did not
// succeed says what the radio holds.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "config/texts.h"
#include "engine_run.h"
#include "fuzz_check.h"
#include "state_compare.h"

namespace {

// A run waits at most five seconds for each reply it accepts, and a run has
// fewer than fifty steps even with a port search: ten minutes is far beyond
// any run that ends.
constexpr std::int64_t kLongestRunMs = 10 * 60 * 1000;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    fuzz::EngineInput input;
    if (!fuzz::EngineInput::Parse(std::span<const std::uint8_t>(data, size), input)) return 0;
    const std::span<const std::uint8_t> script = input.script;
    fuzz::EngineRun run(
        input.choice,
        [script](SimulatedClock& clock, int portCount, fuzz::LinkFault fault) {
            return std::make_unique<fuzz::ScriptedPort>(clock, script, portCount, fault);
        },
        input.stop, input.fault);
    const bool writes = run.choice.direction == DirectionWrite;
    run.afterStop = [&run] {
        if (run.writeBegunAtStop) return;
        // Nothing written yet: the run is over at once, with the port closed.
        FUZZ_REQUIRE(run.engine->Finished(), "a stop before any write ends the run at once");
        FUZZ_REQUIRE(run.engine->Outcome() == RunOutcome::Cancelled, "a stop before any write ends it Cancelled");
        FUZZ_REQUIRE(!run.port->IsOpen(), "a stop before any write closes the port");
    };
    const ConfigState configBefore = run.config;
    const AlignmentRecord alignmentBefore = run.alignment;
    const std::uint8_t customIdBefore = run.customId;

    FUZZ_REQUIRE(run.RunToEnd(kLongestRunMs), "the run ends");
    FUZZ_REQUIRE(!run.port->IsOpen(), "the port is closed at the end");
    FUZZ_REQUIRE(run.view.messages.size() == 1 && run.view.closes == 1, "the run ends once, with one message");
    for (int percent : run.view.progress) FUZZ_REQUIRE(0 <= percent && percent <= 100, "progress stays within 0..100 %");

    const RunOutcome outcome = run.engine->Outcome();
    const std::string& message = run.view.messages.front();
    const fuzz::ScriptedPort& port = *run.port;
    const bool sentWrite = port.WriteRequests() > 0;
    FUZZ_REQUIRE(writes || !sentWrite, "a read sends no write request");
    FUZZ_REQUIRE(run.engine->WriteBegun() == sentWrite, "the engine knows whether it sent a write request");

    // What the run says about the radio when it did not succeed.
    const TextTable own = SelectTextTable(TextFamily::Program);
    const std::string nothingWritten = GetText(own, own_text::NothingWritten);
    const std::string partlyWritten = GetText(own, own_text::PartlyWritten);
    FUZZ_REQUIRE(outcome == RunOutcome::Success || !sentWrite || !Contains(message, nothingWritten),
                 "a run that sent a write request never says that nothing was written");
    if (writes && (outcome == RunOutcome::CommunicationFailed || outcome == RunOutcome::Cancelled)) {
        if (!sentWrite) {
            FUZZ_REQUIRE(Contains(message, nothingWritten), "a write that ends before its first block says nothing was written");
            FUZZ_REQUIRE(!Contains(message, partlyWritten), "a write that wrote nothing does not say the radio holds part");
        } else {
            FUZZ_REQUIRE(Contains(message, partlyWritten), "a write that ends after its first block says the radio may hold part");
        }
    }
    if (sentWrite && outcome != RunOutcome::Success) {
        const std::filesystem::path& backup = run.engine->BackupFile();
        FUZZ_REQUIRE(backup.empty() || Contains(message, backup.string()), "a write that did not succeed names its backup");
    }
    // The radio's copy is kept before the first block is written.
    const bool backsUp = writes && !run.choice.noBackup &&
                         !(run.choice.operation == OperationConfig && run.engine->Variant() == RadioVariant::C);
    if (sentWrite && backsUp) {
        const std::filesystem::path& backup = run.engine->BackupFile();
        FUZZ_REQUIRE(!backup.empty() && std::filesystem::is_regular_file(backup), "a write keeps a backup before its first block");
    }

    // The user's stop.
    if (run.stopped) {
        FUZZ_REQUIRE(outcome != RunOutcome::Success, "a stopped run does not succeed");
        if (!run.writeBegunAtStop) {
            FUZZ_REQUIRE(!sentWrite, "a run stopped before any write request sends none");
            FUZZ_REQUIRE(outcome == RunOutcome::Cancelled, "a run stopped before any write request ends Cancelled");
            FUZZ_REQUIRE(!writes || Contains(message, nothingWritten), "a write stopped before its first block says nothing was written");
        } else {
            FUZZ_REQUIRE(port.WriteAddressChanges() == run.addressChangesAtStop,
                         "a write stopped once writing began sends no block after the one on its way");
            if (outcome == RunOutcome::Cancelled)
                FUZZ_REQUIRE(port.LastRequestByte() == 'E', "a write stopped at a block boundary ends the radio's session");
        }
    }

    // A write is a success only where the radio took every block.
    if (outcome == RunOutcome::Success) {
        FUZZ_REQUIRE(port.EveryWrittenBlockAcknowledged(), "a write succeeds only when every block was acknowledged");
        FUZZ_REQUIRE(port.FailedWrites() == 0, "a run whose port failed does not succeed");
        FUZZ_REQUIRE(!port.SilencedRequest(), "a run whose radio fell silent before answering does not succeed");
    }

    if (outcome != RunOutcome::Success) {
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
