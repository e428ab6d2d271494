// The 16 channels as a CSV channel list in the generic column layout that
// multi-radio programming tools and spreadsheets exchange (export and import).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_state.h"

namespace z62 {

// The header line (Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq,
// cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip,
// Power, Comment, URCALL, RPT1CALL, RPT2CALL, DVCODE), then one line per
// channel in use with Location = channel number. Lines end with CRLF as
// spreadsheets and other CSV writers end them; names are decoded from GBK.
std::string ExportChannelsCsv(const ConfigState& state);

// Channel rows for the clipboard: the header line, then the line of each listed
// channel (1..16) that is in use, in the order listed, as ExportChannelsCsv
// writes it but with `separator` (',' or '\t') between the cells. A cell that
// holds the separator, a quote or a line end is quoted as CSV quotes it, so
// that PasteChannelRows reads it back.
std::string ExportChannelRows(const ConfigState& state, const std::vector<int>& channels, char separator);

// Something in the file that keeps it from being imported. `line` counts the
// lines of the file with the header as line 1 (0 for a problem that lies in no
// line); `column` is the header name (empty for a problem of the file as a
// whole). `value` is the cell as a message shows it: invalid UTF-8 shown as
// U+FFFD, and cut after 40 characters with an ellipsis.
struct CsvProblem {
    int line;
    std::string column;
    std::string value;
    std::string reason;
};

// One item of a Locations filter: "71-78" is {71, 78}, "12" is {12, 12}.
struct LocationRange {
    int first;
    int last;
    bool operator==(const LocationRange&) const = default;
};
// A Locations filter as sorted, separate ranges; a wide range stays one item.
using LocationList = std::vector<LocationRange>;

bool ListsLocation(const LocationList& locations, int location);

// Who chose the options, and so how a problem names them: z62ctl's
// --locations and --renumber, or the import dialog's Locations field and
// "Place on channels 1, 2, 3, …" check box.
enum class CsvOptionWords { Command, Window };

struct CsvImportOptions {
    // Keep only the rows whose Location is listed.
    std::optional<LocationList> locations;
    // Place the kept rows, in file order, on channels 1, 2, 3, ...
    bool renumber = false;
    CsvOptionWords words = CsvOptionWords::Command;
};

struct CsvImportResult {
    bool ok = false;
    std::vector<CsvProblem> problems;   // sorted by line; empty when ok
    std::vector<std::string> warnings;  // changes made on the way, such as a name cut to fit
    std::vector<int> channels;          // the channels the rows went onto, ascending; empty when not ok
};

// Replaces the 16 channels of `state` (which holds the base file) with the
// rows of the list. Every row is checked first; when anything is wrong every
// problem is reported and `state` is left exactly as it was.
// What the layout does not carry (squelch mode, busy inhibit, DTMF, DCS
// encryption, compander, scrambler) comes from the base channel only for a row
// that lands on the channel its own Location names; a row placed on any other
// channel (--renumber, a paste) starts there as a new channel. Where a row on
// its own Location changes the receive frequency and keeps settings a new
// channel would not have, a warning names the channel and those settings.
CsvImportResult ImportChannelsCsv(std::string_view csvText, const CsvImportOptions& options, ConfigState& state);

// Puts rows from the clipboard (a spreadsheet's, a text editor's or
// ExportChannelRows') on channel `firstChannel` and the channels after it, in
// the order of the text, and every other channel stays as it was. Their
// Location does not place them; it only tells, as in the import, whether a row
// is back on its own channel (and keeps what the layout does not carry) or
// starts as a new channel. The cells are parted by tabs when the first line that is
// not blank holds a tab, else by commas. The first record is a header line
// when it names a column of the layout, except in the cells where a row in the
// layout's order may hold such text ("Tone" in the Tone cell, anything in the
// Name and Comment cells). Without a header the columns are in the order of
// the layout's header, and lines count from the first line of the text.
// The rows are read and checked as the import reads and checks them, against
// the band of `state`, and with the same outcome: on any problem every problem
// is reported and `state` is left exactly as it was. A row with no channel left
// up to channel 16, text without rows and a first channel outside 1..16
// (line 0) are problems too.
CsvImportResult PasteChannelRows(std::string_view text, int firstChannel, ConfigState& state);

// "71-78" or "1,3,5-7" (spaces allowed around the numbers), locations 0..99999.
// The ranges come out sorted, with overlapping and touching ones joined.
// Returns false and leaves `locations` alone when the text is not such a list.
bool ParseLocationList(std::string_view text, LocationList& locations);

}  // namespace z62
