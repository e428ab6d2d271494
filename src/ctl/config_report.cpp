// The text report of a configuration.
#include "ctl/config_report.h"

#include <algorithm>
#include <array>
#include <vector>

#include "config/channel_cells.h"
#include "config/freq_codec.h"
#include "config/option_lists.h"

namespace z62 {
namespace {

constexpr int kTextBand = 238, kTextChannelPage = 25, kTextOptionsPage = 35, kTextOn = 201, kTextOff = 202;

// Removes the "&" that marks a menu accelerator; none of the report's texts need it.
std::string Plain(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

std::string PadTo(const std::string& text, std::size_t width) {
    const std::size_t used = DisplayWidth(text);
    return text + std::string(width > used ? width - used : 0, ' ');
}

}  // namespace

std::size_t DisplayWidth(const std::string& utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) length = 4, code = lead & 0x07;
        else if (lead >= 0xE0) length = 3, code = lead & 0x0F;
        else if (lead >= 0xC0) length = 2, code = lead & 0x1F;
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                          (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                          (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                          (code >= 0xFFE0 && code <= 0xFFE6);
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

std::string ConfigReport(const ConfigState& state, const TextTable& texts) {
    std::string report = Plain(GetText(texts, kTextBand)) + ": " + HzToFreqText(state.curBandMin) + "-" +
                         HzToFreqText(state.curBandMax) + "\n\n";

    // The channel table, each column as wide as its widest text.
    std::vector<std::array<std::string, kChannelColumnCount>> rows(kChannelCount + 1);
    for (int column = 0; column < kChannelColumnCount; ++column)
        rows[0][static_cast<std::size_t>(column)] = GetText(texts, ChannelHeaderText(column));
    for (int n = 1; n <= kChannelCount; ++n)
        for (int column = 0; column < kChannelColumnCount; ++column)
            rows[static_cast<std::size_t>(n)][static_cast<std::size_t>(column)] = ChannelCellText(state.record, n, column, texts);
    std::array<std::size_t, kChannelColumnCount> widths{};
    for (const auto& row : rows)
        for (std::size_t column = 0; column < widths.size(); ++column) widths[column] = std::max(widths[column], DisplayWidth(row[column]));

    report += Plain(GetText(texts, kTextChannelPage)) + "\n";
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < widths.size(); ++column) line += PadTo(row[column], widths[column] + 2);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        report += line + "\n";
    }

    report += "\n" + Plain(GetText(texts, kTextOptionsPage)) + "\n";
    std::vector<std::pair<std::string, std::string>> options;
    for (OptionList list : kOptionLists) {
        const auto entries = OptionEntries(list, texts);
        const int selected = OptionSelection(list, state.record);
        options.emplace_back(GetText(texts, OptionLabelText(list)),
                             selected < 0 ? "-" : entries[static_cast<std::size_t>(selected)]);
    }
    for (OptionCheck check : kOptionChecks)
        options.emplace_back(GetText(texts, OptionLabelText(check)),
                             GetText(texts, OptionChecked(check, state.record) ? kTextOn : kTextOff));
    std::size_t labelWidth = 0;
    for (const auto& option : options) labelWidth = std::max(labelWidth, DisplayWidth(option.first));
    for (const auto& [label, value] : options) report += PadTo(label, labelWidth) + "  " + value + "\n";
    return report;
}

}  // namespace z62
