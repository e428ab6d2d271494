// The undo history and the row commands on the record, without any window.
#include <gtest/gtest.h>

#include <cstring>

#include "config/channel_rows.h"
#include "config/config_defaults.h"
#include "config/edit_history.h"

namespace z62 {
namespace {

// A state with ResetConfig's defaults. The later asserts show sql 5, a band starting at 400000000
// Hz, lastWrite year 0 and channel 2's RX frequency 0.
ConfigState Fresh() {
    ConfigState state;
    ResetConfig(state);
    return state;
}

// Marks channel n used with receive frequency hz. StringGridAutoFullRow fills the rest of the row
// as the grid does when a frequency is typed.
void PutChannel(ConfigRecord& record, int n, std::uint32_t hz) {
    record.chInfor[n].rxFreq = hz;
    StringGridAutoFullRow(record, n);
    SetChannelUsed(record, n, true);
}

// Record returns true only when the state differs from the last step. Three steps are taken here,
// then walked back and forth.
TEST(EditHistoryTest, UndoAndRedoWalkTheStepsAndANewChangeEmptiesRedo) {
    ConfigState state = Fresh();
    EditHistory history;
    history.Start(state);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Record(state)) << "no change, no step";

    PutChannel(state.record, 1, 446006250);     // a cell
    ASSERT_TRUE(history.Record(state));
    state.record.sql = 9;                        // an option
    ASSERT_TRUE(history.Record(state));
    // The band and lastWrite belong to a step. Undoing the third step therefore gives back
    // 400000000 and year 0 while sql stays 9.
    state.curBandMin = 136000000;                // a band that travels with a file opened
    state.curBandMax = 174000000;
    state.lastWrite.year = 2026;                 // and the date a Read brings
    ASSERT_TRUE(history.Record(state));

    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state.curBandMin, 400000000u);
    EXPECT_EQ(state.lastWrite.year, 0);
    EXPECT_EQ(state.record.sql, 9);
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state.record.sql, 5);
    EXPECT_TRUE(CheckChannelUsed(state.record, 1));
    ASSERT_TRUE(history.Redo(state));
    EXPECT_EQ(state.record.sql, 9);
    // Two Undos after the Redo go back past the first step to the state given to Start. There
    // channel 1 is unused, and a further Undo returns false.
    ASSERT_TRUE(history.Undo(state));
    ASSERT_TRUE(history.Undo(state));
    EXPECT_FALSE(CheckChannelUsed(state.record, 1));
    EXPECT_FALSE(history.Undo(state));

    // Recording a new step after Undo drops the steps that could have been redone.
    PutChannel(state.record, 2, 446018750);
    ASSERT_TRUE(history.Record(state));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(state));
    EXPECT_TRUE(CheckChannelUsed(state.record, 2));
}

// Undo first takes the unrecorded sql 2 as a step of its own and brings back 1. Redo can then
// return to 2.
TEST(EditHistoryTest, AChangeNotYetRecordedIsTheFirstThingUndone) {
    ConfigState state = Fresh();
    EditHistory history;
    history.Start(state);
    state.record.sql = 1;
    history.Record(state);
    state.record.sql = 2;  // typed, not yet recorded
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state.record.sql, 1);
    ASSERT_TRUE(history.Redo(state));
    EXPECT_EQ(state.record.sql, 2);
    // A change after an Undo is a new step; what could be redone is gone, not brought back over it.
    ASSERT_TRUE(history.Undo(state));
    state.record.sql = 7;
    // Redo fails once the state has changed since the Undo, and it leaves the new value 7 in
    // place.
    EXPECT_FALSE(history.Redo(state));
    EXPECT_EQ(state.record.sql, 7);
    // Undo from the unrecorded 7 goes to the recorded 1, with the 2 no longer between them.
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state.record.sql, 1);
}

// depth+5 steps are recorded, but only depth can be undone. With depth 3: 8 steps, 3 Undos,
// leaving step 5's 400000000+12500*5 = 400062500.
TEST(EditHistoryTest, KeepsAsManyStepsAsItsDepthAndAtLeastAHundred) {
    for (const std::size_t depth : {std::size_t{3}, EditHistory::kDefaultDepth}) {
        ConfigState state = Fresh();
        EditHistory history(depth);
        history.Start(state);
        const int steps = static_cast<int>(depth) + 5;
        for (int i = 1; i <= steps; ++i) {
            // Each step sets a different frequency, so every Record sees a change and returns
            // true.
            state.record.chInfor[1].rxFreq = 400000000u + 12500u * static_cast<unsigned>(i);
            ASSERT_TRUE(history.Record(state));
        }
        int undone = 0;
        while (history.Undo(state)) ++undone;
        EXPECT_EQ(undone, static_cast<int>(depth));
        EXPECT_EQ(state.record.chInfor[1].rxFreq, 400000000u + 12500u * static_cast<unsigned>(steps - depth));
    }
}

// The default depth keeps at least 100 steps. All 100 undo back to the state given to Start, where
// channel 2's frequency is ResetConfig's 0.
TEST(EditHistoryTest, AHistoryMadeWithoutADepthTakesBackAHundredSteps) {
    ConfigState state = Fresh();
    EditHistory history;
    history.Start(state);
    for (int i = 1; i <= 100; ++i) {
        state.record.chInfor[2].rxFreq = 400000000u + 12500u * static_cast<unsigned>(i);
        ASSERT_TRUE(history.Record(state));
    }
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(history.Undo(state)) << i;
    EXPECT_EQ(state.record.chInfor[2].rxFreq, 0u);
}

// accessPassword, newRadioPassword and writeWithNewPassword are left out of the comparison and out
// of what Undo restores.
TEST(EditHistoryTest, ThePasswordsAreNoEditsOfTheConfiguration) {
    ConfigState state = Fresh();
    EditHistory history;
    history.Start(state);
    state.record.sql = 1;
    history.Record(state);
    // Typed in the password dialogs, which are no step: Undo keeps them and takes back the option.
    std::strcpy(state.record.accessPassword, "4711");
    std::strcpy(state.record.newRadioPassword, "1111");
    state.record.writeWithNewPassword = 1;
    // Only the password fields changed, so Record reports no step.
    EXPECT_FALSE(history.Record(state));
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state.record.sql, 5);
    EXPECT_STREQ(state.record.accessPassword, "4711");
    EXPECT_STREQ(state.record.newRadioPassword, "1111");
    EXPECT_EQ(state.record.writeWithNewPassword, 1);
}

// Changed compares against the state given to Start or the last MarkUnchanged, not against the
// number of steps.
TEST(EditHistoryTest, ChangedSinceTheLastNewOpenSaveOrRead) {
    ConfigState state = Fresh();
    EditHistory history;
    history.Start(state);
    EXPECT_FALSE(history.Changed(state));
    state.record.sql = 3;
    history.Record(state);
    EXPECT_TRUE(history.Changed(state));
    history.MarkUnchanged(state);  // saved
    EXPECT_FALSE(history.Changed(state));
    // After Undo, sql is back to 5 while the saved state holds 3, so the state counts as changed.
    // Redo brings back 3, and with it the unchanged state.
    history.Undo(state);
    EXPECT_TRUE(history.Changed(state)) << "the saved file holds the newer value";
    history.Redo(state);
    EXPECT_FALSE(history.Changed(state));
}

// MoveChannels returns the new positions of the moved channels, which is where a caller puts its
// selection.
TEST(ChannelRowsTest, MoveSwapsWithTheNeighbourAndStopsAtTheEnds) {
    ConfigRecord record = Fresh().record;
    PutChannel(record, 1, 446006250);
    PutChannel(record, 2, 446018750);
    PutChannel(record, 3, 446031250);
    const ConfigRecord before = record;

    // {2, 3} moved up by one: each swaps with the channel above, so channel 1's contents end at 3.
    EXPECT_EQ(MoveChannels(record, {2, 3}, -1), (std::vector<int>{1, 2}));
    EXPECT_EQ(record.chInfor[1].rxFreq, 446018750u);
    EXPECT_EQ(record.chInfor[2].rxFreq, 446031250u);
    EXPECT_EQ(record.chInfor[3].rxFreq, 446006250u);
    // When the block already starts at channel 1 nothing moves, and the same positions come back.
    EXPECT_EQ(MoveChannels(record, {1, 2}, -1), (std::vector<int>{1, 2})) << "the top cannot move up";
    EXPECT_EQ(MoveChannels(record, {1, 2}, +1), (std::vector<int>{2, 3}));
    // A whole-record byte comparison shows that moving down restores every byte, in-use bits
    // included.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "down undoes up";

    // A channel moved onto an empty place leaves an empty channel behind, with its in-use bit.
    EXPECT_EQ(MoveChannels(record, {3}, +1), (std::vector<int>{4}));
    EXPECT_FALSE(CheckChannelUsed(record, 3));
    EXPECT_TRUE(CheckChannelUsed(record, 4));
    // Channel 16 is the last one, so moving it down returns it in place.
    EXPECT_EQ(MoveChannels(record, {16}, +1), (std::vector<int>{16}));

    // DeleteChannels clears only the in-use bits of the listed channels. The bytes of row 1 are
    // checked to remain.
    DeleteChannels(record, {1, 4});
    EXPECT_FALSE(CheckChannelUsed(record, 1));
    EXPECT_FALSE(CheckChannelUsed(record, 4));
    EXPECT_TRUE(CheckChannelUsed(record, 2));
    EXPECT_EQ(record.chInfor[1].rxFreq, 446006250u) << "the row keeps its bytes, as when the grid clears it";
}

}  // namespace
}  // namespace z62
