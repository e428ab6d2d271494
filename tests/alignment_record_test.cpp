// The alignment record: its defaults byte for byte, the chip status reply, and
// the alignment file (save, open, short and long files, a failed save).
#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <vector>

#include "config/texts.h"
#include "service/alignment_file.h"
#include "service/alignment_record.h"
#include "temp_folder.h"

namespace z62 {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

// Tests the alignment record and its file. ResetAlignment is checked against an image built field
// by field, and the default points are checked as band edges rounded to whole MHz.
// Set1846StatucData is checked as it decodes an 11-byte chip reply into the 13 status bytes, and
// SaveAlignmentFile and LoadAlignmentFile are checked in round trips. A seeded byte pattern fills
// each record first, so any byte a function should set or leave alone shows up when whole images
// are compared. Opening a file of the wrong size, a missing file or a folder must leave the record
// untouched, and a failed save must keep the old file and leave no temporary file.
void FillWithPattern(AlignmentRecord& record, int seed = 3) {
    std::uint8_t* bytes = AlignmentBytes(record);
    for (std::size_t i = 0; i < kAlignmentRecordSize; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
}

// Little-endian: the lowest byte goes to offset, so 400 in two bytes is 0x90 followed by 0x01.
void PutLittleEndian(std::vector<std::uint8_t>& image, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) image[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The record image of the defaults for the band 400..480 MHz, written from the
// field table: offset, size, value.
std::vector<std::uint8_t> DefaultImageFor400To480() {
    struct Field {
        std::size_t offset;
        int size;
        std::uint32_t value;
    };
    const Field fields[] = {
        {0, 2, 400},  {2, 1, 7},    {7, 2, 440},  {9, 1, 7},    {14, 2, 480}, {16, 1, 7},  {35, 2, 20},
        {37, 2, 5},   {39, 2, 10},  {41, 1, 127}, {42, 1, 127}, {43, 1, 4},   {44, 1, 1},  {45, 2, 16},
        {47, 2, 65},  {49, 2, 53},  {51, 1, 127}, {52, 1, 127}, {53, 1, 14},  {54, 1, 13}, {55, 1, 22},
        {56, 1, 23},  {57, 1, 25},  {58, 1, 200}, {59, 1, 40},  {68, 1, 15},  {69, 1, 43}, {70, 1, 1},
        {71, 2, 650}, {73, 1, 110}, {74, 1, 63},  {75, 1, 63},  {76, 2, 700}, {78, 2, 650}, {80, 1, 1},
        {81, 1, 1},   {82, 2, 700}, {148, 1, 1},  {149, 1, 1},  {160, 4, 435025000},
    };
    // Every byte the table does not name stays 0.
    std::vector<std::uint8_t> image(kAlignmentRecordSize, 0);
    for (const Field& field : fields) PutLittleEndian(image, field.offset, field.value, field.size);
    return image;
}

std::vector<std::uint8_t> ImageOf(const AlignmentRecord& record) {
    return {AlignmentBytes(record), AlignmentBytes(record) + kAlignmentRecordSize};
}

TEST(AlignmentRecordTest, ResetForTheBand400To480GivesTheDefaultImage) {
    AlignmentRecord record;
    FillWithPattern(record);  // everything the defaults do not name must become 0
    ResetAlignment(record, 400000000, 480000000);
    EXPECT_EQ(ImageOf(record), DefaultImageFor400To480());

    EXPECT_EQ(record.points[1].freqMhz, 440);
    EXPECT_EQ(record.points[2].powerHigh, 7);
    EXPECT_EQ(record.agingFreq, 435025000u);
}

TEST(AlignmentRecordTest, DefaultPointsFollowTheBand) {
    struct Case {
        std::uint32_t min, max;
        std::uint16_t p0, p1, p2;
    };
    // In the case 136500000..174000100 the lower edge truncates to 136, the middle (about 155.25)
    // truncates to 155, and the upper edge 174.0001 is raised to 175.
    const Case cases[] = {
        {136000000, 174000000, 136, 155, 174},
        {450000000, 520000000, 450, 485, 520},
        // Lower edge and middle are cut down to a whole MHz, the upper edge is raised.
        {400012500, 479993750, 400, 440, 480},
        {136500000, 174000100, 136, 155, 175},
        {400000000, 400000000, 400, 400, 400},
    };
    for (const Case& c : cases) {
        AlignmentRecord record;
        ResetAlignment(record, c.min, c.max);
        SCOPED_TRACE(c.min);
        EXPECT_EQ(record.points[0].freqMhz, c.p0);
        EXPECT_EQ(record.points[1].freqMhz, c.p1);
        EXPECT_EQ(record.points[2].freqMhz, c.p2);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(record.points[k].powerHigh, 7);
        // Points 3 and 4 are unused, so their frequency is 0.
        for (int k = 3; k < 5; ++k) EXPECT_EQ(record.points[k].freqMhz, 0);
    }
}

TEST(AlignmentRecordTest, ChipStatusReplyBits) {
    struct Case {
        std::array<std::uint8_t, 11> reply;
        ChipStatus expected;  // statPkdetRssi 99 is the value kept from before
    };
    const Case cases[] = {
        // Every bit that counts set; D4 and D7 full of bits that must not count.
        {{200, 11, 12, 0xAC, 0xFF, 0x80, 0x80, 0xFF, 13, 0x12, 0x34}, {200, 11, 1, 12, 1, 1, 1, 1, 1, 13, 99, 0x1234}},
        // Every other bit set: all comparisons 0.
        {{0, 0, 0, 0x53, 0x00, 0x7F, 0x7F, 0x00, 0, 0xFF, 0x01}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, 0xFF01}},
        // One bit at a time.
        {{1, 2, 3, 0x80, 0, 0, 0, 0, 4, 0, 0}, {1, 2, 0, 3, 0, 1, 0, 0, 0, 4, 99, 0}},
        {{1, 2, 3, 0x20, 0, 0, 0, 0, 4, 0, 0}, {1, 2, 1, 3, 0, 0, 0, 0, 0, 4, 99, 0}},
        {{1, 2, 3, 0x08, 0, 0, 0, 0, 4, 0, 0}, {1, 2, 0, 3, 1, 0, 0, 0, 0, 4, 99, 0}},
        {{1, 2, 3, 0x04, 0, 0, 0, 0, 4, 0, 0}, {1, 2, 0, 3, 0, 0, 0, 0, 1, 4, 99, 0}},
        {{1, 2, 3, 0, 0, 0x80, 0, 0, 4, 0, 0}, {1, 2, 0, 3, 0, 0, 0, 1, 0, 4, 99, 0}},
        {{1, 2, 3, 0, 0, 0, 0x80, 0, 4, 0, 0}, {1, 2, 0, 3, 0, 0, 1, 0, 0, 4, 99, 0}},
    };
    // Each case starts from the same pattern with statPkdetRssi set to 99, so the expectations
    // show that the reply never writes that field.
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        AlignmentRecord record;
        FillWithPattern(record);
        record.chipStatus.statPkdetRssi = 99;
        const std::vector<std::uint8_t> before = ImageOf(record);
        Set1846StatucData(record, cases[n].reply.data());
        SCOPED_TRACE(n);
        // memcmp compares ChipStatus raw against the expected initializer. Reply bytes 0, 1, 2 and
        // 8 are copied as they are. Single bits of byte 3 (0x80, 0x20, 0x08, 0x04) and bit 0x80 of
        // bytes 5 and 6 become 0/1 flags. Bytes 9 and 10 form the last field high byte first, so
        // 0x12, 0x34 gives 0x1234.
        EXPECT_EQ(std::memcmp(&record.chipStatus, &cases[n].expected, sizeof(ChipStatus)), 0);
        // Nothing outside the 13 status bytes changes.
        const std::vector<std::uint8_t> after = ImageOf(record);
        // The status occupies bytes 84..96, so the first 84 bytes and everything from byte 97 on
        // must still match the pattern.
        EXPECT_TRUE(std::equal(after.begin(), after.begin() + 84, before.begin()));
        EXPECT_TRUE(std::equal(after.begin() + 97, after.end(), before.begin() + 97));
    }
}

TEST(AlignmentFileTest, SaveWritesTheRecordImageAndOpenReadsItBack) {
    TempFolder folder;
    AlignmentRecord saved;
    ResetAlignment(saved, 400000000, 480000000);
    saved.sqOffsetWide[12] = -7;   // row 12 and rows 13..19 travel in the file
    saved.sqOffsetNar[19] = 50;
    saved.chipVolume[9] = 255;
    ASSERT_TRUE(SaveAlignmentFile(folder / "a.kvfa", saved));

    std::vector<std::uint8_t> expected = DefaultImageFor400To480();
    // -7 as a signed byte is 0xF9. Wide row r lives at byte 107 + r and narrow row r at byte 127 +
    // r, and chipVolume[9] is byte 159.
    expected[107 + 12] = 0xF9;
    expected[127 + 19] = 50;
    expected[159] = 255;
    EXPECT_EQ(ReadAll(folder / "a.kvfa"), expected);

    AlignmentRecord opened;
    // The pattern shows that open replaces every byte rather than merging.
    FillWithPattern(opened);
    ASSERT_TRUE(LoadAlignmentFile(folder / "a.kvfa", opened));
    EXPECT_EQ(ImageOf(opened), expected);
}

TEST(AlignmentFileTest, AFileOfAnotherSizeIsRefusedAndChangesNothing) {
    ApplyLanguage(0, "");
    TempFolder folder;
    AlignmentRecord record;
    FillWithPattern(record);
    const std::vector<std::uint8_t> before = ImageOf(record);
    // Sizes just around 164, plus an empty file and a large one; each gets the same reason naming
    // its size.
    for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{163}, std::size_t{165}, std::size_t{3030}}) {
        WriteAll(folder / "other.kvfa", std::string(size, '\x22'));
        std::string why;
        EXPECT_FALSE(LoadAlignmentFile(folder / "other.kvfa", record, &why)) << size;
        EXPECT_EQ(why, "it is not an alignment file: it holds " + std::to_string(size) +
                           " bytes, an alignment file holds 164 bytes");
        EXPECT_EQ(ImageOf(record), before) << size;
    }
    WriteAll(folder / "right.kvfa", std::string(164, '\x22'));
    ASSERT_TRUE(LoadAlignmentFile(folder / "right.kvfa", record));
    // A 164-byte file is taken without any check of its values: every byte becomes 0x22.
    EXPECT_EQ(ImageOf(record), std::vector<std::uint8_t>(164, 0x22));
}

TEST(AlignmentFileTest, AFileThatCannotBeOpenedChangesNothing) {
    TempFolder folder;
    AlignmentRecord record;
    FillWithPattern(record);
    const std::vector<std::uint8_t> before = ImageOf(record);
    EXPECT_FALSE(LoadAlignmentFile(folder / "missing.kvfa", record));
    EXPECT_FALSE(LoadAlignmentFile(folder.path(), record));  // a folder
    EXPECT_EQ(ImageOf(record), before);
}

#ifndef _WIN32  // a file size limit stands for the full disk: POSIX only
TEST(AlignmentFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const auto file = folder / "keep.kvfa";
    WriteAll(file, "old contents");

    // The disk fills up after 100 bytes, before the record is complete.
    AlignmentRecord record;
    ResetAlignment(record, 400000000, 480000000);
    SaveResult result;
    {
        // The limit is lifted when this scope ends, before the old file is read back.
        testing::FullDisk full(100);
        result = SaveAlignmentFile(file, record);
    }

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(testing::ReadText(file), "old contents");
    // Only keep.kvfa may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";
}
#endif

TEST(AlignmentFileTest, SaveIntoAMissingFolderFails) {
    TempFolder folder;
    AlignmentRecord record{};
    // A zero record is enough, because the save fails on the path alone.
    EXPECT_FALSE(SaveAlignmentFile(folder / "no-such-folder" / "x.kvfa", record).ok);
}

}  // namespace
}  // namespace z62
