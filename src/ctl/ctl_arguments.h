// The command line of z62ctl: the command, its options and its files.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace z62 {

// Exit statuses other tools rely on.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitCommunicationFailed = 1,
    ExitUsageOrFile = 2,
    ExitPasswordError = 3,
    ExitOldVersion = 4,
    ExitNotHeldAsWritten = 5,  // the read-back after a write found a block the radio holds differently
    ExitConfigsDiffer = 6,     // diff: the two sides hold different configurations
};

struct CtlArguments {
    std::string command;
    std::vector<std::string> ports;   // --port, may be given several times
    std::optional<std::string> password;
    std::optional<std::string> newPassword;
    std::optional<std::string> base;
    std::optional<std::string> output;
    std::optional<std::string> language;  // en, chs, cht
    std::optional<std::string> band;      // "400-480" in MHz
    std::optional<std::string> locations;
    std::optional<std::string> set;
    bool renumber = false;
    bool slowStart = false;  // the first wake-up one second after the settle time
    bool noBackup = false;   // a write without the backup of the radio first
    bool noVerify = false;   // a write without the read-back at its end
    bool csv = false;        // diff: the differences as CSV
    std::optional<std::string> backupDir;
    std::optional<std::string> report;    // check: the file the report is saved in
    std::vector<std::string> files;  // positional arguments
};

// Reads the command line; on a mistake returns nothing and says why in `error`.
std::optional<CtlArguments> ParseCtlArguments(const std::vector<std::string>& args, std::string& error);

std::string CtlUsage();
// The line after a usage error: where the whole usage is.
std::string CtlUsageHint();

}  // namespace z62
