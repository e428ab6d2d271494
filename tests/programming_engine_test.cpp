// The programming engine against a misbehaving line: noise, silence, lost and
// damaged replies, other ports, and a port that goes away during a run.
#include <gtest/gtest.h>

#include <cstring>

#include "link_bench.h"

namespace z62 {
namespace {

using testing::Blocks;
using testing::LinkBench;
using testing::operator+;

std::vector<std::string> ReadLog() {
    return std::vector<std::string>{"R4040", "R4050"} + Blocks('R', 0x4000, 3) + Blocks('R', 0x8080, 21);
}

int WakeupsSent(const SimulatedPort& port) {
    int count = 0;
    for (const auto& frame : port.Writes())
        if (frame == std::vector<std::uint8_t>{'P', 'R', 'O', 'G', 'R', 'A', 'M'}) ++count;
    return count;
}

// The first wake-up goes out when the port has settled, the next one a send
// period later; the slow start waits one period more for the first.
TEST(ProgrammingEngineTest, TheFirstWakeupsGoOutAfterTheStartSleep) {
    struct Case {
        bool slowStart;
        std::int64_t firstMs, secondMs;
    };
    for (const Case& c : {Case{false, 500, 1500}, Case{true, 1500, 2500}}) {
        LinkBench bench;
        bench.config.slowStart = c.slowStart;
        bench.radio.faults().silent = true;  // the first wake-up goes unanswered
        bench.engine.SetOperation(OperationConfig, DirectionRead);
        bench.engine.ProgramStartClick();
        EXPECT_EQ(bench.clock.Period(EngineTimer::TimeOut), 6000);
        EXPECT_EQ(bench.clock.Period(EngineTimer::Tx), 1000);
        if (c.firstMs > 500) {
            bench.clock.RunUntil(bench.engine, c.firstMs - 1);
            EXPECT_EQ(WakeupsSent(bench.port), 0) << c.slowStart;
        }
        bench.clock.RunUntil(bench.engine, c.firstMs);
        EXPECT_EQ(WakeupsSent(bench.port), 1) << c.slowStart;
        bench.clock.RunUntil(bench.engine, c.secondMs - 1);
        EXPECT_EQ(WakeupsSent(bench.port), 1) << c.slowStart;
        bench.clock.RunUntil(bench.engine, c.secondMs);
        EXPECT_EQ(WakeupsSent(bench.port), 2) << c.slowStart;
        // The failure time stays where it was, whatever the start.
        EXPECT_TRUE(bench.clock.RunUntilFinished(bench.engine));
        EXPECT_EQ(bench.clock.NowMs(), 500 + 6000) << c.slowStart;

        LinkBench answering;
        answering.config.slowStart = c.slowStart;
        EXPECT_EQ(answering.Run(OperationConfig, DirectionWrite), RunOutcome::Success) << answering.engine.EndMessage();
        EXPECT_EQ(answering.Run(OperationConfig, DirectionRead), RunOutcome::Success) << c.slowStart;
    }
}

TEST(ProgrammingEngineTest, NoiseBeforeTheAnswerIsDropped) {
    LinkBench bench('S');
    bench.radio.faults().noiseBeforeAnswer = 5;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    EXPECT_EQ(bench.engine.Variant(), RadioVariant::S);
}

TEST(ProgrammingEngineTest, ASilentRadioFailsSixSecondsAfterTheStart) {
    LinkBench bench;
    bench.radio.faults().silent = true;
    const ConfigState before = bench.config;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_EQ(bench.clock.NowMs(), 500 + 6000);
    EXPECT_EQ(WakeupsSent(bench.port), 6);  // every second from 0.5 s to 5.5 s
    EXPECT_EQ(bench.view.messages, std::vector<std::string>{"Communication failed"});
    EXPECT_EQ(bench.port.OpenNumber(), 0);
    EXPECT_EQ(0, std::memcmp(&bench.config.record, &before.record, sizeof(ConfigRecord)));
}

TEST(ProgrammingEngineTest, SilenceLaterInTheRunFailsFiveSecondsAfterTheLastReply) {
    LinkBench bench;
    bench.radio.faults().dropReplies = 1000;
    bench.radio.faults().dropRepliesAfter = 4;  // two handshake blocks, two settings blocks
    const ConfigState before = bench.config;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    // The fourth reply came 4 ms after its request; five requests of the fifth block followed, one a second.
    EXPECT_EQ(bench.RequestLog().size(), 4u + 5u);
    EXPECT_EQ(0, std::memcmp(&bench.config.record, &before.record, sizeof(ConfigRecord)));
}

TEST(ProgrammingEngineTest, ALostReplyIsAskedForAgainASecondLater) {
    LinkBench bench;
    bench.radio.faults().dropReplies = 1;
    bench.radio.faults().dropRepliesAfter = 10;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    auto expected = ReadLog();
    expected.insert(expected.begin() + 11, expected[10]);  // the eleventh request went out twice
    EXPECT_EQ(bench.RequestLog(), expected);
}

TEST(ProgrammingEngineTest, AReplyOneByteTooLongIsNotAcceptedAndTheRequestRepeats) {
    LinkBench bench;
    bench.radio.faults().extraByteReplies = 3;  // both handshake blocks pass (at least 20 bytes), the first settings block does not
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    auto expected = ReadLog();
    expected.insert(expected.begin() + 3, "R4000");
    EXPECT_EQ(bench.RequestLog(), expected);
}

TEST(ProgrammingEngineTest, ABadAcknowledgementFailsTheWriteAtOnce) {
    LinkBench bench;
    bench.radio.faults().badAcknowledge = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::CommunicationFailed);
    EXPECT_EQ(bench.RequestLog().back(), "W4000");
    EXPECT_LT(bench.clock.NowMs(), 2000);
}

TEST(ProgrammingEngineTest, AReplyWithAnotherAddressIsStoredAtTheRequestedPlace) {
    LinkBench source;
    source.config.record.sql = 9;
    ASSERT_EQ(source.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
    LinkBench bench;
    bench.radio.MemoryImage() = source.radio.MemoryImage();
    bench.radio.faults().otherAddress = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    EXPECT_EQ(bench.config.record.sql, 9);
}

TEST(ProgrammingEngineTest, ALengthByteLargerThanTheDataCopiesOnlyWhatArrived) {
    LinkBench source;
    source.config.record.sql = 2;
    ASSERT_EQ(source.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
    LinkBench bench;
    bench.radio.MemoryImage() = source.radio.MemoryImage();
    bench.radio.faults().lengthByteExcess = 200;
    bench.radio.faults().noiseBeforeAnswer = 200;  // leaves non-zero bytes behind every reply in the buffer
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    EXPECT_EQ(bench.config.record.sql, 2);
    // Nothing beyond the blocks was touched: not after the settings block, not after the last channel block.
    EXPECT_TRUE(std::all_of(bench.engine.Image().begin() + 0x41D0, bench.engine.Image().end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(bench.engine.Image().begin() + 0x30, bench.engine.Image().begin() + 0x40,
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(ProgrammingEngineTest, ADataReplyThatIsNotAWFrameFailsAtOnce) {
    for (int after : {0, 1, 3}) {  // the first and second handshake block, a settings block
        LinkBench bench;
        bench.radio.faults().wrongLetterAfter = after;
        EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed) << after;
        EXPECT_EQ(bench.RequestLog().size(), static_cast<std::size_t>(after + 1)) << after;
        EXPECT_LT(bench.clock.NowMs(), 1600) << after;
    }
}

TEST(ProgrammingEngineTest, SilenceDuringThePasswordBlockFailsFiveSecondsAfterTheAnswer) {
    LinkBench bench;
    bench.radio.faults().dropReplies = 1000;  // the wake-up is answered, no block ever is
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    // The answer came 4 ms after the first wake-up at 0.5 s and was taken at the next poll.
    EXPECT_GE(bench.clock.NowMs(), 504 + 5000);
    EXPECT_LE(bench.clock.NowMs(), 510 + 5000);
    EXPECT_EQ(bench.RequestLog(), std::vector<std::string>(5, "R4040"));
}

TEST(ProgrammingEngineTest, ChipStatusDiscardsOtherAnswersAndRetriesEverySecond) {
    LinkBench bench;
    bench.radio.SetChipStatus({77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    bench.engine.SetOperation(OperationChipStatus, DirectionRead);
    bench.engine.ProgramStartClick();
    bench.port.InjectIncoming({'B', 'X', 'Y'});  // not a status reply: thrown away
    EXPECT_TRUE(bench.clock.RunUntilFinished(bench.engine));
    EXPECT_EQ(bench.engine.Outcome(), RunOutcome::Success);
    EXPECT_EQ(bench.alignment.chipStatus.statBattery, 77);

    LinkBench silent;
    silent.radio.faults().silent = true;
    EXPECT_EQ(silent.Run(OperationChipStatus, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_EQ(silent.clock.NowMs(), 500 + 6000);
    EXPECT_EQ(silent.radio.StatusRequests(), 6);  // every second from 0.5 s to 5.5 s
}

TEST(ProgrammingEngineTest, AYAnswerOnTheLastPortFailsWithAutoSearch) {
    LinkBench bench;
    bench.radio.faults().answerY = true;
    bench.config.autoSearchPort = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_LT(bench.clock.NowMs(), 2000);
}

TEST(ProgrammingEngineTest, AYAnswerFailsWithoutAutoSearch) {
    LinkBench bench;
    bench.radio.faults().answerY = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_LT(bench.clock.NowMs(), 2000);
}

TEST(ProgrammingEngineTest, AutoSearchMovesOnAfterAYAnswer) {
    LinkBench bench;
    SimRadio other('Y');
    other.faults().answerY = true;
    bench.port.Connect(1, &other);
    bench.port.Connect(4, &bench.radio);
    bench.config.autoSearchPort = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    EXPECT_EQ(bench.port.Opened(), (std::vector<int>{1, 4}));
}

TEST(ProgrammingEngineTest, AutoSearchGivesEachPortThreeWakeups) {
    LinkBench bench;
    SimRadio silent('B');
    silent.faults().silent = true;
    bench.port.Connect(1, &silent);
    bench.port.Connect(2, nullptr);  // a port with nothing on it
    bench.port.Connect(6, &bench.radio);
    bench.config.autoSearchPort = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    EXPECT_EQ(bench.port.Opened(), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(silent.WakeUps(), 3);
    EXPECT_EQ(WakeupsSent(bench.port), 3 + 3 + 1);
}

// Three wake-ups a port, a second apart; the next port after its 50 ms settle.
TEST(ProgrammingEngineTest, AutoSearchFailsAfterTheLastPort) {
    for (const bool slowStart : {false, true}) {
        LinkBench bench;
        bench.config.slowStart = slowStart;
        bench.radio.faults().silent = true;
        bench.port.Connect(2, nullptr);
        bench.config.autoSearchPort = true;
        EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
        EXPECT_EQ(bench.port.Opened(), (std::vector<int>{1, 2}));
        EXPECT_EQ(WakeupsSent(bench.port), 6) << slowStart;
        EXPECT_EQ(bench.radio.WakeUps(), 3) << slowStart;
        // Each port settles 50 ms after it opens. COM1 hears its wake-ups at 0.55, 1.55 and
        // 2.55 s (slow: 1.55, 2.55, 3.55 s), COM2 three in the seconds after the fourth tick,
        // and the search ends at the eighth.
        EXPECT_EQ(bench.clock.NowMs(), slowStart ? 8600 : 7600);
    }
}

// A reply is taken the moment its last byte arrives, also when it comes in
// pieces, not at the next receive poll.
TEST(ProgrammingEngineTest, RepliesAreTakenAsTheyArrive) {
    struct Case {
        int bytesPerArrival;
        std::int64_t blockRequestMs, nextRequestMs;
    };
    // The wake-up goes out at 0.5 s and its answer letter arrives 4 ms later; the
    // 20-byte reply to R4040 4 ms after that, whole or in five pieces 1 ms apart.
    for (const Case& c : {Case{0, 504, 508}, Case{4, 504, 512}}) {
        LinkBench bench;
        bench.port.LineOf(1).bytesPerArrival = c.bytesPerArrival;
        bench.radio.ClearLog();
        bench.engine.SetOperation(OperationConfig, DirectionRead);
        bench.engine.ProgramStartClick();
        bench.clock.RunUntil(bench.engine, c.blockRequestMs - 1);
        EXPECT_TRUE(bench.RequestLog().empty()) << c.bytesPerArrival;
        bench.clock.RunUntil(bench.engine, c.blockRequestMs);
        EXPECT_EQ(bench.RequestLog(), std::vector<std::string>{"R4040"}) << c.bytesPerArrival;
        bench.clock.RunUntil(bench.engine, c.nextRequestMs - 1);
        EXPECT_EQ(bench.RequestLog().size(), 1u) << c.bytesPerArrival;
        bench.clock.RunUntil(bench.engine, c.nextRequestMs);
        EXPECT_EQ(bench.RequestLog().size(), 2u) << c.bytesPerArrival;
        EXPECT_TRUE(bench.clock.RunUntilFinished(bench.engine));
        EXPECT_EQ(bench.engine.Outcome(), RunOutcome::Success) << c.bytesPerArrival;
    }
}

// Every port opened is asked for low latency; one that refuses works as before.
TEST(ProgrammingEngineTest, PortsAreAskedForLowLatencyAndARefusalChangesNothing) {
    for (const bool refuses : {false, true}) {
        LinkBench bench;
        bench.port.LineOf(1).refusesLowLatency = refuses;
        EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success) << refuses;
        EXPECT_EQ(bench.port.LineOf(1).lowLatencyRequests, 1) << refuses;
    }
    LinkBench search;
    SimRadio silent('B');
    silent.faults().silent = true;
    search.port.Connect(1, &silent).refusesLowLatency = true;
    search.port.Connect(3, &search.radio);
    search.config.autoSearchPort = true;
    EXPECT_EQ(search.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    EXPECT_EQ(search.port.LineOf(1).lowLatencyRequests, 1);
    EXPECT_EQ(search.port.LineOf(3).lowLatencyRequests, 1);
}

TEST(ProgrammingEngineTest, AutoSearchSkipsBusyPortsAndPortsThatRefuseTheirSettings) {
    LinkBench bench;
    bench.port.Connect(2, nullptr).busy = true;
    bench.port.Connect(3, nullptr).refusesSettings = true;
    bench.port.Connect(5, &bench.radio);
    bench.port.LineOf(1).exists = false;
    bench.config.autoSearchPort = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    EXPECT_EQ(bench.engine.FoundPorts(), (std::vector<int>{3, 5}));
    EXPECT_EQ(bench.port.Opened(), (std::vector<int>{5}));
}

TEST(ProgrammingEngineTest, AutoSearchWithoutAnyPortFailsAtOnce) {
    LinkBench bench;
    bench.port.LineOf(1).exists = false;
    bench.config.autoSearchPort = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_EQ(bench.clock.NowMs(), 0);
}

TEST(ProgrammingEngineTest, APortWithoutPermissionSaysHowToFixIt) {
    LinkBench bench;
    bench.port.LineOf(1).permissionDenied = true;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_EQ(bench.engine.LastPortError(), PortError::PermissionDenied);
    ASSERT_EQ(bench.view.messages.size(), 1u);
    EXPECT_NE(bench.view.messages[0].find("Communication failed"), std::string::npos);
    EXPECT_NE(bench.view.messages[0].find("dialout"), std::string::npos);

    // With the automatic search the refused device is not offered, and the message says why.
    LinkBench searching;
    searching.port.LineOf(1).permissionDenied = true;
    searching.config.autoSearchPort = true;
    EXPECT_EQ(searching.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_NE(searching.view.messages.at(0).find("dialout"), std::string::npos);

    LinkBench missing;
    missing.config.comPort = 4;
    EXPECT_EQ(missing.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_EQ(missing.engine.LastPortError(), PortError::NotFound);
    EXPECT_EQ(missing.view.messages[0].find("dialout"), std::string::npos);
}

TEST(ProgrammingEngineTest, APortThatGoesAwayEndsTheRunAtOnce) {
    for (int writes : {0, 3, 12}) {
        LinkBench bench;
        bench.port.LineOf(1).failAfterWrites = writes;
        EXPECT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::CommunicationFailed) << writes;
        EXPECT_EQ(bench.port.OpenNumber(), 0);
        EXPECT_LT(bench.clock.NowMs(), 2500) << "no waiting for the time-out";
    }
}

TEST(ProgrammingEngineTest, FloodedInputIsPurgedAndTheRequestRepeats) {
    LinkBench bench;
    bench.engine.SetOperation(OperationConfig, DirectionRead);
    bench.engine.ProgramStartClick();
    bench.clock.RunUntil(bench.engine, 1400);
    bench.port.InjectIncoming(std::vector<std::uint8_t>(300, 0x55));
    EXPECT_TRUE(bench.clock.RunUntilFinished(bench.engine));
    EXPECT_EQ(bench.engine.Outcome(), RunOutcome::Success);
}

TEST(ProgrammingEngineTest, ClosingTheDialogStopsEverythingWithoutAMessage) {
    LinkBench bench;
    bench.radio.faults().silent = true;
    bench.engine.SetOperation(OperationConfig, DirectionRead);
    bench.engine.ProgramStartClick();
    bench.clock.RunUntil(bench.engine, 2000);
    bench.engine.FormClose();
    EXPECT_EQ(bench.engine.Outcome(), RunOutcome::Cancelled);
    EXPECT_EQ(bench.port.OpenNumber(), 0);
    EXPECT_FALSE(bench.clock.Running(EngineTimer::Tx));
    EXPECT_FALSE(bench.clock.Running(EngineTimer::Rx));
    EXPECT_FALSE(bench.clock.Running(EngineTimer::TimeOut));
    EXPECT_TRUE(bench.view.messages.empty());
}

TEST(ProgrammingEngineTest, ProgressRisesToOneHundredThenResets) {
    LinkBench bench;
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    const auto& p = bench.view.progress;
    EXPECT_NE(std::find(p.begin(), p.end(), 1), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), 91), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), 100), p.end());
    EXPECT_EQ(p.back(), 0);
}

// A full write sends more blocks than its progress steps count; the bar never passes full.
TEST(ProgrammingEngineTest, ProgressNeverPassesOneHundred) {
    for (const int operation : {OperationConfig, OperationAlignment}) {
        for (const int direction : {DirectionRead, DirectionWrite}) {
            LinkBench bench;
            for (int n = 1; n <= kChannelCount; ++n) {
                bench.config.record.chInfor[n].rxFreq = 440000000;
                SetChannelUsed(bench.config.record, n, true);
            }
            ASSERT_EQ(bench.Run(operation, direction), RunOutcome::Success) << operation << direction;
            const auto& p = bench.view.progress;
            EXPECT_EQ(*std::max_element(p.begin(), p.end()), 100) << operation << direction;
        }
    }
}

}  // namespace
}  // namespace z62
