// Fuzzes the CSV import. The first byte picks the options: bit 0 a Locations
// filter (its text is the bytes up to the first newline), bit 1 renumbering;
// the rest is the channel list. A refused import leaves the state byte for byte
// as it was; an accepted one lists no problems, starts every row placed away
// from its own Location as a new channel (the base channels carry settings no
// column holds, to be seen if they stay), and exports to a list that imports
// again to the same record.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/channel_csv.h"
#include "config/config_defaults.h"
#include "fuzz_check.h"
#include "imported_state.h"
#include "state_compare.h"

namespace {

// The state the list is imported into: the defaults with two channels in use,
// so that a refused import has something to keep.
const z62::ConfigState& BaseState() {
    static const z62::ConfigState base = z62::fuzz::Marked(z62::fuzz::ImportedState(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Power\r\n"
        "2,Base,446.006250,,0.000000,Tone,88.5,88.5,023,NN,NFM,Low\r\n"
        "9,Other,439.000000,-,5.000000,DTCS,88.5,88.5,754,RN,FM,High\r\n"));
    return base;
}

// A parsed list is sorted, its ranges are separate, and a lookup agrees with
// walking the ranges.
void CheckLocationList(const z62::LocationList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        FUZZ_REQUIRE(0 <= list[i].first && list[i].first <= list[i].last && list[i].last <= 99999,
                     "a range is in order and within 0..99999");
        if (i > 0) FUZZ_REQUIRE(list[i - 1].last + 1 < list[i].first, "ranges are sorted, neither overlapping nor touching");
    }
    for (const z62::LocationRange& range : list)
        for (int probe : {range.first - 1, range.first, range.last, range.last + 1}) {
            const bool walked = std::any_of(list.begin(), list.end(), [probe](const z62::LocationRange& r) {
                return r.first <= probe && probe <= r.last;
            });
            FUZZ_REQUIRE(z62::ListsLocation(list, probe) == walked, "a lookup finds exactly the listed locations");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CsvImportOptions options;
    options.renumber = (data[0] & 2) != 0;
    if (data[0] & 1) {
        const std::size_t newline = std::min(text.find('\n'), text.size());
        const std::string_view locationsText = text.substr(0, newline);
        text.remove_prefix(std::min(newline + 1, text.size()));
        const LocationList untouched = {{-5, -7}};
        LocationList list = untouched;
        if (ParseLocationList(locationsText, list)) {
            CheckLocationList(list);
            options.locations = list;
        } else {
            FUZZ_REQUIRE(list == untouched, "a refused list of locations is left alone");
        }
    }

    ConfigState state = BaseState();
    const CsvImportResult result = ImportChannelsCsv(text, options, state);
    if (!result.ok) {
        FUZZ_REQUIRE(fuzz::SameState(state, BaseState()), "a refused import leaves the state byte for byte as it was");
        FUZZ_REQUIRE(!result.problems.empty(), "a refused import says why");
        FUZZ_REQUIRE(std::is_sorted(result.problems.begin(), result.problems.end(),
                                    [](const CsvProblem& a, const CsvProblem& b) { return a.line < b.line; }),
                     "problems are sorted by line");
        return 0;
    }
    FUZZ_REQUIRE(result.problems.empty(), "an accepted import lists no problems");
    const bool noLocationColumn = text.find("Location") == std::string_view::npos;
    fuzz::CheckUnlisted(state, BaseState(), result.channels,
                        !options.renumber  ? fuzz::Placing::OnOwnLocation
                        : noLocationColumn ? fuzz::Placing::AwayFromOwnLocation
                                           : fuzz::Placing::Any);
    FUZZ_REQUIRE(state.curBandMin == BaseState().curBandMin && state.curBandMax == BaseState().curBandMax &&
                     fuzz::SameSettingsBesideRecord(state, BaseState()),
                 "an import changes only the record");

    // What was imported exports to a list that imports to the same record.
    ConfigState again = state;
    const CsvImportResult reimport = ImportChannelsCsv(ExportChannelsCsv(state), {}, again);
    FUZZ_REQUIRE(reimport.ok, "an exported list imports");
    FUZZ_REQUIRE(fuzz::SameState(again, state), "export then import keeps the record");
    return 0;
}
