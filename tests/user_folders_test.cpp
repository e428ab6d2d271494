// Where the settings file lives: beside the program when its folder may be
// written, else in the user's configuration folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "config/user_folders.h"
#include "temp_folder.h"
#include "unprivileged_user.h"

namespace z62 {
namespace {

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

// Keeps an environment variable for the test and puts it back afterwards.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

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

}  // namespace
}  // namespace z62
