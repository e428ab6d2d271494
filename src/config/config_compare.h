// What differs between two configurations, in the words the window uses: for
// a channel, the grid's column caption and both cells as the grid shows them;
// for an option, the options page's caption and both entries; the band; and
// whether a password changed, never the password itself. The programming date
// of each side is told, but it is no difference.
#pragma once

#include <string>
#include <vector>

#include "config/config_state.h"
#include "config/texts.h"

namespace z62 {

enum class DifferenceKind {
    Channel,        // one field of a channel used on both sides
    WholeChannel,   // a channel empty on one side and used on the other
    Option,         // one of the options page's lists or check boxes
    HiddenSettings, // settings the radio keeps that the window does not show (the side keys, the alarm)
    Band,
    Password,       // values hidden: only that it changes
};

struct ConfigDifference {
    DifferenceKind kind = DifferenceKind::Channel;
    int channel = 0;     // 1..16 for Channel and WholeChannel, else 0
    int column = -1;     // the grid column of a Channel difference (a name: the Name column); -1 for the others
    std::string item;    // "Channel 7", the options page's title, the band's caption, "Password"
    std::string field;   // the column's or option's caption; empty for a whole channel
    std::string from;    // the value as shown; "empty" for an unused channel; empty when hidden
    std::string to;
    bool hidden = false; // a password: the values are not shown, only "changed"
};

struct ConfigComparison {
    std::vector<ConfigDifference> differences;
    // "Last Program Date: 2026-12-01 14:03" of each side, or empty where the side has none (a file).
    std::string fromDate;
    std::string toDate;
    bool Same() const { return differences.empty(); }
};

// Which two configurations are compared. Channel names are kept in files only,
// so they count only between two files. A radio never tells its password: a
// file written with a new password changes it.
enum class CompareSides { TwoFiles, RadioToFile };

// The differences from `from` to `to`, in the language of `texts` (the main table).
ConfigComparison CompareConfigs(const ConfigState& from, const ConfigState& to, CompareSides sides,
                                const TextTable& texts);

// One difference as a line: "Channel 7, RX Frequency: 446.00625 → 446.01250",
// "Channel 5: empty → 446.00625, …", "Password: changed".
std::string DifferenceLine(const ConfigDifference& difference, const TextTable& texts);

// Every difference, one line each.
std::string DifferenceLines(const ConfigComparison& comparison, const TextTable& texts);

// The differences for scripts: the header "Item,Field,From,To" and one row each.
std::string DifferencesCsv(const ConfigComparison& comparison, const TextTable& texts);

// The text a hidden value is shown as ("changed").
std::string HiddenValueText(const TextTable& texts);

}  // namespace z62
