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

// Something in the file that keeps it from being imported. `line` counts the
// lines of the file with the header as line 1; `column` is the header name
// (empty for a problem of the file as a whole).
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

struct CsvImportOptions {
    // Keep only the rows whose Location is listed.
    std::optional<LocationList> locations;
    // Place the kept rows, in file order, on channels 1, 2, 3, ...
    bool renumber = false;
};

struct CsvImportResult {
    bool ok = false;
    std::vector<CsvProblem> problems;   // sorted by line; empty when ok
    std::vector<std::string> warnings;  // changes made on the way, such as a name cut to fit
};

// Replaces the 16 channels of `state` (which holds the base file) with the
// rows of the list. Every row is checked first; when anything is wrong every
// problem is reported and `state` is left exactly as it was.
CsvImportResult ImportChannelsCsv(std::string_view csvText, const CsvImportOptions& options, ConfigState& state);

// "71-78" or "1,3,5-7" (spaces allowed around the numbers), locations 0..99999.
// The ranges come out sorted, with overlapping and touching ones joined.
// Returns false and leaves `locations` alone when the text is not such a list.
bool ParseLocationList(std::string_view text, LocationList& locations);

}  // namespace z62
