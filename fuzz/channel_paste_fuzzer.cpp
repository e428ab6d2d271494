// Fuzzes the paste of channel rows. The first byte picks the first channel
// (0..17, so that channels outside 1..16 are tried too); the rest is the text
// from the clipboard. A refused paste leaves the state byte for byte as it was;
// an accepted one changes only channels from the first one on, nothing but
// channels, fills each channel either as a new one or keeping all of what the
// list does not carry, and its channels copied and pasted again at the same
// place give the same record.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "config/channel_csv.h"
#include "config/config_defaults.h"
#include "fuzz_check.h"
#include "imported_state.h"
#include "state_compare.h"

namespace {

// Three channels in use, so that a paste has neighbours to leave alone.
const z62::ConfigState& BaseState() {
    static const z62::ConfigState base = z62::fuzz::Marked(z62::fuzz::ImportedState(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Power\r\n"
        "1,One,446.006250,,0.000000,Tone,88.5,88.5,023,NN,NFM,Low\r\n"
        "8,Eight,439.000000,-,5.000000,DTCS,88.5,88.5,754,RN,FM,High\r\n"
        "16,Last,470.000000,,0.000000,,88.5,88.5,023,NN,FM,High\r\n"));
    return base;
}

// The record with the channel rows and their in-use bits blanked: what a paste must not touch.
z62::ConfigRecord WithoutChannels(const z62::ConfigRecord& record) {
    z62::ConfigRecord rest = record;
    std::memset(rest.chInfor, 0, sizeof rest.chInfor);
    std::memset(rest.chUsedBits, 0, sizeof rest.chUsedBits);
    return rest;
}

bool SameChannel(const z62::ConfigRecord& a, const z62::ConfigRecord& b, int n) {
    return std::memcmp(&a.chInfor[n], &b.chInfor[n], sizeof(z62::ChInfor)) == 0 &&
           z62::CheckChannelUsed(a, n) == z62::CheckChannelUsed(b, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    if (size == 0) return 0;
    const int first = data[0] % 18;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    ConfigState state = BaseState();
    const CsvImportResult result = PasteChannelRows(text, first, state);
    if (!result.ok) {
        FUZZ_REQUIRE(fuzz::SameState(state, BaseState()), "a refused paste leaves the state byte for byte as it was");
        FUZZ_REQUIRE(!result.problems.empty(), "a refused paste says why");
        return 0;
    }
    FUZZ_REQUIRE(first >= 1 && first <= 16, "a paste needs a channel to start on");
    FUZZ_REQUIRE(result.problems.empty(), "an accepted paste lists no problems");
    fuzz::CheckUnlisted(state, BaseState(), result.channels, fuzz::Placing::Any);
    FUZZ_REQUIRE(fuzz::SameRecord(WithoutChannels(state.record), WithoutChannels(BaseState().record)) &&
                     state.curBandMin == BaseState().curBandMin && state.curBandMax == BaseState().curBandMax &&
                     fuzz::SameSettingsBesideRecord(state, BaseState()),
                 "a paste changes nothing but channels");
    for (int n = 1; n < first; ++n)
        FUZZ_REQUIRE(SameChannel(state.record, BaseState().record, n), "channels before the first one stay");

    // The channels that changed, copied and pasted again where they are, change nothing.
    std::vector<int> changed;
    for (int n = first; n <= 16; ++n)
        if (!SameChannel(state.record, BaseState().record, n)) changed.push_back(n);
    if (changed.empty()) return 0;
    std::vector<int> span;
    for (int n = changed.front(); n <= changed.back(); ++n) span.push_back(n);
    bool allUsed = true;
    for (int n : span) allUsed = allUsed && CheckChannelUsed(state.record, n);
    if (!allUsed) return 0;  // an empty channel is not copied, so the copy would close up the gap
    ConfigState again = state;
    const CsvImportResult repaste = PasteChannelRows(ExportChannelRows(state, span, '\t'), span.front(), again);
    FUZZ_REQUIRE(repaste.ok, "copied channels paste");
    FUZZ_REQUIRE(fuzz::SameState(again, state), "copy then paste in place keeps the record");
    return 0;
}
