// The printed page, read back from the PDF the program writes: one page with all
// sixteen channels and the options, in English and Chinese, and an export that
// fails leaves no file behind and the old copy as it was.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <optional>

#include "config/config_defaults.h"
#include "config/texts.h"
#include "config/tone_codec.h"
#include "sim/demo_memory.h"
#include "temp_folder.h"
#include "ui/print_sheet.h"

namespace z62 {
namespace {

const QDateTime kWhen(QDate(2026, 5, 1), QTime(9, 30));

// The demo radio's ten channels and six more, so every row of the grid is in use;
// the last one has the widest cells the grid shows.
ConfigState SixteenChannels() {
    ConfigState state = DemoConfiguration();
    for (int n = 11; n <= kChannelCount; ++n) {
        ChInfor& row = state.record.chInfor[n];
        row.rxFreq = 470000000 + static_cast<std::uint32_t>(n - 11) * 1000000;
        SetChannelUsed(state.record, n, true);
        StringGridAutoFullRow(state.record, n);
    }
    ChInfor& last = state.record.chInfor[kChannelCount];
    last.rxFreq = 479993750;
    last.txFreq = 479993750;
    last.rxToneType = ToneDcsInverted;
    last.rxTone = kDcsValueBase + 0754;
    last.scrambler = 8;
    last.chFlags1 = static_cast<std::uint8_t>(last.chFlags1 | kFlags1BusyInhibitCarrier);
    // Names, which only the file keeps, print in the last column: six letters, three Chinese characters.
    std::memcpy(state.record.chInfor[1].name, "PMR 01", 6);
    std::memcpy(last.name, "\xD6\xD0\xBC\xCC\xCC\xA8", 6);  // 中继台 in GBK
    return state;
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfPages {
    int count = -1;
    int width = 0, height = 0;  // of the first page, in points
};

PdfPages PagesOf(const std::filesystem::path& pdf) {
    const QString info = Run("pdfinfo", {QString::fromStdString(pdf.string())});
    PdfPages pages;
    const QRegularExpression::PatternOption lines = QRegularExpression::MultilineOption;
    const QRegularExpressionMatch count = QRegularExpression(R"(^Pages:\s+(\d+)$)", lines).match(info);
    if (count.hasMatch()) pages.count = count.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)", lines).match(info);
    if (size.hasMatch()) {
        pages.width = static_cast<int>(std::ceil(size.captured(1).toDouble()));
        pages.height = static_cast<int>(std::ceil(size.captured(2).toDouble()));
    }
    return pages;
}

// The text on the paper of the first page (not what lies beyond its edges), with each
// run of white space as one space, as words of a cell may be set apart by more than one.
QString PdfText(const std::filesystem::path& pdf) {
    const PdfPages pages = PagesOf(pdf);
    return Run("pdftotext", {"-layout", "-enc", "UTF-8", "-f", "1", "-l", "1", "-x", "0", "-y", "0", "-W",
                             QString::number(pages.width), "-H", QString::number(pages.height),
                             QString::fromStdString(pdf.string()), "-"})
        .simplified();
}

struct SheetCase {
    int language;
    QString fileName;
    std::vector<QString> shown;  // besides the frequencies, which read the same in every language
};

class PrintSheetExport : public ::testing::TestWithParam<SheetCase> {};

TEST_P(PrintSheetExport, HoldsAllChannelsAndTheOptionsOnOnePage) {
    const SheetCase& sheet = GetParam();
    ApplyLanguage(sheet.language, "");
    testing::TempFolder folder;
    const std::filesystem::path pdf = folder / "sheet.pdf";
    QString error;
    ASSERT_TRUE(ExportSheetPdf(QString::fromStdString(pdf.string()), SixteenChannels(), sheet.fileName, kWhen, &error))
        << error.toStdString();

    EXPECT_EQ(PagesOf(pdf).count, 1);
    const QString text = PdfText(pdf);
    // The first channel, a repeater's transmit frequency and the last row of the grid.
    for (const char* frequency : {"446.00625", "431.52500", "479.99375"})
        EXPECT_TRUE(text.contains(frequency)) << frequency << "\n" << text.toStdString();
    for (const QString& shown : sheet.shown)
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    PrintSheet, PrintSheetExport,
    ::testing::Values(
        // A file never saved, and the texts of the last row and of the options page.
        SheetCase{0,
                  "",
                  {"(not saved)", "Band: 400.00000-480.00000 MHz", "Printed: 2026-05-01 09:30", "Channel information",
                   "D754I", "scramble 8", "CAT", "Optional Features", "Battery Save", "Voice English",
                   "Batt.Saving Rate 1:3", "scramble Name", "PMR 01", "中继台"}},
        // A name with characters that mean something in HTML prints as it is.
        SheetCase{1,
                  "/home/op/Site <A> & B.Kvf",
                  {"文件：/home/op/Site <A> & B.Kvf", "频段：400.00000-480.00000 MHz", "信道编辑", "扰频 8", "载波",
                   "功能选项", "电池省电", "语音 英文", "扰频 信道别名", "PMR 01", "中继台"}}),
    [](const ::testing::TestParamInfo<SheetCase>& info) {
        return info.param.language == 0 ? "English" : "Simplified";
    });

// A paper too small for the page at its size gets the page drawn smaller, still whole.
TEST(PrintSheet, SmallPaperStillOnePage) {
    ApplyLanguage(0, "");
    testing::TempFolder folder;
    const std::filesystem::path pdf = folder / "a6.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::A6));
    PrintSheet(printer, SixteenChannels(), "", kWhen);

    EXPECT_EQ(PagesOf(pdf).count, 1);
    const QString text = PdfText(pdf);
    // The first and the last channel, the right edge of the grid and the last option.
    for (const char* shown : {"446.00625", "479.99375", "scramble 8", "中继台", "Tx Beep"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
}

struct FailureCase {
    const char* name;
    bool intoMissingFolder;  // else the disk is full
};

class PrintSheetExportFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrintSheetExportFails, LeavesNoFileAndTheOldCopy) {
    ApplyLanguage(0, "");
    testing::TempFolder folder;
    const std::filesystem::path pdf =
        GetParam().intoMissingFolder ? folder / "missing" / "sheet.pdf" : folder / "sheet.pdf";
    const std::string oldCopy = "%PDF-1.4 the sheet printed last week";
    if (!GetParam().intoMissingFolder) testing::WriteAll(pdf, oldCopy);

    QString error;
    bool exported = true;
    {
        std::optional<testing::FullDisk> full;
        if (!GetParam().intoMissingFolder) full.emplace(oldCopy.size());
        exported = ExportSheetPdf(QString::fromStdString(pdf.string()), SixteenChannels(), "", kWhen, &error);
    }
    EXPECT_FALSE(exported);
    EXPECT_FALSE(error.isEmpty());
    if (GetParam().intoMissingFolder) {
        EXPECT_FALSE(std::filesystem::exists(pdf.parent_path()));
    } else {
        EXPECT_EQ(testing::ReadText(pdf), oldCopy);
    }
    // Nothing half-written beside it either.
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) left.push_back(entry.path());
    EXPECT_EQ(left.size(), GetParam().intoMissingFolder ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(PrintSheet, PrintSheetExportFails,
                         ::testing::Values(FailureCase{"MissingFolder", true}, FailureCase{"FullDisk", false}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace z62
