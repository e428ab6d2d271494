// What a programming run shows: its progress, the question a warning before a
// write asks, the message that ends it, and the closing of its dialog. The programming dialog, z62ctl's terminal, or a
// recorder in the tests.
#pragma once

#include <string>

namespace z62 {

class ProgramView {
public:
    virtual ~ProgramView() = default;
    virtual void SetProgress(int percent) = 0;
    // A warning before a write (channels outside the file's band): returns
    // whether to write anyway. No ends the run before the port is opened.
    virtual bool ConfirmWrite(const std::string& warning) = 0;
    // Shows the message that ends the run and returns once the user has seen it.
    virtual void ShowMessage(const std::string& text) = 0;
    // The run is over: the dialog closes.
    virtual void CloseView() = 0;
};

}  // namespace z62
