// The text tables in three languages, the lookup and the choice of language.
#include <gtest/gtest.h>

#include "config/texts.h"

namespace z62 {
namespace {

// The six families that every table-wide check below walks; a family left out of this list escapes
// the checks on empty entries, simplified characters and spelling.
const TextFamily kFamilies[] = {TextFamily::Main,          TextFamily::PortDialog,      TextFamily::ProgramDialog,
                                TextFamily::MessageDialog, TextFamily::AlignmentDialog, TextFamily::Program};

// An entry may be a gap only if it is empty in all three languages, so each language's emptiness
// is compared with the English one's.
TEST(TextsTest, EveryEntryExistsInAllThreeLanguagesOrInNone) {
    for (TextFamily family : kFamilies) {
        const TextRows rows = RowsOf(family);
        // A family with no rows fails here, so that the loops below cannot pass by checking
        // nothing.
        ASSERT_GT(rows.count, 0u);
        for (std::size_t i = 0; i < rows.count; ++i) {
            const TextEntry& e = rows.entries[i];
            // The pointers are asserted before they are dereferenced, because a null text would
            // crash the loop rather than fail it.
            ASSERT_TRUE(e.english && e.simplified && e.traditional);
            const bool english = *e.english != '\0';
            EXPECT_EQ(english, *e.simplified != '\0') << "family " << int(family) << " entry " << i;
            EXPECT_EQ(english, *e.traditional != '\0') << "family " << int(family) << " entry " << i;
        }
    }
    // Main has 272 entries, indexes 0 to 271, so index 272 in the lookup test is exactly one past
    // the end.
    EXPECT_EQ(RowsOf(TextFamily::Main).count, 272u);
    EXPECT_EQ(RowsOf(TextFamily::ProgramDialog).count, 8u);
}

TEST(TextsTest, TraditionalTextsHoldNoSimplifiedCharacters) {
    // Characters that exist only in the simplified script and occur in the tables.
    const std::string simplifiedOnly[] = {"频", "发", "码", "设", "读", "写", "开", "关", "键", "长", "显", "时",
                                          "钟", "语", "简", "扫", "压", "扰", "带", "宽", "锁", "动", "级", "组",
                                          "间", "认", "误", "证", "连", "无", "远", "从", "报", "号", "数", "据",
                                          "储", "选", "项", "亚", "静", "声", "别", "编", "辑", "确",
                                          "础", "护", "后", "权", "软", "话", "讯", "为", "态", "较"};
    // The Main rows are kept for the two spot checks after the loop.
    const TextRows rows = RowsOf(TextFamily::Main);
    for (TextFamily family : kFamilies) {
        const TextRows r = RowsOf(family);
        for (std::size_t i = 0; i < r.count; ++i)
            for (const std::string& c : simplifiedOnly)
                EXPECT_EQ(std::string(r.entries[i].traditional).find(c), std::string::npos)
                    << "family " << int(family) << " entry " << i << ": " << r.entries[i].traditional;
    }
    // These entries would hold 带 and 后 in the simplified script, so they show the traditional
    // forms in place.
    EXPECT_STREQ(rows.entries[28].traditional, "寬帶");
    EXPECT_STREQ(rows.entries[212].traditional, "最後編程日期");
}

TEST(TextsTest, LookupFollowsTheLanguage) {
    // Languages 0, 1 and 2 are English, Simplified and Traditional, and the table is fetched again
    // after each switch.
    ApplyLanguage(0, "");
    TextTable table = SelectTextTable();
    EXPECT_EQ(GetText(table, 1), "&File");
    EXPECT_EQ(GetText(table, 154), "Cancel");
    ApplyLanguage(1, "");
    table = SelectTextTable();
    EXPECT_EQ(GetText(table, 3), "打开(&O)");
    ApplyLanguage(2, "");
    table = SelectTextTable();
    EXPECT_EQ(GetText(table, 3), "打開(&O)");
    // Given a family, SelectTextTable takes that family in the current language, here Traditional.
    EXPECT_EQ(GetText(SelectTextTable(TextFamily::ProgramDialog), program_text::OldVersionDevice), "早期版本機子，不支持");
    // Both 272, one past Main's last entry, and -1 give an empty text rather than failing.
    EXPECT_EQ(GetText(table, 272), "");
    EXPECT_EQ(GetText(table, -1), "");
}

// The hint after a run without an answer names the menu item by its words, in each language.
TEST(TextsTest, TheCheckHintNamesTheMenuItemAsItReads) {
    for (int language = 0; language < 3; ++language) {
        ApplyLanguage(language, "");
        // MenuPath joins Main entry 9 with the Program family's item, and the hint must begin with
        // that path and a space; rfind with position 0 is a starts-with test.
        const std::string path = MenuPath({GetText(SelectTextTable(), 9),
                                           GetText(SelectTextTable(TextFamily::Program), own_text::CheckConnectionItem)});
        const std::string hint = GetText(SelectTextTable(TextFamily::Program), own_text::CheckWindowHint);
        EXPECT_EQ(hint.rfind(path + " ", 0), 0u) << "language " << language << ": " << hint << " / " << path;
    }
    // The language is shared state, so it is put back to English for the tests that follow.
    ApplyLanguage(0, "");
}

// The English texts are spelled as English is spelled, with the meaning they had.
TEST(TextsTest, EnglishTextsAreSpelledCorrectly) {
    struct Case {
        TextFamily family;
        int index;
        const char* english;
    };
    const Case cases[] = {
        {TextFamily::Main, 11, "Chinese (&Simplified)"},
        {TextFamily::Main, 66, "Clock"},
        {TextFamily::Main, 118, "Manual"},
        {TextFamily::Main, 153, "OK"},
        {TextFamily::Main, 154, "Cancel"},
        {TextFamily::Main, 155, "Clear all data?"},
        {TextFamily::Main, 197, "Do you want to save data?"},
        {TextFamily::Main, 235, "Confirm New Password"},
        {TextFamily::Main, 237, "The passwords do not match"},
        {TextFamily::Main, 239, "Call Select"},
        {TextFamily::ProgramDialog, program_text::CommunicationFailed, "Communication failed"},
        {TextFamily::ProgramDialog, program_text::OldVersionDevice, "The device is an old version"},
        {TextFamily::AlignmentDialog, 24, "Clear all data?"},
    };
    // Each case names one entry, which must match its English text exactly.
    for (const Case& c : cases)
        EXPECT_STREQ(RowsOf(c.family).entries[c.index].english, c.english) << int(c.family) << " " << c.index;

    // No misspelling comes back, and no question mark stands apart from its question
    // (a quote marks the end of a text: "Manu" and "Ok" are faults as whole words at the end).
    const std::string faults[] = {"Cannel", "Clcok", "Selete", "Manu\"", " ?", " ？", "Ok\"", "Password not match"};
    // A quote is appended to every text in every language, so "Manu\"" matches only when Manu ends
    // a text. For example, "Manu" becomes "Manu\"" and fails, while "Manual" becomes "Manual\""
    // and passes.
    for (TextFamily family : kFamilies) {
        const TextRows rows = RowsOf(family);
        for (std::size_t i = 0; i < rows.count; ++i)
            for (const char* text : {rows.entries[i].english, rows.entries[i].simplified, rows.entries[i].traditional})
                for (const std::string& fault : faults)
                    EXPECT_EQ((std::string(text) + '"').find(fault), std::string::npos)
                        << "family " << int(family) << " entry " << i << ": " << text;
    }
}

// The program's own reasons for a file it did not read or save are told in the
// user's language; the system's reasons pass as they are.
TEST(TextsTest, FileReasonsInTheCurrentLanguage) {
    struct Case {
        int language;
        const char* reason;
        const char* shown;
    };
    const Case cases[] = {
        {0, "not a regular file", "not a regular file"},
        {1, "not a regular file", "不是普通文件"},
        {2, "not a regular file", "不是一般文件"},
        {1, "larger than 1 MB", "大于 1 MB"},
        {2, "larger than 1 MB", "大於 1 MB"},
        {1, "Permission denied", "Permission denied"},
    };
    // FileReasonText translates only the program's own English reasons, while "Permission denied"
    // stays as it is even in Simplified.
    for (const Case& c : cases) {
        ApplyLanguage(c.language, "");
        EXPECT_EQ(FileReasonText(c.reason), c.shown) << c.language << " " << c.reason;
    }
    // The language is reset to English for the tests that follow.
    ApplyLanguage(0, "");
}

TEST(TextsTest, AnUnknownLanguageFollowsTheSystemLocale) {
    // zh_CN, zh_SG and zh-CN mean Simplified, any other zh locale including a bare "zh" means
    // Traditional, and anything else means English.
    const std::pair<const char*, LanguageType> cases[] = {
        {"zh_CN.UTF-8", LanguageType::Simplified}, {"zh_SG", LanguageType::Simplified},
        {"zh-CN", LanguageType::Simplified},       {"zh_TW.UTF-8", LanguageType::Traditional},
        {"zh_HK", LanguageType::Traditional},      {"zh", LanguageType::Traditional},
        {"en_US.UTF-8", LanguageType::English},    {"de_DE", LanguageType::English},
        {"C", LanguageType::English},              {"", LanguageType::English},
        {"zu_ZA", LanguageType::English},
    };
    for (const auto& [locale, type] : cases) {
        // Both 7 and -1 lie outside 0 to 2, so each is treated as unknown and the locale decides.
        ApplyLanguage(7, locale);
        EXPECT_EQ(CurrentLanguageType(), type) << locale;
        ApplyLanguage(-1, locale);
        EXPECT_EQ(CurrentLanguageType(), type) << locale;
    }
}

TEST(TextsTest, ArgumentsAreFilledInOnceFromTheLeft) {
    // Each %n takes the nth argument, counting from 1, in a single pass, so the inserted "%4%1" is
    // not expanded again.
    EXPECT_EQ(FormatText("Line %1, %2 \"%3\": %4", {"2", "Name", "%4%1", "too long"}), "Line 2, Name \"%4%1\": too long");
    EXPECT_EQ(FormatText("%2 before %1", {"a", "b"}), "b before a");
    // Here "%," has no number and %3 has no argument, so both stay as written.
    EXPECT_EQ(FormatText("100%, %3 stays", {"x"}), "100%, %3 stays") << "a mark without its argument stays";
}

}  // namespace
}  // namespace z62
