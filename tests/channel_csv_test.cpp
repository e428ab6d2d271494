// Channel lists as CSV: the exported text, round trips for every tone mode and
// duplex, what an import checks and reports, stock lists of other radios, and
// channel rows copied to and pasted from the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

#include "config/channel_csv.h"
#include "config/config_defaults.h"
#include "config/csv_text.h"
#include "config/gbk_text.h"
#include "config/safe_file.h"
#include "config/texts.h"
#include "config/tone_codec.h"
#include "temp_folder.h"

namespace z62 {
namespace {

// The layout's 21 column names in the order the export writes them; OneRow uses the same order to
// lay out its cells.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,"
    "TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// Opens the fixture in binary mode so CRLF line ends reach the parser as stored. Z62_FIXTURES is a
// path given to the build.
std::string ReadFixture(const char* name) {
    std::ifstream file(std::filesystem::path(Z62_FIXTURES) / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// By default the band is 400 to 480 MHz, the band most cases are written for. ResetConfig runs
// first, so the limits set afterwards are the ones in force.
ConfigState NewState(std::uint32_t bandMin = 400000000, std::uint32_t bandMax = 480000000) {
    ConfigState state;
    ResetConfig(state);
    state.curBandMin = bandMin;
    state.curBandMax = bandMax;
    return state;
}

// Compares all kConfigRecordSize bytes of the record, so in-use bits and settings outside the
// channel rows count as well.
bool SameRecord(const ConfigRecord& a, const ConfigRecord& b) {
    return std::memcmp(RecordBytes(a), RecordBytes(b), kConfigRecordSize) == 0;
}

// A tone as the record holds it: a type and a value, set on the RX or TX side of a channel.
struct Tone {
    std::uint8_t type;
    std::uint16_t value;
};
constexpr Tone kOff{ToneOff, 0};
// The argument is in tenths of a hertz: Ctcss(885) is 88.5 Hz.
Tone Ctcss(std::uint16_t tenths) { return {ToneCtcss, tenths}; }
// The code is added to kDcsValueBase. Callers pass octal literals such as 0023, so the digits
// match the DCS code text.
Tone DcsN(std::uint16_t code) { return {ToneDcsNormal, static_cast<std::uint16_t>(kDcsValueBase + code)}; }
Tone DcsI(std::uint16_t code) { return {ToneDcsInverted, static_cast<std::uint16_t>(kDcsValueBase + code)}; }

// A channel made as the grid makes one: RX typed into an empty row, then TX,
// then the tones (squelch mode 2 once there is a decode tone).
ChInfor& MakeChannel(ConfigState& state, int n, std::uint32_t rx, std::uint32_t tx, Tone decode, Tone encode) {
    // RX goes in first and the row is filled from it, as the grid does. TX is written afterwards,
    // so a TX of 0 (receive only) survives the fill.
    ChInfor& row = state.record.chInfor[n];
    row.rxFreq = rx;
    SetChannelUsed(state.record, n, true);
    StringGridAutoFullRow(state.record, n);
    row.txFreq = tx;
    row.rxToneType = decode.type;
    row.rxTone = decode.value;
    // The check words are made from the same type and value, so a row built here matches what an
    // import builds byte for byte.
    row.rxToneCheck = ToneCheckWord(decode.type, decode.value);
    row.txToneType = encode.type;
    row.txTone = encode.value;
    row.txToneCheck = ToneCheckWord(encode.type, encode.value);
    // This overwrites every bit of chFlags1, so a channel with a decode tone starts from squelch
    // mode 2 and no other flag.
    if (decode.type != ToneOff) row.chFlags1 = 2;
    return row;
}

void SetName(ChInfor& row, std::string_view utf8) {
    // The lossless flag is ignored; only names that convert in full are passed here.
    bool lossless = false;
    const std::string gbk = Utf8ToGbk(utf8, lossless);
    // Zero-fills the field first, so a short name ends with zeros, the form exports and imports
    // produce.
    std::memset(row.name, 0, sizeof row.name);
    // Copies at most the field's six bytes; the names used with this helper fit in them.
    std::memcpy(row.name, gbk.data(), std::min(gbk.size(), sizeof row.name));
}

// Takes all six bytes, trailing zeros included, so comparisons also see the padding.
std::string NameBytes(const ChInfor& row) { return std::string(row.name, sizeof row.name); }

// ---------------------------------------------------------------------------
// Export, and export followed by import.

struct RoundTripCase {
    // RX and TX in Hz; a TX of 0 is exported as Duplex "off".
    std::uint32_t rx;
    std::uint32_t tx;
    Tone decode;
    Tone encode;
    std::uint8_t clearFlags;  // chFlags2 bits taken away from the new-channel defaults
    const char* name;
    const char* line;         // the exported line, without its line end
};

// One channel per tone mode, with the duplex forms spread over them.
const RoundTripCase kRoundTrip[] = {
    {446006250, 446006250, kOff, kOff, 0, "PMR1",
     "1,PMR1,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,,,,,"},
    {439000000, 431400000, kOff, Ctcss(885), 0, "RPT",
     "2,RPT,439.000000,-,7.600000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
    {433500000, 434500000, Ctcss(1000), Ctcss(1000), kFlags2Wide, "",
     "3,,433.500000,+,1.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,NFM,5.00,,High,,,,,"},
    {440000000, 0, DcsN(0023), DcsN(0023), kFlags2HighPower, "RX",
     "4,RX,440.000000,off,0.000000,DTCS,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,Low,,,,,"},
    {440012500, 440012500, DcsN(0754), DcsI(0754), kFlags2ScanAdd, "",
     "5,,440.012500,,0.000000,DTCS,88.5,88.5,754,RN,023,Tone->Tone,FM,6.25,S,High,,,,,"},
    {441000000, 441000000, Ctcss(670), Ctcss(2541), 0, "",
     "6,,441.000000,,0.000000,Cross,254.1,67.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
    {442000000, 442000000, DcsI(0071), Ctcss(1230), 0, "",
     "7,,442.000000,,0.000000,Cross,123.0,88.5,023,NR,071,Tone->DTCS,FM,5.00,,High,,,,,"},
    {443000000, 443000000, Ctcss(1318), DcsI(0245), 0, "",
     "8,,443.000000,,0.000000,Cross,88.5,131.8,245,RN,023,DTCS->Tone,FM,5.00,,High,,,,,"},
    {444000000, 444000000, Ctcss(719), kOff, 0, "",
     "9,,444.000000,,0.000000,Cross,88.5,71.9,023,NN,023,->Tone,FM,5.00,,High,,,,,"},
    {445000000, 445000000, DcsN(0131), kOff, 0, "",
     "10,,445.000000,,0.000000,Cross,88.5,88.5,023,NN,131,->DTCS,FM,5.00,,High,,,,,"},
    {447000000, 447000000, kOff, DcsI(0025), 0, "",
     "11,,447.000000,,0.000000,Cross,88.5,88.5,025,RN,023,DTCS->,FM,5.00,,High,,,,,"},
    {448000000, 448000000, DcsN(0017), DcsN(0777), 0, "",
     "12,,448.000000,,0.000000,Cross,88.5,88.5,777,NN,017,DTCS->DTCS,FM,5.00,,High,,,,,"},
    // Tones no list offers still travel: CTCSS 100.1 Hz and 60.0 Hz.
    {449000000, 449000000, Ctcss(600), Ctcss(1001), 0, "对讲机",
     "13,对讲机,449.000000,,0.000000,Cross,100.1,60.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
};

// Channel n holds case n-1 of kRoundTrip. Channels 14 and 16 stay unused, and 15 is made and then
// deleted. For example, case 2 (RX 439 MHz, TX 431.4 MHz) exports Duplex "-" with Offset 7.600000,
// and case 4 (TX 0) exports "off".
ConfigState RoundTripState() {
    ConfigState state = NewState();
    int n = 1;
    for (const RoundTripCase& c : kRoundTrip) {
        ChInfor& row = MakeChannel(state, n, c.rx, c.tx, c.decode, c.encode);
        // Clearing kFlags2Wide gives "NFM", kFlags2HighPower gives "Low", and kFlags2ScanAdd gives
        // Skip "S" in the exported line.
        row.chFlags2 = static_cast<std::uint8_t>(row.chFlags2 & ~c.clearFlags);
        SetName(row, c.name);
        ++n;
    }
    // A deleted channel keeps its bytes but is not part of the list.
    MakeChannel(state, 15, 450000000, 450000000, kOff, kOff);
    // Only the in-use bit goes, so SameRecord later also proves that an import leaves this row's
    // bytes alone.
    SetChannelUsed(state.record, 15, false);
    return state;
}

// Every line ends in CRLF, the header's too. Channel 15 has no line. In the Cross rows, rToneFreq
// holds the TX tone and cToneFreq the RX tone; the polarity letters are TX first, so case 5 (RX
// normal, TX inverted) reads "RN".
TEST(ChannelCsvTest, ExportWritesTheHeaderAndOneCrlfLinePerChannelInUse) {
    std::string expected = kHeader + "\r\n";
    for (const RoundTripCase& c : kRoundTrip) expected += std::string(c.line) + "\r\n";
    EXPECT_EQ(ExportChannelsCsv(RoundTripState()), expected);
}

TEST(ChannelCsvTest, ExportThenImportGivesBackTheSameChannels) {
    const ConfigState original = RoundTripState();
    const std::string csv = ExportChannelsCsv(original);

    // Into a new configuration: every channel is rebuilt from the file alone.
    ConfigState fresh = NewState();
    // Empty options: each row is placed on the channel its Location names.
    const CsvImportResult intoFresh = ImportChannelsCsv(csv, {}, fresh);
    // Prints the first problem's reason when the import fails, so a failure says why.
    ASSERT_TRUE(intoFresh.ok) << (intoFresh.problems.empty() ? "" : intoFresh.problems[0].reason);
    EXPECT_TRUE(intoFresh.warnings.empty());
    // Channels run from 1 to kChannelCount, and each must be in use exactly where it was.
    for (int n = 1; n <= kChannelCount; ++n) {
        ASSERT_EQ(CheckChannelUsed(fresh.record, n), CheckChannelUsed(original.record, n)) << "channel " << n;
        if (!CheckChannelUsed(original.record, n)) continue;
        // The whole ChInfor is compared. Whatever these channels hold must be carried by the
        // columns or be a new channel's default.
        EXPECT_EQ(std::memcmp(&fresh.record.chInfor[n], &original.record.chInfor[n], sizeof(ChInfor)), 0)
            << "channel " << n;
    }

    // Into the file it came from: not one byte changes.
    ConfigState same = original;
    // Importing into the very state it came from must change no byte anywhere in the record.
    ASSERT_TRUE(ImportChannelsCsv(csv, {}, same).ok);
    EXPECT_TRUE(SameRecord(same.record, original.record));
}

// A list saved to a file and read back, as a Windows spreadsheet would hand it
// over: the CRLF line ends go to the disk and come back byte for byte (no
// text-mode translation on either side), and the channels with them.
TEST(ChannelCsvTest, AListThroughAFileKeepsItsCrlfLineEnds) {
    // A temporary folder for the saved file, so the test writes nothing outside it.
    testing::TempFolder folder;
    const ConfigState original = RoundTripState();
    const std::string csv = ExportChannelsCsv(original);
    // Without a CRLF in the export, the byte comparison below would not test line ends at all.
    ASSERT_NE(csv.find("\r\n"), std::string::npos);
    ASSERT_TRUE(SaveFileSafely(folder / "channels.csv", std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size())));
    // WhenLonger::Refuse makes a file over kMaxTextFileBytes fail rather than be cut; the list
    // here is far below that limit.
    const FileBytes read = ReadRegularFile(folder / "channels.csv", kMaxTextFileBytes, WhenLonger::Refuse);
    ASSERT_TRUE(read.ok) << read.error;
    const std::string text(read.bytes.begin(), read.bytes.end());
    // Equal bytes show that neither the save nor the read changed the line ends.
    EXPECT_EQ(text, csv);
    ConfigState fresh = NewState();
    ASSERT_TRUE(ImportChannelsCsv(text, {}, fresh).ok);
    for (int n = 1; n <= kChannelCount; ++n) {
        ASSERT_EQ(CheckChannelUsed(fresh.record, n), CheckChannelUsed(original.record, n)) << "channel " << n;
        if (!CheckChannelUsed(original.record, n)) continue;
        // Here only the RX frequency and the name bytes are checked; the full-row comparison is
        // done by the export and import test.
        EXPECT_EQ(fresh.record.chInfor[n].rxFreq, original.record.chInfor[n].rxFreq) << "channel " << n;
        EXPECT_EQ(NameBytes(fresh.record.chInfor[n]), NameBytes(original.record.chInfor[n])) << "channel " << n;
    }
}

TEST(ChannelCsvTest, ImportKeepsWhatTheLayoutDoesNotCarry) {
    ConfigState state = NewState();
    // Channel 1 in use with everything the layout has no column for.
    ChInfor& kept = MakeChannel(state, 1, 440000000, 440000000, DcsN(0023), DcsN(0023));
    // Busy inhibit together with squelch mode 3; the layout has no column for either.
    kept.chFlags1 = kFlags1BusyInhibitCarrier | 3;
    kept.chFlags2 |= kFlags2Compander | kFlags2Dtmf | kFlags2DcsEncrypt;
    kept.scrambler = 5;
    // A reserved byte, set so that the test proves import does not clear bytes it knows nothing
    // about.
    kept.reserved71[0] = 0x5A;
    // Channel 2 deleted with leftovers in its row; the file creates it anew.
    ChInfor& stale = MakeChannel(state, 2, 441000000, 441000000, kOff, kOff);
    stale.chFlags1 = kFlags1BusyInhibitCarrier;
    stale.scrambler = 7;
    // Channel 2's row keeps busy inhibit and scrambler 7, but it is no longer in use, so the file
    // must create it anew.
    SetChannelUsed(state.record, 2, false);
    // Channel 3 loses its decode tone, so its DTMF-and-tone squelch falls back to DTMF.
    ChInfor& untoned = MakeChannel(state, 3, 442000000, 442000000, Ctcss(885), Ctcss(885));
    untoned.chFlags1 = 3;
    // Squelch mode 3 with DTMF: once the decode tone goes, only the DTMF part can remain.
    untoned.chFlags2 |= kFlags2Dtmf;
    // Channel 4 is in use but no row names it.
    MakeChannel(state, 4, 443000000, 443000000, kOff, kOff);
    // A copy of channel 4 before the import, to show afterwards that only its in-use bit changed.
    const ChInfor channel4 = state.record.chInfor[4];

    // The lines end in "\n" only. Row 1 changes the DCS code to 025 and sets NFM and Low. Row 2
    // sets TSQL 67.0. Row 3 has no tone at all.
    const std::string csv = kHeader + "\n"
        "1,Kept,440.000000,,0.000000,DTCS,,,025,NN,,,NFM,,,Low,,,,,\n"
        "2,New,441.000000,,0.000000,TSQL,,67.0,,,,,,,,,,,,,\n"
        "3,,442.000000,,0.000000,,,,,,,,,,,,,,,,\n";
    const CsvImportResult result = ImportChannelsCsv(csv, {}, state);
    ASSERT_TRUE(result.ok);

    const ChInfor& one = state.record.chInfor[1];
    // A DTCS row sets the decode code, and its check word is made again from type and value.
    EXPECT_EQ(one.rxTone, kDcsValueBase + 0025);
    EXPECT_EQ(one.rxToneCheck, ToneCheckWord(ToneDcsNormal, kDcsValueBase + 0025));
    EXPECT_EQ(one.chFlags1, kFlags1BusyInhibitCarrier | 3);
    // Of the bits the columns carry, only Wide and HighPower were cleared (NFM, Low). ScanAdd
    // stays because Skip is empty; the bits with no column stay as they were.
    EXPECT_EQ(one.chFlags2, kFlags2Compander | kFlags2Dtmf | kFlags2DcsEncrypt | kFlags2ScanAdd);  // narrow, low
    EXPECT_EQ(one.scrambler, 5);
    EXPECT_EQ(one.reserved71[0], 0x5A);

    const ChInfor& two = state.record.chInfor[2];
    EXPECT_TRUE(CheckChannelUsed(state.record, 2));
    // It started as a new channel (chFlags1 0, scrambler 0) rather than from its stale row; the
    // TSQL decode tone then set squelch mode 2.
    EXPECT_EQ(two.chFlags1, 2);  // new-channel defaults, then tone squelch for the decode tone
    EXPECT_EQ(two.chFlags2, kFlags2Wide | kFlags2HighPower | kFlags2ScanAdd);
    EXPECT_EQ(two.scrambler, 0);
    EXPECT_EQ(two.rxToneCheck, ToneCheckWord(ToneCtcss, 670));
    // "New" takes 3 bytes, and the other 3 are zero.
    EXPECT_EQ(NameBytes(two), std::string("New\0\0\0", 6));

    const ChInfor& three = state.record.chInfor[3];
    EXPECT_EQ(three.rxToneType, ToneOff);
    EXPECT_EQ(three.rxToneCheck, 0);
    // Mode 3 drops to mode 1 once the decode tone is gone; the check word is 0 for an off tone.
    EXPECT_EQ(three.chFlags1, 1);

    // Channel 4 had no row in the file, so it leaves the list.
    EXPECT_FALSE(CheckChannelUsed(state.record, 4));
    EXPECT_EQ(std::memcmp(&state.record.chInfor[4], &channel4, sizeof(ChInfor)), 0);  // only its bit went
}

// A base whose channels 1..8 (430.025 .. 430.200 MHz) carry settings that no
// column of the layout holds; channel 8 has those of a new channel.
ConfigState BaseWithUnlistedSettings() {
    ConfigState state = NewState();
    for (int n = 1; n <= 8; ++n) {
        // RX and TX are equal: 430.025 MHz for n = 1, up to 430.200 MHz for n = 8.
        ChInfor& row = MakeChannel(state, n, 430000000u + 25000u * n, 430000000u + 25000u * n, kOff, kOff);
        if (n == 8) continue;
        row.chFlags1 = kFlags1BusyInhibitCarrier;
        row.chFlags2 |= kFlags2Compander;
        // Each scrambler value differs, so a test can tell which channel's settings ended up
        // where.
        row.scrambler = static_cast<std::uint8_t>(n);
    }
    return state;
}

// What a new channel with no decode tone holds beyond the layout's columns.
void ExpectNewChannelSettings(const ChInfor& row, const std::string& what) {
    // With no decode tone the squelch mode stays 0, so a new channel's chFlags1 is 0.
    EXPECT_EQ(row.chFlags1, 0) << what;
    EXPECT_EQ(row.chFlags2 & (kFlags2Compander | kFlags2Dtmf | kFlags2DcsEncrypt), 0) << what;
    EXPECT_EQ(row.scrambler, 0) << what;
    EXPECT_EQ(row.flagsSpare, 0) << what;
}

// Rows placed on a channel other than their own Location describe other
// channels: busy inhibit, compander and scrambler of the channels they replace
// must not come with them.
TEST(ChannelCsvTest, RowsPlacedAwayFromTheirLocationStartAsNewChannels) {
    // The stock list numbers its rows by Location, and its PMR channels sit at Locations 71 to 78.
    const std::string stock = ReadFixture("lpd_pmr_stock_list.csv");
    std::string pmrRows;  // lines 72..79 of the stock list, Locations 71..78, with the header
    {
        std::istringstream lines(stock);
        int number = 0;
        for (std::string line; std::getline(lines, line);)
            if (++number == 1 || number >= 72) pmrRows += line + "\n";
    }
    CsvImportOptions renumbered;
    // Only Locations 71 to 78 are read, and renumber places them on channels 1 to 8 in file order.
    ASSERT_TRUE(ParseLocationList("71-78", renumbered.locations.emplace()));
    renumbered.renumber = true;
    CsvImportOptions inOrder;
    // No location list: every row is taken and placed in order from channel 1.
    inOrder.renumber = true;
    struct Case {
        const char* what;
        std::function<CsvImportResult(ConfigState&)> place;
        std::vector<int> newChannels;
    };
    // In each case the rows land on channels other than their Location. In the second the file has
    // no Location at all. In the third, eight pasted rows fill channels 3 to 10. In the last, a
    // row giving Location 4 is pasted on channel 1.
    const Case cases[] = {
        {"import of Locations 71-78 on channels 1..8",
         [&](ConfigState& s) { return ImportChannelsCsv(stock, renumbered, s); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"import of a list without Locations, in order",
         [&](ConfigState& s) { return ImportChannelsCsv("Frequency\n446.006250\n446.018750\n", inOrder, s); }, {1, 2}},
        {"rows pasted on channel 3", [&](ConfigState& s) { return PasteChannelRows(pmrRows, 3, s); },
         {3, 4, 5, 6, 7, 8, 9, 10}},
        {"rows pasted without a header", [&](ConfigState& s) { return PasteChannelRows("4,,446.006250\n", 1, s); }, {1}},
    };
    for (const Case& c : cases) {
        // A new base for each case, so channels 1 to 7 always carry busy inhibit, compander and a
        // scrambler that the new rows must not take over.
        ConfigState state = BaseWithUnlistedSettings();
        const ConfigState before = state;
        const CsvImportResult result = c.place(state);
        ASSERT_TRUE(result.ok) << c.what << ": " << (result.problems.empty() ? "" : result.problems[0].reason);
        // result.channels lists the channels written, in order; the test compares it with the
        // channels each case expects.
        EXPECT_EQ(result.channels, c.newChannels) << c.what;
        for (int n : c.newChannels) {
            // Integer division by 1000000 keeps the whole MHz, so 446 shows the row came from the
            // PMR rows and not from the base.
            EXPECT_EQ(state.record.chInfor[n].rxFreq / 1000000, 446u) << c.what << n;
            ExpectNewChannelSettings(state.record.chInfor[n], c.what + std::string(", channel ") + std::to_string(n));
        }
        // No warning may say that a setting was kept, since none was.
        EXPECT_TRUE(std::none_of(result.warnings.begin(), result.warnings.end(),
                                 [](const std::string& w) { return w.find("keeps") != std::string::npos; }))
            << c.what;
        // The other rows keep their bytes (an import only takes them out of use).
        for (int n = 1; n <= 8; ++n) {
            // Channels a case wrote are skipped. The memcmp covers ChInfor alone, so an import may
            // take a channel out of use while its bytes stay.
            if (std::find(c.newChannels.begin(), c.newChannels.end(), n) != c.newChannels.end()) continue;
            EXPECT_EQ(std::memcmp(&state.record.chInfor[n], &before.record.chInfor[n], sizeof(ChInfor)), 0)
                << c.what << n;
        }
    }
}

// An export edited in a spreadsheet and imported into its own base loses
// nothing; where a row moves its channel to another frequency, the settings it
// keeps from the base are named, unless they are a new channel's anyway.
TEST(ChannelCsvTest, ARowBackOnItsOwnLocationKeepsWhatTheListDoesNotCarry) {
    ApplyLanguage(0, "");  // the warnings compared below are the English ones
    const ConfigState base = BaseWithUnlistedSettings();
    std::string csv = ExportChannelsCsv(base);
    // Each replace finds the first occurrence, which is the Frequency cell. Channel 4 (430.1 MHz)
    // and channel 8 (430.2 MHz) both move to 431 MHz.
    for (const char* from : {"430.100000", "430.200000"}) csv.replace(csv.find(from), 10, "431.000000");  // channels 4, 8
    // The 21 replaced characters are ",430.150000,,0.000000", an empty Duplex and zero Offset.
    // They become "+" and 1 MHz, so channel 6 keeps its RX and transmits on 431.15 MHz.
    csv.replace(csv.find(",430.150000,,"), 21, ",430.150000,+,1.000000");  // channel 6: TX only
    CsvImportOptions renumbered;  // in order: every row lands on its own Location again
    renumbered.renumber = true;
    // With and without renumber, each row ends up on its own Location, so both imports must give
    // the same result.
    for (const CsvImportOptions& options : {CsvImportOptions{}, renumbered}) {
        ConfigState state = base;
        const CsvImportResult result = ImportChannelsCsv(csv, options, state);
        ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems[0].reason);
        for (int n = 1; n <= 7; ++n) {
            const ChInfor& row = state.record.chInfor[n];
            // Channels 1 to 7 keep what the list cannot carry, including channel 4 (RX moved) and
            // channel 6 (TX moved).
            EXPECT_EQ(row.chFlags1, kFlags1BusyInhibitCarrier) << n;
            EXPECT_NE(row.chFlags2 & kFlags2Compander, 0) << n;
            EXPECT_EQ(row.scrambler, n) << n;
        }
        EXPECT_EQ(state.record.chInfor[4].rxFreq, 431000000u);
        EXPECT_EQ(state.record.chInfor[6].txFreq, 431150000u);
        EXPECT_EQ(result.warnings, std::vector<std::string>{"line 5: channel 4 (now 431.000000 MHz) keeps these settings "
                                                            "of the channel it replaces: Busy Inhibit, Compandor, scramble"});
    }
    // Unchanged, it goes back byte for byte, without a word.
    ConfigState same = base;
    // The export read straight back into its own base must change nothing and say nothing.
    const CsvImportResult result = ImportChannelsCsv(ExportChannelsCsv(base), {}, same);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_TRUE(SameRecord(same.record, base.record));
}

TEST(ChannelCsvTest, DcsEncryptGoesWhenATonePartGoes) {
    ConfigState state = NewState();
    ChInfor& row = MakeChannel(state, 1, 440000000, 440000000, DcsN(0023), DcsN(0023));
    row.chFlags2 |= kFlags2DcsEncrypt;
    // CrossMode "DTCS->" keeps DCS 023 NN on TX and leaves RX without a tone.
    const std::string csv = kHeader + "\n1,,440.000000,,,Cross,,,023,NN,,DTCS->,,,,,,,,,\n";
    ASSERT_TRUE(ImportChannelsCsv(csv, {}, state).ok);
    // Once the decode tone goes, DCS encrypt is cleared and the squelch mode bits that MakeChannel
    // set to 2 fall to 0.
    EXPECT_EQ(state.record.chInfor[1].chFlags2 & kFlags2DcsEncrypt, 0);
    EXPECT_EQ(state.record.chInfor[1].chFlags1 & kFlags1SquelchModeMask, 0);
}

// ---------------------------------------------------------------------------
// Reading rows.

// A one-row file with the full header; `cells` overrides the empty cells.
std::string OneRow(const std::map<std::string, std::string>& cells) {
    // Location 1 and a frequency on the 6.25 kHz step are the defaults, so a case only names the
    // cells it changes.
    std::map<std::string, std::string> row = {{"Location", "1"}, {"Frequency", "446.006250"}};
    for (const auto& [column, value] : cells) row[column] = value;
    std::string line;
    std::istringstream header(kHeader);
    std::string separator;
    // Walks the header's names in order. operator[] gives an empty cell for any name the case did
    // not set, and a key that is no header name never reaches the line.
    for (std::string column; std::getline(header, column, ',');) {
        line += separator + row[column];
        separator = ",";
    }
    // Header and row both end in CRLF, as an export would have them.
    return kHeader + "\r\n" + line + "\r\n";
}

struct GoodRowCase {
    std::map<std::string, std::string> cells;
    std::uint32_t rx;
    std::uint32_t tx;
    Tone decode;
    Tone encode;
    std::uint8_t flags2;
};

// chFlags2 of a new channel: FM, high power, and scanned.
constexpr std::uint8_t kDefaultFlags = kFlags2Wide | kFlags2HighPower | kFlags2ScanAdd;

TEST(ChannelCsvTest, RowsThatImport) {
    // 446.0062500 is taken because it is still exact in Hz. Duplex "+" with 5 gives 451006250, and
    // "-" with 6 gives 440006250. Duplex "split" takes Offset as the TX frequency, and "off" gives
    // TX 0 without reading Offset. Power: "2" and "5.0W" mean high, while "1.99 W" and "0.5W" mean
    // low. "fm" shows that letter case does not matter.
    const GoodRowCase cases[] = {
        {{}, 446006250, 446006250, kOff, kOff, kDefaultFlags},
        {{{"Frequency", "446.00625"}}, 446006250, 446006250, kOff, kOff, kDefaultFlags},
        {{{"Frequency", " 440 "}}, 440000000, 440000000, kOff, kOff, kDefaultFlags},
        {{{"Frequency", "446.0062500"}}, 446006250, 446006250, kOff, kOff, kDefaultFlags},
        // Cells the row's Duplex or Tone does not use are not looked at.
        {{{"Offset", "junk"}, {"rToneFreq", "junk"}, {"DtcsCode", "999"}, {"DtcsPolarity", "??"}},
         446006250, 446006250, kOff, kOff, kDefaultFlags},
        {{{"Tone", "Tone"}, {"rToneFreq", "100"}, {"cToneFreq", "junk"}}, 446006250, 446006250, kOff, Ctcss(1000),
         kDefaultFlags},
        {{{"Tone", "TSQL"}, {"cToneFreq", "67.00"}}, 446006250, 446006250, Ctcss(670), Ctcss(670), kDefaultFlags},
        // A spreadsheet drops the leading zero of 023; letter case does not matter.
        {{{"Tone", "dtcs"}, {"DtcsCode", "23"}, {"DtcsPolarity", "nr"}}, 446006250, 446006250, DcsI(0023),
         DcsN(0023), kDefaultFlags},
        {{{"Duplex", "+"}, {"Offset", "5"}}, 446006250, 451006250, kOff, kOff, kDefaultFlags},
        {{{"Duplex", "-"}, {"Offset", "6.000000"}}, 446006250, 440006250, kOff, kOff, kDefaultFlags},
        {{{"Duplex", "split"}, {"Offset", "435.000000"}}, 446006250, 435000000, kOff, kOff, kDefaultFlags},
        {{{"Duplex", "off"}, {"Offset", "junk"}}, 446006250, 0, kOff, kOff, kDefaultFlags},
        {{{"Mode", "NFM"}}, 446006250, 446006250, kOff, kOff, kFlags2HighPower | kFlags2ScanAdd},
        {{{"Mode", "fm"}}, 446006250, 446006250, kOff, kOff, kDefaultFlags},
        {{{"Skip", "S"}}, 446006250, 446006250, kOff, kOff, kFlags2Wide | kFlags2HighPower},
        {{{"Power", "Low"}}, 446006250, 446006250, kOff, kOff, kFlags2Wide | kFlags2ScanAdd},
        {{{"Power", "5.0W"}}, 446006250, 446006250, kOff, kOff, kDefaultFlags},
        {{{"Power", "2"}}, 446006250, 446006250, kOff, kOff, kDefaultFlags},
        {{{"Power", "1.99 W"}}, 446006250, 446006250, kOff, kOff, kFlags2Wide | kFlags2ScanAdd},
        {{{"Power", "0.5W"}}, 446006250, 446006250, kOff, kOff, kFlags2Wide | kFlags2ScanAdd},
    };
    for (const GoodRowCase& c : cases) {
        // Prints the whole CSV with every failure, since the cells alone do not show the row.
        const std::string csv = OneRow(c.cells);
        ConfigState state = NewState();
        const CsvImportResult result = ImportChannelsCsv(csv, {}, state);
        ASSERT_TRUE(result.ok) << csv << (result.problems.empty() ? "" : result.problems[0].reason);
        const ChInfor& row = state.record.chInfor[1];
        EXPECT_EQ(row.rxFreq, c.rx) << csv;
        EXPECT_EQ(row.txFreq, c.tx) << csv;
        EXPECT_EQ(row.rxToneType, c.decode.type) << csv;
        EXPECT_EQ(row.rxTone, c.decode.value) << csv;
        EXPECT_EQ(row.txToneType, c.encode.type) << csv;
        EXPECT_EQ(row.txTone, c.encode.value) << csv;
        EXPECT_EQ(row.chFlags2, c.flags2) << csv;
    }
}

struct BadRowCase {
    std::map<std::string, std::string> cells;
    const char* column;
    const char* value;
};

TEST(ChannelCsvTest, RowsThatAreRefused) {
    // Location 17 lies past the 16 channels. 446.0062501 is finer than 1 Hz. Offset 35 puts TX at
    // 481.00625 MHz, over 480, and "-" 500 would go below zero. A Cross row without CrossMode is
    // refused on that column, with its empty value.
    const BadRowCase cases[] = {
        {{{"Location", "17"}}, "Location", "17"},
        {{{"Location", "0"}}, "Location", "0"},
        {{{"Location", "one"}}, "Location", "one"},
        {{{"Frequency", "abc"}}, "Frequency", "abc"},
        {{{"Frequency", ""}}, "Frequency", ""},
        {{{"Frequency", "-446"}}, "Frequency", "-446"},
        {{{"Frequency", "446.0062501"}}, "Frequency", "446.0062501"},  // finer than 1 Hz
        {{{"Frequency", "399.995000"}}, "Frequency", "399.995000"},    // below the band
        {{{"Frequency", "480.005000"}}, "Frequency", "480.005000"},    // above it
        {{{"Frequency", "446.001000"}}, "Frequency", "446.001000"},    // on neither grid: never moved
        {{{"Duplex", "x"}}, "Duplex", "x"},
        {{{"Duplex", "+"}, {"Offset", "abc"}}, "Offset", "abc"},
        {{{"Duplex", "+"}, {"Offset", "35.000000"}}, "Offset", "35.000000"},  // TX 481.00625 MHz
        {{{"Duplex", "-"}, {"Offset", "500"}}, "Offset", "500"},              // TX below 0
        {{{"Duplex", "+"}, {"Offset", "0.001"}}, "Offset", "0.001"},          // TX off the grid
        {{{"Duplex", "split"}, {"Offset", "145.500000"}}, "Offset", "145.500000"},
        {{{"Tone", "TSQL-R"}}, "Tone", "TSQL-R"},
        {{{"Tone", "Cross"}, {"CrossMode", "Tone->X"}}, "CrossMode", "Tone->X"},
        {{{"Tone", "Cross"}}, "CrossMode", ""},
        {{{"Tone", "Tone"}, {"rToneFreq", "25.0"}}, "rToneFreq", "25.0"},
        {{{"Tone", "Tone"}, {"rToneFreq", "59.9"}}, "rToneFreq", "59.9"},  // below what the tone editor takes
        {{{"Tone", "Tone"}, {"rToneFreq", "260.1"}}, "rToneFreq", "260.1"},
        {{{"Tone", "Tone"}, {"rToneFreq", "88.55"}}, "rToneFreq", "88.55"},
        {{{"Tone", "Tone"}}, "rToneFreq", ""},
        {{{"Tone", "TSQL"}, {"cToneFreq", "300"}}, "cToneFreq", "300"},
        {{{"Tone", "DTCS"}, {"DtcsCode", "028"}, {"DtcsPolarity", "NN"}}, "DtcsCode", "028"},
        {{{"Tone", "DTCS"}, {"DtcsCode", "1234"}, {"DtcsPolarity", "NN"}}, "DtcsCode", "1234"},
        {{{"Tone", "Cross"}, {"CrossMode", "->DTCS"}, {"RxDtcsCode", "8"}, {"DtcsPolarity", "NN"}}, "RxDtcsCode", "8"},
        {{{"Tone", "DTCS"}, {"DtcsCode", "023"}, {"DtcsPolarity", "NX"}}, "DtcsPolarity", "NX"},
        {{{"Tone", "DTCS"}, {"DtcsCode", "023"}, {"DtcsPolarity", "N"}}, "DtcsPolarity", "N"},
        {{{"Mode", "AM"}}, "Mode", "AM"},
        {{{"Mode", "DV"}}, "Mode", "DV"},
        {{{"Mode", "WFM"}}, "Mode", "WFM"},
        {{{"Power", "Medium"}}, "Power", "Medium"},
        {{{"Power", "W"}}, "Power", "W"},
        {{{"Skip", "X"}}, "Skip", "X"},
    };
    for (const BadRowCase& c : cases) {
        const std::string csv = OneRow(c.cells);
        ConfigState state = NewState();
        // Channel 1 is in use before the import, so an unchanged record shows that a refused file
        // writes nothing.
        MakeChannel(state, 1, 430000000, 430000000, kOff, kOff);
        const ConfigState before = state;
        const CsvImportResult result = ImportChannelsCsv(csv, {}, state);
        EXPECT_FALSE(result.ok) << csv;
        // Exactly one problem per case, so no bad cell is reported twice or hides another.
        ASSERT_EQ(result.problems.size(), 1u) << csv;
        const CsvProblem& problem = result.problems[0];
        EXPECT_EQ(problem.line, 2) << csv;
        EXPECT_EQ(problem.column, c.column) << csv;
        EXPECT_EQ(problem.value, c.value) << csv;
        EXPECT_FALSE(problem.reason.empty()) << csv;
        EXPECT_TRUE(SameRecord(state.record, before.record)) << csv;
    }
}

TEST(ChannelCsvTest, SeveralBadRowsAreAllReportedAndNothingChanges) {
    ConfigState state = NewState();
    MakeChannel(state, 7, 430000000, 430000000, Ctcss(885), Ctcss(885));
    const ConfigState before = state;
    // All problems across all rows are reported, and not one byte of the record changes.
    const CsvImportResult result = ImportChannelsCsv(ReadFixture("several_bad_rows.csv"), {}, state);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(SameRecord(state.record, before.record));

    using Found = std::tuple<int, std::string, std::string>;
    std::vector<Found> found;
    for (const CsvProblem& p : result.problems) {
        EXPECT_FALSE(p.reason.empty());
        found.emplace_back(p.line, p.column, p.value);
    }
    // Problems come in line order. Within a line the order of columns is not fixed, so both lists
    // are then sorted in full before they are compared.
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                               [](const Found& a, const Found& b) { return std::get<0>(a) < std::get<0>(b); }));
    std::sort(found.begin(), found.end());
    std::vector<Found> expected = {
        {3, "Frequency", "118.100000"}, {3, "Mode", "AM"},
        {4, "Location", "17"},          {4, "cToneFreq", "300.0"},
        {5, "Frequency", "446.001000"}, {5, "DtcsCode", "028"},     {5, "DtcsPolarity", "NX"}, {5, "Power", "Medium"},
        {6, "Location", "1"},           {6, "Offset", "481.000000"}, {6, "CrossMode", "Tone->X"}, {6, "Skip", "X"},
        {7, "Offset", "5.000000"},      {7, "Mode", "DV"},
        {8, "Frequency", "abc"},        {8, "Duplex", "huh"},       {8, "Tone", "TSQL-R"},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// Problems and warnings are told in the user's language; the values from the
// file go in as they are, even one that looks like a placeholder.
TEST(ChannelCsvTest, ProblemsAndWarningsInTheCurrentLanguage) {
    // Language 1 is simplified Chinese: the reason and the warning must read in it.
    ApplyLanguage(1, "");
    ConfigState state = NewState();
    // Mode AM is refused. The eight-byte name is still cut and warned about, so warnings are
    // gathered even when the import fails.
    const CsvImportResult result = ImportChannelsCsv(OneRow({{"Mode", "AM"}, {"Name", "A%3%2xyz"}}), {}, state);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.problems.size(), 1u);
    for (const CsvProblem& problem : result.problems)
        EXPECT_EQ(problem.reason, "对讲机没有此模式；只有 FM（宽带）和 NFM（窄带）");
    // The name goes into the warning unchanged, and "%3" is not filled in; it is cut to its first
    // six bytes, "A%3%2x".
    EXPECT_EQ(result.warnings, std::vector<std::string>{"第 2 行：Name“A%3%2xyz”超过 6 字节，已截为“A%3%2x”"});
    // Sets English back for the tests that follow.
    ApplyLanguage(0, "");
}

// ---------------------------------------------------------------------------
// Files from spreadsheets and other tools.

TEST(ChannelCsvTest, SpreadsheetFileWithColumnsInAnotherOrder) {
    ConfigState state = NewState();
    // The columns are found by their header names, not by their place in the layout.
    const CsvImportResult result = ImportChannelsCsv(ReadFixture("spreadsheet_reordered.csv"), {}, state);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems[0].reason);

    const ChInfor& one = state.record.chInfor[1];
    EXPECT_EQ(one.rxFreq, 433500000u);
    EXPECT_EQ(one.txFreq, 434500000u);
    EXPECT_EQ(one.txToneType, ToneCtcss);
    EXPECT_EQ(one.txTone, 885);
    EXPECT_EQ(one.rxToneType, ToneOff);
    EXPECT_EQ(one.chFlags2, kDefaultFlags);  // FM, 5.0W is high power
    // The cell's inner quotes arrive as plain quote characters; the fifth byte is followed by one
    // zero.
    EXPECT_EQ(NameBytes(one), std::string("A \"B\"\0", 6));

    // Cells past the end of a short row count as empty: TX follows RX, and the flags keep their
    // defaults.
    const ChInfor& two = state.record.chInfor[2];  // a row shorter than the header
    EXPECT_EQ(two.rxFreq, 438500000u);
    EXPECT_EQ(two.txFreq, 438500000u);
    EXPECT_EQ(two.chFlags2, kDefaultFlags);
    EXPECT_EQ(NameBytes(two), std::string(6, '\0'));

    const ChInfor& three = state.record.chInfor[3];
    EXPECT_EQ(three.rxToneType, ToneCtcss);
    EXPECT_EQ(three.rxTone, 670);
    EXPECT_EQ(three.txTone, 670);
    // NFM, Low and Skip clear all three default bits.
    EXPECT_EQ(three.chFlags2, 0);  // NFM, Low, skipped
    EXPECT_EQ(NameBytes(three), std::string("Club\0\0", 6));
    EXPECT_FALSE(CheckChannelUsed(state.record, 4));
}

TEST(ChannelCsvTest, LinesCountFromTheHeaderThroughQuotedLineEnds) {
    // The quoted comment spans lines 2-3, line 4 is blank: the bad row is line 5.
    const std::string csv = "Location,Comment,Frequency\r\n1,\"a\r\nb\",446.006250\r\n\r\n2,,446.001000\r\n";
    ConfigState state = NewState();
    const CsvImportResult result = ImportChannelsCsv(csv, {}, state);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].line, 5);
}

TEST(ChannelCsvTest, FileWithOnlySomeColumns) {
    // No Location: only --renumber can place the rows.
    const std::string csv = "Name,Frequency\n One,446.006250\nTwo,446.018750\n";
    ConfigState state = NewState();
    const CsvImportResult refused = ImportChannelsCsv(csv, {}, state);
    // With no Location column the whole file is refused once, on the header line.
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0].line, 1);
    EXPECT_EQ(refused.problems[0].column, "Location");

    CsvImportOptions renumber;
    renumber.renumber = true;
    // With renumber the same text is taken, and the rows fill channels 1 and 2.
    ASSERT_TRUE(ImportChannelsCsv(csv, renumber, state).ok);
    EXPECT_EQ(state.record.chInfor[1].rxFreq, 446006250u);
    EXPECT_EQ(NameBytes(state.record.chInfor[1]), std::string(" One\0\0", 6));  // spaces belong to a name
    EXPECT_EQ(state.record.chInfor[2].rxFreq, 446018750u);
    EXPECT_EQ(state.record.chInfor[2].chFlags2, kDefaultFlags);  // no Mode, Power or Skip: FM, High, scanned
}

TEST(ChannelCsvTest, FilesThatCannotBeRead) {
    struct Case {
        const char* csv;
        int line;
        const char* column;
    };
    const Case cases[] = {
        {"", 1, ""},
        {"\xEF\xBB\xBF\r\n\r\n", 1, ""},
        {"Location,Frequency\n1,446.006250\n2,\"446.018750\n", 3, ""},  // the quote never closes
        {"Location,Name\n1,A\n", 1, "Frequency"},
        {"Location,Frequency,Frequency\n1,446.006250,446.006250\n", 1, "Frequency"},
    };
    for (const Case& c : cases) {
        ConfigState state = NewState();
        // A channel in use before the import, so that SameRecord proves a file that cannot be read
        // writes nothing.
        MakeChannel(state, 1, 430000000, 430000000, kOff, kOff);
        const ConfigState before = state;
        const CsvImportResult result = ImportChannelsCsv(c.csv, {}, state);
        EXPECT_FALSE(result.ok) << c.csv;
        ASSERT_EQ(result.problems.size(), 1u) << c.csv;
        EXPECT_EQ(result.problems[0].line, c.line) << c.csv;
        EXPECT_EQ(result.problems[0].column, c.column) << c.csv;
        EXPECT_TRUE(SameRecord(state.record, before.record)) << c.csv;
    }
}

TEST(ChannelCsvTest, AHeaderAloneEmptiesTheChannelList) {
    // What the export of a configuration without channels looks like.
    ConfigState state = NewState();
    MakeChannel(state, 5, 430000000, 430000000, kOff, kOff);
    // Nothing names channel 5, so it leaves the list. The export of a list with no channels is
    // again the header alone.
    ASSERT_TRUE(ImportChannelsCsv(kHeader + "\r\n", {}, state).ok);
    EXPECT_FALSE(CheckChannelUsed(state.record, 5));
    EXPECT_EQ(ExportChannelsCsv(state), kHeader + "\r\n");
}

TEST(ChannelCsvTest, LocationTwiceAndMoreThanSixteenRowsToPlace) {
    std::string twice = "Location,Frequency\n3,446.006250\n3,446.018750\n";
    ConfigState state = NewState();
    CsvImportResult result = ImportChannelsCsv(twice, {}, state);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].line, 3);
    EXPECT_EQ(result.problems[0].column, "Location");

    // With --renumber the same Location twice is fine; a 17th row is not.
    CsvImportOptions renumber;
    renumber.renumber = true;
    // With renumber, Locations only decide order, so the repeated 3 is taken.
    EXPECT_TRUE(ImportChannelsCsv(twice, renumber, state).ok);
    std::string seventeen = "Location,Frequency\n";
    for (int i = 0; i < 17; ++i) seventeen += "1,446.006250\n";
    result = ImportChannelsCsv(seventeen, renumber, state);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].line, 18);
    EXPECT_EQ(result.problems[0].column, "Location");
}

TEST(ChannelCsvTest, StockListLocationsAboveSixteenAreRefused) {
    const std::string csv = ReadFixture("lpd_pmr_stock_list.csv");
    ConfigState state = NewState();
    MakeChannel(state, 1, 430000000, 430000000, kOff, kOff);
    const ConfigState before = state;
    const CsvImportResult result = ImportChannelsCsv(csv, {}, state);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(SameRecord(state.record, before.record));
    // Locations 17..78 sit on lines 18..79; the 2 m channel is also outside the band.
    std::vector<int> locationLines;
    for (const CsvProblem& p : result.problems) {
        if (p.column == "Location") {
            locationLines.push_back(p.line);
            continue;
        }
        // The one problem that is not about a Location is the 145.5 MHz row, outside the 400 to
        // 480 MHz band.
        EXPECT_EQ(p.line, 71);
        EXPECT_EQ(p.column, "Frequency");
        EXPECT_EQ(p.value, "145.500000");
    }
    std::vector<int> expected;
    for (int line = 18; line <= 79; ++line) expected.push_back(line);
    EXPECT_EQ(locationLines, expected);

    // The right locations alone still do not name channels 1..16.
    CsvImportOptions pmrOnly;
    ASSERT_TRUE(ParseLocationList("71-78", pmrOnly.locations.emplace()));
    // Without renumber, the eight PMR rows keep Locations 71 to 78, and each is still refused.
    EXPECT_EQ(ImportChannelsCsv(csv, pmrOnly, state).problems.size(), 8u);
}

TEST(ChannelCsvTest, StockListPmrChannelsWithLocationsAndRenumber) {
    ConfigState state = NewState();  // 400..480 MHz holds 446 MHz
    // Channel 12 is in use before; no row lands on it, so it leaves the list, as the loop at the
    // end checks.
    MakeChannel(state, 12, 430000000, 430000000, kOff, kOff);
    CsvImportOptions options;
    ASSERT_TRUE(ParseLocationList("71-78", options.locations.emplace()));
    options.renumber = true;
    const CsvImportResult result = ImportChannelsCsv(ReadFixture("lpd_pmr_stock_list.csv"), options, state);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems[0].reason);
    EXPECT_TRUE(result.warnings.empty());
    for (int n = 1; n <= 8; ++n) {
        const ChInfor& row = state.record.chInfor[n];
        ASSERT_TRUE(CheckChannelUsed(state.record, n));
        // The rows lie 12.5 kHz apart: channel 1 gets 446006250 Hz, and channel 8 gets 446006250 +
        // 7 × 12500 = 446093750 Hz.
        EXPECT_EQ(row.rxFreq, 446006250u + 12500u * static_cast<unsigned>(n - 1)) << n;
        EXPECT_EQ(row.txFreq, row.rxFreq) << n;
        EXPECT_EQ(row.rxToneType, ToneOff) << n;
        EXPECT_EQ(row.txToneType, ToneOff) << n;
        EXPECT_EQ(row.chFlags2, kFlags2HighPower | kFlags2ScanAdd) << n;  // NFM, no Power column: High
        // "PMR n" takes five bytes, and the sixth is zero.
        EXPECT_EQ(NameBytes(row), "PMR " + std::to_string(n) + '\0') << n;
    }
    for (int n = 9; n <= kChannelCount; ++n) EXPECT_FALSE(CheckChannelUsed(state.record, n)) << n;
}

TEST(ChannelCsvTest, LocationListThatMissesTheFile) {
    ApplyLanguage(0, "");  // the warnings compared below are the English ones
    const std::string csv = "Location,Frequency\n1,446.006250\n2,446.018750\n";
    ConfigState state = NewState();
    CsvImportOptions options;
    options.locations = LocationList{{20, 21}};
    // No row of the file lies in 20 to 21, so the import is refused with one Location problem.
    const CsvImportResult none = ImportChannelsCsv(csv, options, state);
    EXPECT_FALSE(none.ok);
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_EQ(none.problems[0].column, "Location");

    options.locations = LocationList{{2, 3}};
    const CsvImportResult some = ImportChannelsCsv(csv, options, state);
    // Location 2 is taken, and channel 1, which no chosen row names, leaves the list.
    ASSERT_TRUE(some.ok);
    EXPECT_FALSE(CheckChannelUsed(state.record, 1));
    EXPECT_TRUE(CheckChannelUsed(state.record, 2));
    // Location 3 is in the list but not in the file, and that only earns a warning.
    EXPECT_EQ(some.warnings, std::vector<std::string>{"Location 3 is in the list of locations but not in the file"});
}

TEST(ChannelCsvTest, WideLocationRangesStayRanges) {
    ApplyLanguage(0, "");  // the warnings compared below are the English ones
    // The widest list, repeated, is still one range: parsing and importing with
    // it takes no time and no memory worth speaking of.
    std::string text = "0-99999";
    // 20001 copies of the widest range. Overlapping ranges are joined as they are read, so the
    // list stays one range.
    for (int i = 0; i < 20000; ++i) text += ",0-99999";
    LocationList locations;
    ASSERT_TRUE(ParseLocationList(text, locations));
    EXPECT_EQ(locations, (LocationList{{0, 99999}}));

    const std::string csv = "Location,Frequency\n1,446.006250\n5,446.018750\n";
    ConfigState state = NewState();
    CsvImportOptions options;
    options.locations = locations;
    const CsvImportResult result = ImportChannelsCsv(csv, options, state);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(CheckChannelUsed(state.record, 1));
    EXPECT_TRUE(CheckChannelUsed(state.record, 5));
    // The locations the file lacks are told as stretches, not one by one.
    const std::vector<std::string> expected = {
        "Location 0 is in the list of locations but not in the file",
        "Locations 2-4 are in the list of locations but not in the file",
        "Locations 6-99999 are in the list of locations but not in the file",
    };
    // One location reads "Location 0 is", and a stretch reads "Locations 2-4 are"; 1 and 5 split
    // the rest into three stretches.
    EXPECT_EQ(result.warnings, expected);
}

// ---------------------------------------------------------------------------
// Names.

// A NUL would end the name where the grid and the radio show it, and hide the rest in the record.
TEST(ChannelCsvTest, ANameWithANulIsAProblem) {
    ConfigState state = NewState();
    const ConfigState before = state;
    // Three bytes: A, a zero, and 6; the explicit length keeps the zero in the cell.
    const CsvImportResult result = ImportChannelsCsv(OneRow({{"Name", std::string("A\0" "6", 3)}}), {}, state);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].column, "Name");
    // The value reported is the cell up to the zero, "A".
    EXPECT_EQ(result.problems[0].value, "A");
    // Refused at the name, so the record does not change at all.
    EXPECT_EQ(std::memcmp(&state.record, &before.record, kConfigRecordSize), 0);
}

TEST(ChannelCsvTest, NamesBecomeGbkCutAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::string gbk;  // the six bytes of the name field
        bool warned;
    };
    // "中文" takes four GBK bytes plus two zeros, and "对讲机" fills all six without a warning. Five
    // characters are cut to three. "A对讲机" would need seven bytes, so it keeps A and two characters
    // (five bytes), never half of the third. A character GBK cannot hold becomes "?", with a
    // warning.
    const Case cases[] = {
        {"中文", std::string("\xD6\xD0\xCE\xC4\0\0", 6), false},
        {"对讲机", "\xB6\xD4\xBD\xB2\xBB\xFA", false},
        {"对讲机一号", "\xB6\xD4\xBD\xB2\xBB\xFA", true},
        {"A对讲机", std::string("A\xB6\xD4\xBD\xB2\0", 6), true},  // never half of 机
        {"ABCDEFG", "ABCDEF", true},
        {"A\xF0\x9F\x98\x80", std::string("A?\0\0\0\0", 6), true},  // GBK has no emoji
    };
    for (const Case& c : cases) {
        ConfigState state = NewState();
        const CsvImportResult result = ImportChannelsCsv(OneRow({{"Name", c.name}}), {}, state);
        ASSERT_TRUE(result.ok) << c.name;
        EXPECT_EQ(NameBytes(state.record.chInfor[1]), c.gbk) << c.name;
        // Only a name that changed brings a warning.
        EXPECT_EQ(!result.warnings.empty(), c.warned) << c.name;
    }
}

// A name in another encoding is told as it is stored, and a name of any
// length is echoed in a few dozen characters, cut between characters.
TEST(ChannelCsvTest, NameWarningsShowTheStoredNameAndNoMoreThanAFewDozenCharacters) {
    ApplyLanguage(0, "");  // the warnings compared below are the English ones
    std::string forty;
    // 40 copies of a three-byte character: 120 bytes of UTF-8.
    for (int i = 0; i < 40; ++i) forty += "对";
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> warnings;
    };
    // The echo of a name is cut after 40 characters, not bytes, and ends with an ellipsis, so
    // 900000 bytes of ASCII and 80 Chinese characters both echo in 40. The last case gives two
    // warnings, one for the character GBK cannot hold and one for the length. Both show the stored
    // name, three characters in six bytes.
    const Case cases[] = {
        {"对讲机 in GBK, not UTF-8",
         "\xB6\xD4\xBD\xB2\xBB\xFA",
         {"line 2: Name \"\uFFFD\u053D\uFFFD\uFFFD\uFFFD\" holds characters that GBK cannot hold (or that are not UTF-8); "
          "it is stored as \"????\""}},
        {"900 KB of ASCII",
         std::string(900000, 'A'),
         {"line 2: Name \"" + std::string(40, 'A') + "\u2026\" is longer than 6 bytes; it was cut to \"AAAAAA\""}},
        {"a long name of three-byte characters, with one GBK cannot hold at its end",
         forty + forty + "\xF0\x9F\x98\x80",
         {"line 2: Name \"" + forty + "\u2026\" holds characters that GBK cannot hold (or that are not UTF-8); "
          "it is stored as \"对对对\"",
          "line 2: Name \"" + forty + "\u2026\" is longer than 6 bytes; it was cut to \"对对对\""}},
    };
    for (const Case& c : cases) {
        ConfigState state = NewState();
        const CsvImportResult result = ImportChannelsCsv(OneRow({{"Name", c.name}}), {}, state);
        ASSERT_TRUE(result.ok) << c.what;
        EXPECT_EQ(result.warnings, c.warnings) << c.what;
    }
    // A long cell that is refused is echoed the same way.
    ConfigState state = NewState();
    const CsvImportResult refused = ImportChannelsCsv(OneRow({{"Mode", std::string(900000, 'M')}}), {}, state);
    ASSERT_EQ(refused.problems.size(), 1u);
    // A refused value in a problem is echoed the same way: 40 characters and an ellipsis.
    EXPECT_EQ(refused.problems[0].value, std::string(40, 'M') + "\u2026");
}

// ---------------------------------------------------------------------------
// The --locations list.

TEST(ChannelCsvTest, ParseLocationList) {
    struct Case {
        const char* text;
        bool ok;
        LocationList locations;
    };
    // 1-3 and 2-5 overlap and become 1-5, which touches 6 and becomes 1-6, and the result is
    // sorted. 99999 is the largest location and 100000 is refused. Empty parts, a reversed range,
    // a sign and a third bound are refused.
    const Case cases[] = {
        {"71-78", true, {{71, 78}}},
        {"1,3,5-7", true, {{1, 1}, {3, 3}, {5, 7}}},
        {" 2 , 4 - 5 ", true, {{2, 2}, {4, 5}}},
        {"0", true, {{0, 0}}},
        {"9,1-3,2-5,6", true, {{1, 6}, {9, 9}}},  // sorted, overlapping and touching ranges joined
        {"99999", true, {{99999, 99999}}},
        {"", false, {}},
        {"1,", false, {}},
        {",1", false, {}},
        {"a", false, {}},
        {"5-3", false, {}},
        {"1--2", false, {}},
        {"-3", false, {}},
        {"1-2-3", false, {}},
        {"1-999999999", false, {}},
        {"100000", false, {}},
    };
    for (const Case& c : cases) {
        // Filled with a marker first, so the check below shows that a failed parse leaves the list
        // alone and a good one replaces it.
        LocationList locations = {{-1, -1}};
        EXPECT_EQ(ParseLocationList(c.text, locations), c.ok) << c.text;
        EXPECT_EQ(locations, c.ok ? c.locations : (LocationList{{-1, -1}})) << c.text;
    }
    const LocationList list = {{1, 3}, {7, 7}};
    // Ranges include both ends: 1 to 3 and 7 are listed, while 0, 4, 6 and 8 are not.
    for (int location : {0, 4, 6, 8}) EXPECT_FALSE(ListsLocation(list, location)) << location;
    for (int location : {1, 2, 3, 7}) EXPECT_TRUE(ListsLocation(list, location)) << location;
}

// ---------------------------------------------------------------------------
// Rows on the clipboard.

std::string Tabbed(std::string text) {
    // Swaps every comma for a tab. It is used only on lines with no comma inside a cell, such as
    // the header and the round-trip lines.
    std::replace(text.begin(), text.end(), ',', '\t');
    return text;
}

TEST(ChannelCsvTest, CopiedRowsAreExportLinesInTheListedOrder) {
    ConfigState state = RoundTripState();
    // A comma in a name must be quoted when the separator is a comma, but not when it is a tab.
    SetName(state.record.chInfor[2], "A,B");
    // A tab and quotes: quoted under either separator, with the inner quotes doubled.
    SetName(state.record.chInfor[3], "A\t\"B\"");
    struct Case {
        std::vector<int> channels;
        char separator;
        std::string expected;
    };
    // Channel 15 is not in use and 20 is no channel: neither has a line.
    const Case cases[] = {
        {{5, 15, 1, 20},
         '\t',
         Tabbed(kHeader) + "\r\n" + Tabbed(kRoundTrip[4].line) + "\r\n" + Tabbed(kRoundTrip[0].line) + "\r\n"},
        {{3, 2},
         '\t',
         Tabbed(kHeader) + "\r\n3\t\"A\t\"\"B\"\"\"" + Tabbed(kRoundTrip[2].line).substr(2) + "\r\n2\tA,B" +
             Tabbed(kRoundTrip[1].line).substr(5) + "\r\n"},
        {{3, 2},
         ',',
         kHeader + "\r\n3,\"A\t\"\"B\"\"\"" + std::string(kRoundTrip[2].line).substr(2) + "\r\n2,\"A,B\"" +
             std::string(kRoundTrip[1].line).substr(5) + "\r\n"},
        {{}, '\t', Tabbed(kHeader) + "\r\n"},
    };
    // The separator is given by the caller: a tab for spreadsheets and a comma for text, and the
    // quoting follows it.
    for (const Case& c : cases) EXPECT_EQ(ExportChannelRows(state, c.channels, c.separator), c.expected) << c.expected;
}

TEST(ChannelCsvTest, CopiedRowsPasteBackAsTheSameChannels) {
    ConfigState source = RoundTripState();
    // Names the clipboard text has to quote: a tab, quotes, a blank at the end.
    SetName(source.record.chInfor[3], "A\tB");
    SetName(source.record.chInfor[4], "\"R\" ");
    // Copies channels 2 to 4 with a tab separator and a header.
    const std::string copied = ExportChannelRows(source, {2, 3, 4}, '\t');

    // Over channels in use of the same configuration, and into a new one.
    const ConfigState targets[] = {source, NewState()};
    // Taken by value, so each target starts from its own copy.
    for (ConfigState target : targets) {
        ConfigRecord expected = target.record;
        for (int i = 0; i < 3; ++i) {
            // The expected record holds source rows 2 to 4 byte for byte on channels 10 to 12, now
            // in use; nothing else changes.
            expected.chInfor[10 + i] = source.record.chInfor[2 + i];
            SetChannelUsed(expected, 10 + i, true);
        }
        const CsvImportResult result = PasteChannelRows(copied, 10, target);
        ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems[0].reason);
        EXPECT_TRUE(result.warnings.empty());
        EXPECT_TRUE(SameRecord(target.record, expected));  // rows 10-12 and their bits, byte for byte; nothing else
    }
}

// What a pasted channel should hold.
struct PastedChannel {
    int channel;
    std::uint32_t rx;
    std::uint32_t tx;
    Tone encode;
    std::uint8_t flags2;
    std::string name;  // the six bytes of the name field
};

TEST(ChannelCsvTest, PastesFromSpreadsheetsAndTextEditors) {
    struct Case {
        const char* what;
        std::string text;
        int first;
        std::vector<PastedChannel> channels;
    };
    // The empty row takes no channel, so two rows land on 5 and 6. A first row like "1 Power
    // 439..." is read as data in layout order, so its TX is 439 − 7.6 = 431.4 MHz with TX tone
    // 88.5. "x,y" stays one cell in tab text, and a quoted tab stays one cell in comma text. Skip
    // "S" clears ScanAdd.
    const Case cases[] = {
        {"tabs, a header with some columns in another order, a cell over two lines, an empty row",
         "Frequency\tName\tMode\tComment\tPower\r\n"
         "446.006250\tPMR 1\tNFM\t\"two\r\nlines\"\tLow\r\n"
         "\t\t\t\t\r\n"
         "446.018750\tPMR 2\tFM\t\t5W\r\n",
         5,
         {{5, 446006250, 446006250, kOff, kFlags2ScanAdd, std::string("PMR 1\0", 6)},
          {6, 446018750, 446018750, kOff, kDefaultFlags, std::string("PMR 2\0", 6)}}},
        // The Tone mode "Tone" and a name that is a column name do not make the first row a header.
        {"tabs, no header: the layout's columns, rows as short as the spreadsheet's selection",
         "1\tPower\t439.000000\t-\t7.600000\tTone\t88.5\n"
         "7\tx,y\t433.500000\n",
         15,
         {{15, 439000000, 431400000, Ctcss(885), kDefaultFlags, std::string("Power\0", 6)},
          {16, 433500000, 433500000, kOff, kDefaultFlags, std::string("x,y\0\0\0", 6)}}},
        {"commas, no header",
         "3,\"A,B\",440.000000,off\r\n",
         1,
         {{1, 440000000, 0, kOff, kDefaultFlags, std::string("A,B\0\0\0", 6)}}},
        {"commas with a header, a tab inside a cell",
         "\r\nLocation,Name,Frequency,Skip\n9,\"C\tD\",438.500000,S\n",
         16,
         {{16, 438500000, 438500000, kOff, kFlags2Wide | kFlags2HighPower, std::string("C\tD\0\0\0", 6)}}},
    };
    for (const Case& c : cases) {
        ConfigState state = RoundTripState();
        const ConfigState before = state;
        // The paste starts at the case's first channel and places each row on the next channel.
        const CsvImportResult result = PasteChannelRows(c.text, c.first, state);
        ASSERT_TRUE(result.ok) << c.what << ": " << (result.problems.empty() ? "" : result.problems[0].reason);
        for (int n = 1; n <= kChannelCount; ++n) {
            const auto pasted = std::find_if(c.channels.begin(), c.channels.end(),
                                             [n](const PastedChannel& p) { return p.channel == n; });
            const ChInfor& row = state.record.chInfor[n];
            if (pasted == c.channels.end()) {
                // Channels no row landed on keep their in-use state and their bytes.
                EXPECT_EQ(CheckChannelUsed(state.record, n), CheckChannelUsed(before.record, n)) << c.what << n;
                EXPECT_EQ(std::memcmp(&row, &before.record.chInfor[n], sizeof(ChInfor)), 0) << c.what << n;
                continue;
            }
            EXPECT_TRUE(CheckChannelUsed(state.record, n)) << c.what << n;
            EXPECT_EQ(row.rxFreq, pasted->rx) << c.what << n;
            EXPECT_EQ(row.txFreq, pasted->tx) << c.what << n;
            // No case sets a decode tone, so RX stays off on every pasted channel.
            EXPECT_EQ(row.rxToneType, ToneOff) << c.what << n;
            EXPECT_EQ(row.txToneType, pasted->encode.type) << c.what << n;
            EXPECT_EQ(row.txTone, pasted->encode.value) << c.what << n;
            EXPECT_EQ(row.chFlags2, pasted->flags2) << c.what << n;
            EXPECT_EQ(NameBytes(row), pasted->name) << c.what << n;
        }
    }
}

using FoundProblem = std::tuple<int, std::string, std::string>;

// Collects line, column and value of each problem, and checks that every problem has a reason.
std::vector<FoundProblem> Found(const CsvImportResult& result) {
    std::vector<FoundProblem> found;
    for (const CsvProblem& p : result.problems) {
        EXPECT_FALSE(p.reason.empty()) << p.line << p.column;
        found.emplace_back(p.line, p.column, p.value);
    }
    return found;
}

TEST(ChannelCsvTest, APasteWithAProblemChangesNothing) {
    struct Case {
        std::string text;
        int first;
        std::vector<FoundProblem> problems;  // in the order reported
    };
    const Case cases[] = {
        {"1\tA\t446.006250\n2\tB\t145.500000\n", 1, {{2, "Frequency", "145.500000"}}},
        // Lines count from the first line of the text, the header included.
        {"\nName,Frequency,Mode\nA,446.001000,AM\nB,446.006250,DV\n",
         3,
         {{3, "Frequency", "446.001000"}, {3, "Mode", "AM"}, {4, "Mode", "DV"}}},
        {"Location\tName\n1\tA\n", 1, {{1, "Frequency", ""}}},
        {"1\t\"A\t446.006250\n", 1, {{1, "", ""}}},  // the quote never closes
        {"\r\n\t\t\r\n", 1, {{1, "", ""}}},
        {kHeader + "\r\n", 1, {{1, "", ""}}},
        {"1,A,446.006250\n", 0, {{0, "", "0"}}},
        {"1,A,446.006250\n", 17, {{0, "", "17"}}},
    };
    for (const Case& c : cases) {
        ConfigState state = RoundTripState();
        const ConfigState before = state;
        const CsvImportResult result = PasteChannelRows(c.text, c.first, state);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_EQ(Found(result), c.problems) << c.text;
        // With any problem the paste writes nothing.
        EXPECT_TRUE(SameRecord(state.record, before.record)) << c.text;
    }
}

TEST(ChannelCsvTest, PastedRowsMustFitUpToChannelSixteen) {
    std::string rows;
    for (int i = 1; i <= 3; ++i) rows += std::to_string(i) + "\t\t446.006250\r\n";
    ConfigState state = NewState();
    // Three rows from channel 14 fill 14, 15 and 16.
    ASSERT_TRUE(PasteChannelRows(rows, 14, state).ok);
    // Only those three channels are in use.
    for (int n = 1; n <= kChannelCount; ++n) EXPECT_EQ(CheckChannelUsed(state.record, n), n >= 14) << n;

    // One row more: the row with no channel is named, and is still checked.
    const ConfigState before = state;
    // The fourth row would need channel 17. Its Location problem gives its first cell, "4", and
    // its frequency is checked as well.
    const CsvImportResult result = PasteChannelRows(rows + "4\t\tabc\r\n", 14, state);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(Found(result), (std::vector<FoundProblem>{{4, "Location", "4"}, {4, "Frequency", "abc"}}));
    EXPECT_TRUE(SameRecord(state.record, before.record));
}

// The row that finds no channel says how many rows there was room for: "one
// row" from the last channel, never "1 rows".
TEST(ChannelCsvTest, TheRoomLeftIsCountedInWords) {
    struct Case {
        int first;
        int rows;
        const char* reason;
    };
    const Case cases[] = {
        {16, 2, "more than one row to place from channel 16 (2 in all); the radio has 16 channels"},
        {15, 3, "more than 2 rows to place from channel 15 (3 in all); the radio has 16 channels"},
        {1, 17, "more than 16 rows to place (17 in all); the radio has 16 channels"},
    };
    ApplyLanguage(0, "");
    for (const Case& c : cases) {
        std::string rows;
        for (int i = 1; i <= c.rows; ++i) rows += std::to_string(i) + "\t\t446.006250\r\n";
        ConfigState state = NewState();
        const CsvImportResult result = PasteChannelRows(rows, c.first, state);
        ASSERT_EQ(result.problems.size(), 1u) << c.first;
        EXPECT_EQ(result.problems[0].line, kChannelCount - c.first + 2) << c.first;
        EXPECT_EQ(result.problems[0].reason, c.reason);
    }
}

TEST(CsvTextTest, SplitsCellsOnTheGivenSeparator) {
    struct Case {
        std::string text;
        char separator;
        std::vector<CsvRecord> records;
    };
    const Case cases[] = {
        {"a,b\tc\n", ',', {{1, {"a", "b\tc"}}}},
        {"a,b\tc\n", '\t', {{1, {"a,b", "c"}}}},
        {"\"x\ty\"\t\"say \"\"hi\"\"\"\t\"two\r\nlines\"\r\nz",
         '\t',
         {{1, {"x\ty", "say \"hi\"", "two\nlines"}}, {3, {"z"}}}},
    };
    for (const Case& c : cases) {
        std::vector<CsvRecord> records;
        // Set only when a quote never closes; the cases here all close.
        int unclosedQuoteLine = 0;
        ASSERT_TRUE(SplitCsvRecords(c.text, records, unclosedQuoteLine, c.separator)) << c.text;
        ASSERT_EQ(records.size(), c.records.size()) << c.text;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, c.records[i].line) << c.text;
            EXPECT_EQ(records[i].cells, c.records[i].cells) << c.text;
        }
    }
}

}  // namespace
}  // namespace z62
