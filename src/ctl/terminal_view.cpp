// Progress and messages on standard error.
#include "ctl/terminal_view.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace z62 {

TerminalView::TerminalView(std::string label, bool showLabel, std::function<void()> onClose)
    : label_(std::move(label)), showLabel_(showLabel), terminal_(::isatty(STDERR_FILENO) == 1), onClose_(std::move(onClose)) {}

void TerminalView::SetProgress(int percent) {
    // The bar starts at 0 and drops back to 0 as a run ends; neither is worth showing.
    if (percent == shown_ || percent == 0) return;
    shown_ = percent;
    if (terminal_ && !showLabel_) {
        const int filled = percent / 5;
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(20 - filled), ' ').c_str(), percent);
        barOnScreen_ = true;
    } else {
        std::fprintf(stderr, "%sprogress %d%%\n", Prefix().c_str(), percent);
    }
    std::fflush(stderr);
}

void TerminalView::ShowMessage(const std::string& text) {
    if (barOnScreen_) std::fputc('\n', stderr);
    barOnScreen_ = false;
    // Every line carries the port, so that the lines of radios side by side are told apart.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::fprintf(stderr, "%s%s\n", Prefix().c_str(), text.substr(start, end - start).c_str());
        start = end + 1;
    }
    std::fflush(stderr);
}

bool TerminalView::ConfirmWrite(const std::string& warning) {
    ShowMessage(warning);
    return true;
}

void TerminalView::CloseView() {
    if (onClose_) onClose_();
}

}  // namespace z62
