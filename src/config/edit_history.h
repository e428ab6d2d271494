// The undo history of the configuration as the user edits it: the record
// with its band and the programming date, kept whole after every user action
// (a 3 KB record makes whole copies the simplest thing that cannot go wrong).
#pragma once

#include <cstddef>
#include <vector>

#include "config/config_state.h"

namespace z62 {

// The part of the configuration a step keeps. The passwords typed for the radio
// at hand (and the choice to write a new one) are not edits of the
// configuration: Undo never changes them, and they mark nothing as changed.
struct EditSnapshot {
    ConfigRecord record{};
    std::uint32_t bandMin = 0;
    std::uint32_t bandMax = 0;
    LastProgramDate lastWrite{};

    static EditSnapshot Of(const ConfigState& state);
    void ApplyTo(ConfigState& state) const;
    bool SameAs(const EditSnapshot& other) const;
};

class EditHistory {
public:
    static constexpr std::size_t kDefaultDepth = 200;
    explicit EditHistory(std::size_t depth = kDefaultDepth);

    // Forgets every step: editing starts from `state`, which counts as unchanged.
    void Start(const ConfigState& state);
    // A user action has ended: one step when it changed the configuration
    // since the last step. A new step empties Redo. Returns whether it took one.
    bool Record(const ConfigState& state);

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ + 1 < states_.size(); }
    // The configuration as before the last step, or after the next one; false
    // (and `state` untouched) when there is none. A change not yet recorded is
    // recorded first, so that Undo takes back exactly it and Redo brings it back.
    bool Undo(ConfigState& state);
    bool Redo(ConfigState& state);

    // The configuration as the last New, Open, Save or Read left it: the
    // window's title marks any other as changed.
    void MarkUnchanged(const ConfigState& state);
    bool Changed(const ConfigState& state) const;

private:
    std::size_t depth_;
    std::vector<EditSnapshot> states_;  // states_[position_] is the configuration now
    std::size_t position_ = 0;
    EditSnapshot unchanged_;
};

}  // namespace z62
