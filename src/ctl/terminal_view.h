// How a programming run shows itself in a terminal: a progress bar on standard
// error when it is a terminal, plain progress lines otherwise, and the message
// that ends the run. Several runs side by side prefix their lines with the port.
#pragma once

#include <functional>
#include <string>

#include "link/program_view.h"

namespace z62 {

class TerminalView : public ProgramView {
public:
    TerminalView(std::string label, bool showLabel, std::function<void()> onClose);

    void SetProgress(int percent) override;
    // z62ctl asks nothing: the warning is printed and the write goes on.
    bool ConfirmWrite(const std::string& warning) override;
    void ShowMessage(const std::string& text) override;
    void CloseView() override;

private:
    std::string Prefix() const { return showLabel_ ? label_ + ": " : std::string(); }

    std::string label_;
    bool showLabel_;
    bool terminal_;
    int shown_ = -1;
    bool barOnScreen_ = false;
    std::function<void()> onClose_;
};

}  // namespace z62
