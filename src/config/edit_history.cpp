// The undo history.
#include "config/edit_history.h"

#include <cstring>

namespace z62 {

namespace {

// The record without the password fields, which the history leaves to the password dialogs.
void ClearPasswords(ConfigRecord& record) {
    // Zeroing both buffers and the flag makes snapshots that differ only in passwords compare
    // equal in SameAs.
    std::memset(record.accessPassword, 0, sizeof record.accessPassword);
    std::memset(record.newRadioPassword, 0, sizeof record.newRadioPassword);
    record.writeWithNewPassword = 0;
}

}  // namespace

EditSnapshot EditSnapshot::Of(const ConfigState& state) {
    EditSnapshot snapshot;
    snapshot.record = state.record;
    ClearPasswords(snapshot.record);
    snapshot.bandMin = state.curBandMin;
    snapshot.bandMax = state.curBandMax;
    snapshot.lastWrite = state.lastWrite;
    return snapshot;
}

void EditSnapshot::ApplyTo(ConfigState& state) const {
    ConfigRecord restored = record;
    // The passwords in force now are copied into the restored record, so Undo and Redo keep what
    // the user typed.
    std::memcpy(restored.accessPassword, state.record.accessPassword, sizeof restored.accessPassword);
    std::memcpy(restored.newRadioPassword, state.record.newRadioPassword, sizeof restored.newRadioPassword);
    restored.writeWithNewPassword = state.record.writeWithNewPassword;
    state.record = restored;
    state.curBandMin = bandMin;
    state.curBandMax = bandMax;
    state.lastWrite = lastWrite;
}

bool EditSnapshot::SameAs(const EditSnapshot& other) const {
    // Of the date, only year, month, day, hour and minute are compared.
    return std::memcmp(RecordBytes(record), RecordBytes(other.record), kConfigRecordSize) == 0 &&
           bandMin == other.bandMin && bandMax == other.bandMax && lastWrite.year == other.lastWrite.year &&
           lastWrite.month == other.lastWrite.month && lastWrite.day == other.lastWrite.day &&
           lastWrite.hour == other.lastWrite.hour && lastWrite.minute == other.lastWrite.minute;
}

// A depth of 0 becomes 1. One default snapshot is stored so that states_[position_] is valid even
// before Start.
EditHistory::EditHistory(std::size_t depth) : depth_(depth < 1 ? 1 : depth) { states_.emplace_back(); }

void EditHistory::Start(const ConfigState& state) {
    states_.assign(1, EditSnapshot::Of(state));
    position_ = 0;
    // unchanged_ takes the same snapshot, so Changed is false right after Start.
    unchanged_ = states_.front();
}

bool EditHistory::Record(const ConfigState& state) {
    EditSnapshot now = EditSnapshot::Of(state);
    // The comparison is with the current step, not the newest one, so returning by hand to exactly
    // the current step takes no step and keeps Redo.
    if (now.SameAs(states_[position_])) return false;
    states_.resize(position_ + 1);  // what could be redone is gone
    states_.push_back(std::move(now));
    // The history holds depth_ steps back plus the current one. At depth 200, a 202nd entry drops
    // the oldest, leaving 201 entries with position_ at 200.
    if (states_.size() > depth_ + 1) states_.erase(states_.begin());
    position_ = states_.size() - 1;
    return true;
}

bool EditHistory::Undo(ConfigState& state) {
    // If a step is taken here, position_ sits on it, so stepping back restores the configuration
    // from before that change.
    Record(state);
    if (!CanUndo()) return false;
    --position_;
    states_[position_].ApplyTo(state);
    return true;
}

bool EditHistory::Redo(ConfigState& state) {
    // A step taken here has just truncated the redo entries.
    if (Record(state)) return false;  // a change made after the Undo: there is nothing to redo any more
    if (!CanRedo()) return false;
    ++position_;
    states_[position_].ApplyTo(state);
    return true;
}

void EditHistory::MarkUnchanged(const ConfigState& state) { unchanged_ = EditSnapshot::Of(state); }

// Passwords are cleared in the snapshot, so typing one does not mark the configuration as changed.
bool EditHistory::Changed(const ConfigState& state) const { return !EditSnapshot::Of(state).SameAs(unchanged_); }

}  // namespace z62
