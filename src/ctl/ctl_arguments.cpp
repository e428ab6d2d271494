// Reading z62ctl's command line.
#include "ctl/ctl_arguments.h"

#include <algorithm>
#include <map>
#include <set>

namespace z62 {
namespace {

struct CommandShape {
    std::set<std::string> options;  // options taking a value, and the switches
    int files;                      // positional arguments required
    std::set<std::string> required;
    int moreFiles = 0;              // positional arguments that may follow the required ones
};

const std::map<std::string, CommandShape>& Commands() {
    static const std::map<std::string, CommandShape> commands = {
        {"read", {{"--port", "--password", "--base", "--output", "--lang", "--slow-start"}, 0, {"--output"}}},
        {"write", {{"--port", "--password", "--lang", "--slow-start", "--no-backup", "--backup-dir", "--no-verify"}, 1, {}}},
        {"show", {{"--lang"}, 1, {}}},
        {"export-csv", {{"--output"}, 1, {}}},
        {"import-csv", {{"--locations", "--renumber", "--base", "--output", "--lang"}, 1, {"--base", "--output"}}},
        {"set-password", {{"--port", "--password", "--new", "--lang", "--slow-start", "--no-verify"}, 0, {"--new"}}},
        {"align-read", {{"--port", "--password", "--output", "--lang", "--slow-start"}, 0, {"--output"}}},
        {"align-write",
         {{"--port", "--password", "--band", "--lang", "--slow-start", "--no-backup", "--backup-dir", "--no-verify"}, 1, {}}},
        {"chip-status", {{"--port", "--lang", "--slow-start"}, 0, {}}},
        {"custom-id", {{"--port", "--password", "--set", "--lang", "--slow-start", "--no-verify"}, 0, {}}},
        {"ports", {{}, 0, {}}},
        {"diff", {{"--port", "--password", "--lang", "--csv", "--slow-start"}, 1, {}, 1}},
        {"backups", {{"--backup-dir"}, 0, {}}},
        {"check", {{"--port", "--report", "--lang"}, 0, {}}},
    };
    return commands;
}

}  // namespace

std::string CtlUsage() {
    return "usage:\n"
           "  z62ctl read   --port PORT [--password PW] [--base FILE.Kvf] --output FILE.Kvf\n"
           "  z62ctl write  --port PORT [--password PW] [--no-backup] [--backup-dir DIR] [--no-verify] FILE.Kvf\n"
           "  z62ctl show   FILE.Kvf [--lang en|chs|cht]\n"
           "  z62ctl export-csv FILE.Kvf [--output FILE.csv]\n"
           "  z62ctl import-csv FILE.csv [--locations LIST] [--renumber] --base FILE.Kvf --output FILE.Kvf\n"
           "                    [--lang en|chs|cht]\n"
           "  z62ctl set-password --port PORT [--password PW] [--no-verify] --new PW\n"
           "  z62ctl align-read  --port PORT [--password PW] --output FILE.kvfa\n"
           "  z62ctl align-write --port PORT [--password PW] [--band MIN-MAX] [--no-backup] [--backup-dir DIR]\n"
           "                     [--no-verify] FILE.kvfa\n"
           "  z62ctl chip-status --port PORT\n"
           "  z62ctl custom-id   --port PORT [--password PW] [--set N] [--no-verify]\n"
           "  z62ctl ports\n"
           "  z62ctl diff A.Kvf B.Kvf [--csv] [--lang en|chs|cht]\n"
           "  z62ctl diff --port PORT [--password PW] FILE.Kvf [--csv] [--lang en|chs|cht]\n"
           "  z62ctl backups [--backup-dir DIR]\n"
           "  z62ctl check  [--port PORT] [--report FILE] [--lang en|chs|cht]\n"
           "Every option that takes a value also takes it as --option=VALUE (--port=/dev/ttyUSB0).\n"
           "PORT is COM1..COM9 or a device path; --port may be given several times for read and write\n"
           "(read then saves into the folder --output DIR/). Without --port the settings file's port and\n"
           "automatic search apply.\n"
           "Every command that talks to a radio takes --slow-start: the first wake-up one second after\n"
           "the port has settled, as older versions sent it (also SlowStart=1 in the settings file).\n"
           "write and align-write first save what the radio holds in a backup file, in\n"
           "$XDG_DATA_HOME/z62/backups/ (~/.local/share/z62/backups/) or --backup-dir DIR; --no-backup\n"
           "leaves it out (also BackupBeforeWrite=0 in the settings file). Every write ends by reading\n"
           "back what it wrote; --no-verify leaves that out (also VerifyAfterWrite=0). write first checks\n"
           "the file: a value the radio cannot hold stops it before the port is opened.\n"
           "diff prints what differs from A to B, one line each; with --port it reads the radio (nothing\n"
           "is written or saved) and prints what writing FILE would change. --csv prints the header\n"
           "Item,Field,From,To and one row each.\n"
           "backups lists the backup folder, newest first: date, time, port, kind, channels in use, file.\n"
           "check finds out why a radio does not answer: the serial devices and their adapter chips, whether\n"
           "you may open the port, whether another program holds it, what interferes, and what came back\n"
           "from one wake-up; one line each, OK or the problem and its remedy. Nothing is read or written.\n"
           "--report FILE also saves the report. Its exit status is 0 when the radio answered, 1 when not.\n"
           "Exit status: 0 success, 1 communication failed, 2 usage or file error (also: the file holds\n"
           "values the radio cannot hold, or the backup cannot be saved; nothing was written),\n"
           "3 password error, 4 old radio version, 5 the radio does not hold what was written,\n"
           "6 diff found differences (0: the two hold the same configuration).\n";
}

std::string CtlUsageHint() { return "Try 'z62ctl --help' for more information.\n"; }

std::optional<CtlArguments> ParseCtlArguments(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    CtlArguments parsed;
    parsed.command = args[0];
    const auto command = Commands().find(parsed.command);
    if (command == Commands().end()) {
        error = "unknown command '" + parsed.command + "'";
        return std::nullopt;
    }
    const CommandShape& shape = command->second;
    std::set<std::string> seen;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            parsed.files.push_back(arg);
            continue;
        }
        // --option=VALUE is --option VALUE.
        std::optional<std::string> joined;
        if (const auto equals = arg.find('='); equals != std::string::npos) {
            joined = arg.substr(equals + 1);
            arg.resize(equals);
        }
        if (!shape.options.count(arg)) {
            error = "option " + arg + " does not belong to " + parsed.command;
            return std::nullopt;
        }
        if (seen.count(arg) && arg != "--port") {
            error = "option " + arg + " is given twice";
            return std::nullopt;
        }
        seen.insert(arg);
        if (arg == "--renumber" || arg == "--slow-start" || arg == "--no-backup" || arg == "--no-verify" ||
            arg == "--csv") {
            if (joined) {
                error = "option " + arg + " takes no value";
                return std::nullopt;
            }
            if (arg == "--renumber") parsed.renumber = true;
            if (arg == "--slow-start") parsed.slowStart = true;
            if (arg == "--no-backup") parsed.noBackup = true;
            if (arg == "--no-verify") parsed.noVerify = true;
            if (arg == "--csv") parsed.csv = true;
            continue;
        }
        if (!joined && i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = joined ? *joined : args[++i];
        if (arg == "--port") parsed.ports.push_back(value);
        else if (arg == "--password") parsed.password = value;
        else if (arg == "--new") parsed.newPassword = value;
        else if (arg == "--base") parsed.base = value;
        else if (arg == "--output") parsed.output = value;
        else if (arg == "--lang") parsed.language = value;
        else if (arg == "--band") parsed.band = value;
        else if (arg == "--locations") parsed.locations = value;
        else if (arg == "--set") parsed.set = value;
        else if (arg == "--backup-dir") parsed.backupDir = value;
        else if (arg == "--report") parsed.report = value;
    }
    for (const std::string& option : shape.required)
        if (!seen.count(option)) {
            error = parsed.command + " needs " + option;
            return std::nullopt;
        }
    const int files = static_cast<int>(parsed.files.size());
    if (files < shape.files || files > shape.files + shape.moreFiles) {
        error = parsed.command + (shape.files == 0 ? " takes no file"
                                  : shape.moreFiles ? " takes two files, or one file with --port"
                                                    : " takes one file");
        return std::nullopt;
    }
    if (parsed.command == "diff" && files == 2 && (!parsed.ports.empty() || parsed.password || parsed.slowStart)) {
        error = "diff of two files reads no radio: --port, --password and --slow-start go with one file";
        return std::nullopt;
    }
    // A forgotten second file is no reason to search the ports for a radio.
    if (parsed.command == "diff" && files == 1 && parsed.ports.empty()) {
        error = "diff takes two files, or one file with --port";
        return std::nullopt;
    }
    if (parsed.ports.size() > 1 && parsed.command != "read" && parsed.command != "write") {
        error = "only read and write take several ports";
        return std::nullopt;
    }
    for (const auto* password : {&parsed.password, &parsed.newPassword})
        if (*password && (*password)->size() > 12) {
            error = "a password has at most 12 characters";
            return std::nullopt;
        }
    if (parsed.noBackup && parsed.backupDir) {
        error = "--no-backup and --backup-dir do not go together";
        return std::nullopt;
    }
    if (parsed.language && *parsed.language != "en" && *parsed.language != "chs" && *parsed.language != "cht") {
        error = "--lang is en, chs or cht";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace z62
