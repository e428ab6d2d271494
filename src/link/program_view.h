// What a programming run shows: its progress, the message that ends it, and
// the closing of its dialog. The programming dialog, z62ctl's terminal, or a
// recorder in the tests.
#pragma once

#include <string>

namespace z62 {

class ProgramView {
public:
    virtual ~ProgramView() = default;
    virtual void SetProgress(int percent) = 0;
    // Shows the message that ends the run and returns once the user has seen it.
    virtual void ShowMessage(const std::string& text) = 0;
    // The run is over: the dialog closes.
    virtual void CloseView() = 0;
};

}  // namespace z62
