// Where the settings file lives: beside the program when its folder may be
// written, else in the user's configuration folder; and the backups' folder.
#include <gtest/gtest.h>
#ifndef _WIN32  // for the tests of POSIX alone
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "config/settings.h"
#include "config/user_folders.h"
#include "environment_variable.h"
#include "temp_folder.h"
#ifndef _WIN32
#include "unprivileged_user.h"
#endif

namespace z62 {
namespace {

using testing::EnvironmentVariable;

// Windows's rules are plain functions of what the system tells, checked here on every system.
TEST(WindowsFoldersTest, TheSettingsFileBesideAPortableCopyElseInAppData) {
    const std::vector<std::string> programFiles = {"C:\\Program Files", "C:\\Program Files (x86)"};
    const std::string appData = "C:\\Users\\ann\\AppData\\Roaming";
    const std::string inAppData = appData + "\\z62\\_config.ini";
    const struct {
        const char* what;
        std::string program;
        bool writable;
        std::string appData;
        std::string settings;
    } cases[] = {
        {"a portable copy", "D:\\Radio\\z62", true, appData, "D:\\Radio\\z62\\_config.ini"},
        {"a portable copy on a share", "\\\\club\\tools\\z62", true, appData, "\\\\club\\tools\\z62\\_config.ini"},
        {"a folder the user may not write", "D:\\Radio\\z62", false, appData, inAppData},
        {"installed", "C:\\Program Files\\z62", false, appData, inAppData},
        {"installed, run by an administrator who may write there", "C:\\Program Files\\z62", true, appData, inAppData},
        {"installed, written as another program may pass it", "c:/PROGRAM FILES/Z62/", true, appData, inAppData},
        {"installed as a 32-bit program", "C:\\Program Files (x86)\\z62", true, appData, inAppData},
        {"a folder whose name only starts like Program Files", "C:\\Program Files Extra\\z62", true, appData,
         "C:\\Program Files Extra\\z62\\_config.ini"},
        {"no APPDATA: beside the program, as nowhere else is left", "C:\\Program Files\\z62", false, "",
         "C:\\Program Files\\z62\\_config.ini"},
        {"a relative APPDATA is none", "D:\\Radio", false, "Roaming", "D:\\Radio\\_config.ini"},
        {"APPDATA with a slash at its end", "C:\\Program Files\\z62", true, appData + "\\", inAppData},
    };
    for (const auto& c : cases) {
        const WindowsFolders folders{c.program, c.writable, programFiles, c.appData};
        EXPECT_EQ(WindowsSettingsFile(folders), c.settings) << c.what;
    }
}

TEST(WindowsFoldersTest, TheBackupsInLocalAppData) {
    EXPECT_EQ(WindowsBackupFolder("C:\\Users\\ann\\AppData\\Local"), "C:\\Users\\ann\\AppData\\Local\\z62\\backups");
    EXPECT_EQ(WindowsBackupFolder("C:/Users/ann/AppData/Local/"), "C:/Users/ann/AppData/Local/z62\\backups");
    EXPECT_EQ(WindowsBackupFolder("\\\\server\\ann"), "\\\\server\\ann\\z62\\backups");
    for (const char* none : {"", "Local", "\\Users\\ann", "C:"}) EXPECT_EQ(WindowsBackupFolder(none), "") << none;
}

#ifdef _WIN32
// The same rules on Windows itself, from its environment and a folder that may be written.
TEST(WindowsFoldersTest, TheFoldersFromTheEnvironment) {
    testing::TempFolder folder;
    const auto programFiles = folder / "Program Files";
    std::filesystem::create_directories(programFiles / "z62");
    std::filesystem::create_directories(folder / "portable");
    const EnvironmentVariable programs("ProgramFiles", programFiles.string()), programs32("ProgramFiles(x86)", std::nullopt),
        programs64("ProgramW6432", std::nullopt), appData("APPDATA", (folder / "Roaming").string()),
        localAppData("LOCALAPPDATA", (folder / "Local").string());

    EXPECT_EQ(SettingsFileLocation(folder / "portable"), folder / "portable" / kSettingsFileName);
    EXPECT_EQ(SettingsFileLocation(programFiles / "z62"), folder / "Roaming" / "z62" / kSettingsFileName);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Roaming" / "z62")) << "made on the first start";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "portable"), {}), 0) << "the write check left a file";
    EXPECT_EQ(UserBackupFolder(), folder / "Local" / "z62" / "backups");
}
#else  // the POSIX folders: HOME, the XDG variables, /usr/bin and the file modes

TEST(UserFoldersTest, TheUsersConfigurationFolder) {
    EXPECT_EQ(UserConfigFolder("/home/ann", ""), "/home/ann/.config/z62");
    EXPECT_EQ(UserConfigFolder("/home/ann", "/srv/conf"), "/srv/conf/z62");
    EXPECT_EQ(UserConfigFolder("/home/ann", "relative/conf"), "/home/ann/.config/z62");  // not a valid one
}

TEST(UserFoldersTest, SystemProgramFolders) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin", "/usr/games"}) EXPECT_TRUE(IsSystemProgramFolder(folder)) << folder;
    for (const char* folder : {"/home/ann/z62/build/bin", "/usr/src/z62/build/bin", "/opt/z62", "/tmp/portable", "/usrx/bin"})
        EXPECT_FALSE(IsSystemProgramFolder(folder)) << folder;
}

// Any folder named bin is where programs are installed, except the build's own.
TEST(UserFoldersTest, ProgramFolders) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder / "build" / "bin");
    std::ofstream(folder / "build" / "CMakeCache.txt") << "# the build's cache\n";
    std::filesystem::create_directories(folder / "portable");
    const struct {
        std::filesystem::path folder;
        bool program;
    } cases[] = {
        {"/usr/bin", true},
        {"/home/ann/.local/bin", true},
        {"/opt/z62/bin/", true},
        {folder / "portable", false},
        {folder / "build" / "bin", false},
        {folder / "build" / "bin" / "", false},
        {"/opt/z62", false},
        {"/home/ann/binaries", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsProgramFolder(c.folder), c.program) << c.folder;
}

TEST(UserFoldersTest, TheSettingsFileIsBesideAProgramThatMayWriteThereElseInTheUsersFolder) {
    testing::TempFolder folder;
    testing::OpenToEveryone(folder.path());
    const auto program = folder / "bin";
    const auto config = folder / "config";
    std::filesystem::create_directory(program);  // no one but the superuser may write there, as in /usr/bin
    ::chmod(program.c_str(), 0555);
    EnvironmentVariable xdg("XDG_CONFIG_HOME", config.string());

    EXPECT_EQ(SettingsFileLocation(folder.path()), folder / "_config.ini");  // a portable copy
    EXPECT_FALSE(std::filesystem::exists(config));
    std::filesystem::path installed;
    {
        testing::AsUnprivilegedUser user;
        installed = SettingsFileLocation(program);
    }
    EXPECT_EQ(installed, config / "z62" / "_config.ini");
    EXPECT_TRUE(std::filesystem::is_directory(config / "z62")) << "made on the first start";
}

// cmake --install build --prefix ~/.local: the user may write ~/.local/bin,
// but the settings go to the configuration folder all the same.
TEST(UserFoldersTest, APerUserInstallKeepsItsSettingsInTheConfigurationFolder) {
    testing::TempFolder folder;
    const auto program = folder / ".local" / "bin";
    std::filesystem::create_directories(program);
    EnvironmentVariable xdg("XDG_CONFIG_HOME", (folder / "config").string());
    EXPECT_EQ(SettingsFileLocation(program), folder / "config" / "z62" / "_config.ini");
    EXPECT_FALSE(std::filesystem::exists(program / "_config.ini"));

    // A build keeps them beside its programs.
    std::ofstream(folder / ".local" / "CMakeCache.txt") << "# the build's cache\n";
    EXPECT_EQ(SettingsFileLocation(program), program / "_config.ini");
}

#endif

}  // namespace
}  // namespace z62
