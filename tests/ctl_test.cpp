// z62ctl's command line and its report of a configuration.
#include <gtest/gtest.h>

#include <cstring>

#include "config/config_defaults.h"
#include "ctl/config_report.h"
#include "ctl/ctl_arguments.h"

namespace z62 {
namespace {

// Hands back the parsed arguments and, when asked, the reason ParseCtlArguments left behind. The
// reason is copied out on success too, so a caller that wants it should read it only after a
// refusal.
std::optional<CtlArguments> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string why;
    auto parsed = ParseCtlArguments(args, why);
    if (error) *error = why;
    return parsed;
}

// One accepted command line for each command form, then spot checks of where three of them put
// their values.
TEST(CtlArgumentsTest, EveryCommandOfTheInterface) {
    const std::vector<std::vector<std::string>> good = {
        {"read", "--port", "COM1", "--password", "pw", "--base", "b.Kvf", "--output", "o.Kvf"},
        {"read", "--port", "/dev/pts/3", "--port", "/dev/pts/4", "--output", "out/"},
        {"write", "--port", "COM2", "a.Kvf"},
        {"write", "a.Kvf"},
        {"show", "a.Kvf", "--lang", "cht"},
        {"export-csv", "a.Kvf", "--output", "a.csv"},
        {"import-csv", "a.csv", "--locations", "71-78", "--renumber", "--base", "a.Kvf", "--output", "b.Kvf"},
        {"set-password", "--port", "COM1", "--new", "123456789012"},
        {"align-read", "--port", "COM1", "--output", "a.kvfa"},
        {"align-write", "--port", "COM1", "--band", "400-480", "a.kvfa"},
        {"chip-status", "--port", "COM1"},
        {"custom-id", "--port", "COM1", "--set", "7"},
        {"ports"},
        {"diff", "a.Kvf", "b.Kvf", "--csv", "--lang", "chs"},
        {"diff", "--port", "COM1", "--password", "pw", "--slow-start", "a.Kvf"},
        {"backups", "--backup-dir", "/tmp/b"},
        {"backups"},
        {"check"},
        {"check", "--port", "/dev/pts/3", "--report", "r.txt", "--lang", "cht"},
    };
    // args[0] is the command name, streamed so that a failure says which line was refused.
    for (const auto& args : good) EXPECT_TRUE(Parse(args)) << args[0];

    // read keeps every --port in the order given. chip-status, diff and check refuse a second port
    // in the next test.
    const auto read = Parse({"read", "--port", "COM1", "--port", "COM2", "--output", "dir/"});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ports, (std::vector<std::string>{"COM1", "COM2"}));
    // The single operand x.csv ends up in files, and --renumber, a flag, sets renumber.
    const auto import = Parse({"import-csv", "x.csv", "--renumber", "--base", "a", "--output", "b"});
    ASSERT_TRUE(import);
    EXPECT_TRUE(import->renumber);
    EXPECT_EQ(import->files, std::vector<std::string>{"x.csv"});
    // check accepts the joined --report=VALUE form as well as --report VALUE.
    const auto check = Parse({"check", "--report=r.txt"});
    ASSERT_TRUE(check);
    EXPECT_EQ(check->report, "r.txt");
}

// Each refused command line is paired with a fragment of its message. Only the fragment has to
// appear in the error, so the rest of a message can change without failing this test.
TEST(CtlArgumentsTest, MistakesAreUsageErrors) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"frobnicate"}, "unknown command"},
        {{"read", "--port", "COM1"}, "needs --output"},
        {{"write", "--port", "COM1"}, "takes one file"},
        {{"write", "a.Kvf", "b.Kvf"}, "takes one file"},
        {{"show", "a.Kvf", "--port", "COM1"}, "does not belong"},
        {{"read", "--output"}, "needs a value"},
        {{"chip-status", "--port", "COM1", "--port", "COM2"}, "several ports"},
        {{"set-password", "--new", "1234567890123"}, "12 characters"},
        {{"show", "a.Kvf", "--lang", "de"}, "--lang"},
        {{"write", "--password", "a", "--password", "b", "f"}, "twice"},
        {{"import-csv", "a.csv", "--renumber=yes", "--base", "a", "--output", "b"}, "option --renumber takes no value"},
        {{"show", "a.Kvf", "--colour=red"}, "option --colour does not belong to show"},
        {{"write", "--port=COM1", "--port", "COM2", "--password=a", "--password=b", "f"}, "--password is given twice"},
        {{"diff", "a.Kvf", "b.Kvf", "--csv=yes"}, "option --csv takes no value"},
        {{"diff", "--port", "COM1", "--port", "COM2", "a.Kvf"}, "several ports"},
        {{"backups", "a.Kvf"}, "takes no file"},
        {{"check", "--port", "COM1", "--port", "COM2"}, "several ports"},
        {{"check", "--output", "r.txt"}, "option --output does not belong to check"},
        {{"check", "/dev/ttyUSB0"}, "takes no file"},
    };
    for (const auto& [args, reason] : bad) {
        std::string error;
        // args[0] names the failing command line; the next check prints the whole error, so a
        // wrong reason shows what was said instead.
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// --option=VALUE is the same as --option VALUE; the value is everything after
// the first equals sign.
TEST(CtlArgumentsTest, AValueMayFollowAnEqualsSign) {
    // The value of --password=a=b is "a=b": only the first equals sign splits name from value.
    // --slow-start stays a flag with no value.
    const auto joined = Parse({"read", "--port=/dev/ttyUSB0", "--port=COM2", "--password=a=b", "--output=o.Kvf", "--slow-start"});
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->ports, (std::vector<std::string>{"/dev/ttyUSB0", "COM2"}));
    EXPECT_EQ(joined->password, "a=b");
    EXPECT_EQ(joined->output, "o.Kvf");
    EXPECT_TRUE(joined->slowStart);
    // Joined values for align-write's own options, and a.kvfa still lands as its one file.
    const auto align = Parse({"align-write", "--band=400-480", "--backup-dir=/tmp/b", "a.kvfa"});
    ASSERT_TRUE(align);
    EXPECT_EQ(align->band, "400-480");
    EXPECT_EQ(align->backupDir, "/tmp/b");
    EXPECT_EQ(align->files, std::vector<std::string>{"a.kvfa"});
}

// The report follows whichever text table SelectTextTable returns after the last ApplyLanguage
// call. The same state is therefore reported once with language 0 and once with language 2.
TEST(ConfigReportTest, BandChannelsAndOptionsInTheChosenLanguage) {
    ConfigState state;
    ResetConfig(state);
    // 446006250 Hz shows as "446.00625", five decimals. StringGridAutoFullRow fills the rest of
    // the row, which is why the expected line has the same TX value and "Off".
    state.record.chInfor[1].rxFreq = 446006250;
    StringGridAutoFullRow(state.record, 1);
    SetChannelUsed(state.record, 1, true);
    // Four bytes copied with no terminator. The report's last column shows the name as the record
    // holds it.
    std::memcpy(state.record.chInfor[1].name, "Gate", 4);

    ApplyLanguage(0, "");
    const std::string english = ConfigReport(state, SelectTextTable());
    EXPECT_NE(english.find("Frequency Band: 400.00000-480.00000\n"), std::string::npos);
    EXPECT_NE(english.find("NO.  RX Freq.   TX Freq."), std::string::npos);
    EXPECT_NE(english.find("01   446.00625  446.00625  Off"), std::string::npos);
    // ResetConfig leaves channel 16 unused, so its line holds only "16".
    EXPECT_NE(english.find("\n16\n"), std::string::npos);  // an empty channel shows its number only
    EXPECT_NE(english.find("  scramble  Name\n"), std::string::npos) << english;
    EXPECT_NE(english.find("  OFF       Gate\n"), std::string::npos) << "the file's name, last";
    // 180 and OFF are ResetConfig's values; the test sets neither.
    EXPECT_NE(english.find("TOT(S)            180\n"), std::string::npos);
    EXPECT_NE(english.find("Tx Beep           OFF\n"), std::string::npos);

    ApplyLanguage(2, "");
    const std::string traditional = ConfigReport(state, SelectTextTable());
    EXPECT_NE(traditional.find("頻段: 400.00000-480.00000"), std::string::npos);
    EXPECT_NE(traditional.find("寬帶"), std::string::npos);
}

// DisplayWidth counts screen columns for aligning the report: one for each ASCII character and two
// for each of the two Chinese ones, giving 4.
TEST(ConfigReportTest, ChineseCharactersTakeTwoColumns) {
    EXPECT_EQ(DisplayWidth("abc"), 3u);
    EXPECT_EQ(DisplayWidth("信道"), 4u);
    EXPECT_EQ(DisplayWidth("1:3"), 3u);
}

}  // namespace
}  // namespace z62
