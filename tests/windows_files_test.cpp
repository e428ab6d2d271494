// Saving and reading files on Windows: the old file replaced only by a
// complete new one, a read-only file left alone, and a save that fails half-way
// leaving the old file as it was. Built for Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "config/safe_file.h"
#include "temp_folder.h"

namespace z62 {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteAll;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::ptrdiff_t FilesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

// The save's own temporary files beside `file` ("<name>.tmp<number>").
int TemporaryFilesBeside(const std::filesystem::path& file) {
    int count = 0;
    const std::string start = file.filename().string() + ".tmp";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(start, 0) == 0) ++count;
    return count;
}

// Runs `hook` between the last byte of the new file and its taking the name.
class BeforeReplace {
public:
    explicit BeforeReplace(std::function<void()> hook) { SetBeforeReplaceHookForTests(std::move(hook)); }
    ~BeforeReplace() { SetBeforeReplaceHookForTests({}); }
};

TEST(WindowsSaveTest, ANewFileAndAReplacedOneAreWholeAndLeaveNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "radio.Kvf";
    ASSERT_TRUE(SaveFileSafely(file, Bytes("first")));  // no file yet: moved into place
    EXPECT_EQ(ReadText(file), "first");
    // A hidden file stays hidden: the new file takes the old one's attributes.
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SaveFileSafely(file, Bytes("second, longer")));
    EXPECT_EQ(ReadText(file), "second, longer");
    EXPECT_TRUE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FilesIn(folder.path()), 1);
}

TEST(WindowsSaveTest, AReadOnlyFileIsRefusedAndStays) {
    TempFolder folder;
    const auto file = folder / "kept.Kvf";
    WriteAll(file, "the user's own radio");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const SaveResult saved = SaveFileSafely(file, Bytes("new"));
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("read-only"), std::string::npos) << saved.error;
    EXPECT_EQ(ReadText(file), "the user's own radio");
    EXPECT_TRUE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FilesIn(folder.path()), 1) << "a temporary file was left";
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

// Another program holds the file open without letting it be replaced (as a
// spreadsheet holds its file): the new file cannot take the name, and goes.
TEST(WindowsSaveTest, AFileHeldByAnotherProgramKeepsItsContents) {
    TempFolder folder;
    const auto file = folder / "channels.csv";
    WriteAll(file, "old contents");
    HANDLE held = INVALID_HANDLE_VALUE;
    SaveResult saved;
    {
        BeforeReplace hold([&] {
            held = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        });
        saved = SaveFileSafely(file, Bytes("new contents"));
    }
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ::CloseHandle(held);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_EQ(ReadText(file), "old contents");
    // (Wine's ReplaceFileW leaves a file of its own behind on this failure; Windows does not.)
    EXPECT_EQ(TemporaryFilesBeside(file), 0) << "the temporary file was left";
}

// The folder goes away (a memory stick pulled) after the new file is written:
// the save fails, and the old file is whole where the folder went.
TEST(WindowsSaveTest, AFolderThatVanishesLeavesTheOldFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "stick");
    const auto file = folder / "stick" / "radio.Kvf";
    WriteAll(file, "old contents");
    SaveResult saved;
    {
        BeforeReplace pull([&] { std::filesystem::rename(folder / "stick", folder / "pulled"); });
        saved = SaveFileSafely(file, Bytes("new contents"));
    }
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("No such file"), std::string::npos) << saved.error;
    EXPECT_EQ(ReadText(folder / "pulled" / "radio.Kvf"), "old contents");
    EXPECT_FALSE(std::filesystem::exists(folder / "stick"));
}

TEST(WindowsSaveTest, ANewFileNeverReplacesOne) {
    TempFolder folder;
    const auto file = folder / "backup.Kvf";
    ASSERT_TRUE(SaveNewFile(file, Bytes("first")));
    const SaveResult again = SaveNewFile(file, Bytes("second"));
    EXPECT_FALSE(again.ok);
    EXPECT_NE(again.error.find("File exists"), std::string::npos) << again.error;
    EXPECT_EQ(ReadText(file), "first");
    EXPECT_EQ(FilesIn(folder.path()), 1);
}

// A file another program has open for writing is read all the same.
TEST(WindowsReadTest, AFileOpenInAnotherProgramIsRead) {
    TempFolder folder;
    const auto file = folder / "channels.csv";
    WriteAll(file, "Location,Name\r\n");
    const HANDLE writer = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const FileBytes read = ReadRegularFile(file, kMaxTextFileBytes, WhenLonger::Refuse);
    ::CloseHandle(writer);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "Location,Name\r\n");
}

}  // namespace
}  // namespace z62
