// z62ctl's commands: the programming runs of the window from a terminal, the
// configuration report, and the channel lists as CSV.
#include "ctl/ctl_commands.h"

#include <cstdio>
#include <iostream>

#include "config/channel_csv.h"
#include "config/config_compare.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/freq_codec.h"
#include "config/settings.h"
#include "config/texts.h"
#include "config/user_folders.h"
#include "ctl/config_report.h"
#include "ctl/radio_runs.h"
#include "link/connection_check.h"
#include "link/port_names.h"
#include "link/port_problem.h"
#include "link/radio_backups.h"
#include "link/qt_serial_port.h"
#include "link/qt_system_facts.h"
#include "service/alignment_file.h"

namespace z62 {
namespace {

// What the settings file says, or the defaults when there is none.
struct Settings {
    // The configuration state each command starts from: its port, automatic search, backup folder,
    // and the slow-start, backup and verify choices. RunCtlCommand lets the command-line options
    // replace these before any command reads them.
    ConfigState state;
    // Its ports are what SystemPortLocator is built from, so this is where a COM number gets its
    // device path.
    ProgramSettings program;
};

// Only an unreadable file is reported, and even then the command goes on. Any other result of the
// read is silent, so a broken settings file never stops a run by itself.
Settings ReadSettings(const std::filesystem::path& file) {
    Settings settings;
    const SettingsRead read = ReadSettingsFile(file, settings.state, settings.program);
    if (read.state == SettingsRead::Unreadable)
        std::cerr << "z62ctl: warning: cannot read the settings file " << file.string() << ": " << read.error
                  << "; the defaults apply\n";
    return settings;
}

// Maps --language to the number ApplyLanguage takes: "chs" gives 1 and "cht" gives 2. "en", any
// other text, or no option at all gives 0.
int LanguageOf(const CtlArguments& args) {
    if (args.language == std::optional<std::string>("chs")) return 1;
    if (args.language == std::optional<std::string>("cht")) return 2;
    return 0;
}

// Every usage and file problem ends here, so each such message carries the z62ctl prefix and the
// command exits with 2.
int Fail(const std::string& message) {
    std::cerr << "z62ctl: " << message << "\n";
    return ExitUsageOrFile;
}

// The message names the file and gives the reason the loader or reader reported.
int CannotRead(const std::string& file, const std::string& why) { return Fail("cannot read " + file + ": " + why); }

// Without --port there is one target, taken from the settings. With --port there is one target per
// option, in the order given, and duplicates are not merged. For example, --port COM3 --port
// /dev/ttyUSB0 gives "COM3" with number 3, and "/dev/ttyUSB0" with number 1, whose locator answers
// only for 1.
std::vector<RadioTarget> TargetsOf(const CtlArguments& args, const Settings& settings) {
    std::vector<RadioTarget> targets;
    if (args.ports.empty()) {
        const int port = settings.state.comPort;
        // The settings' port number is passed even under automatic search, where the label reads
        // "auto search" instead of a COM name.
        targets.push_back({settings.state.autoSearchPort ? "auto search" : "COM" + std::to_string(port),
                           SystemPortLocator(settings.program.ports), port, settings.state.autoSearchPort});
        return targets;
    }
    for (const std::string& port : args.ports) {
        // A nonzero number means the text was a COM name. Zero sends it to the device-path branch.
        if (const int number = ComNumberOf(port)) {
            targets.push_back({"COM" + std::to_string(number), SystemPortLocator(settings.program.ports), number, false});
        } else {
            // A device path: it is the only port this run knows, so no other device is touched.
            targets.push_back({port, [port](int n) { return n == 1 ? port : std::string(); }, 1, false, true});
        }
    }
    return targets;
}

// Each radio's backup, on standard output: the file to restore it from.
void SayBackups(const std::vector<RadioTarget>& targets, const std::vector<RunResult>& results) {
    // Relies on results being indexed like targets. The label prefix appears only with several
    // radios, as on the runs' own messages, and radios whose run left no backup file are skipped.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!results[i].backupFile.empty())
            std::cout << (targets.size() > 1 ? targets[i].label + ": " : "") << "backup: " << results[i].backupFile.string()
                      << "\n";
}

// The first result that is not a success decides, so target order matters. Results [Success,
// PasswordError, VerifyFailed] give 3. A run cancelled by SIGINT (2) gives 130. An empty list
// gives 0.
int StatusOf(const std::vector<RunResult>& results) {
    for (const RunResult& result : results) {
        switch (result.outcome) {
            case RunOutcome::Success: continue;
            case RunOutcome::PasswordError: return ExitPasswordError;
            case RunOutcome::OldVersion: return ExitOldVersion;
            case RunOutcome::VerifyFailed: return ExitNotHeldAsWritten;
            case RunOutcome::RecordRefused:
            case RunOutcome::BackupFailed: return ExitUsageOrFile;
            case RunOutcome::Cancelled:
                if (result.stoppedBySignal > 0) return 128 + result.stoppedBySignal;  // as the shell reports a signal
                return ExitCommunicationFailed;
            // CommunicationFailed and any outcome not named above exit with 1.
            default: return ExitCommunicationFailed;
        }
    }
    return ExitSuccess;
}

// Zero-fills the whole field, then copies at most size-1 characters, so the last byte stays zero
// and longer text is cut. An 8-byte field given "abcdefghij" keeps "abcdefg".
void SetText(char* field, std::size_t size, const std::string& text) {
    std::fill(field, field + size, '\0');
    text.copy(field, size - 1);
}

// Prints the save error next to the file name. The caller turns a false result into exit status 2.
bool SaveOrSay(const SaveResult& result, const std::string& file) {
    if (!result) std::cerr << "z62ctl: cannot save " << file << ": " << result.error << "\n";
    return result.ok;
}

// Fields are printed without zero padding, unlike BackupLine, which pads through Two.
std::string ProgramDate(const LastProgramDate& d) {
    if (!HasProgramDate(d)) return "-";  // a radio never programmed
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + "  " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute);
}

// ---- Commands -----------------------------------------------------------

int Read(const CtlArguments& args, const Settings& settings) {
    // Each radio's read lands in a copy of this state. Any --base file is loaded over it first, so
    // what the radio does not send comes from that file.
    ConfigState start = settings.state;
    ResetConfig(start);
    std::string why;
    if (args.base && !LoadConfigFile(*args.base, start, &why)) return CannotRead(*args.base, why);
    if (args.password) SetText(start.record.accessPassword, sizeof start.record.accessPassword, *args.password);

    const auto targets = TargetsOf(args, settings);
    // The parser is relied on to have supplied --output for read.
    const std::filesystem::path output = *args.output;
    // A folder is meant when there are several radios, when the path is an existing directory, or
    // when it ends in '/'. With one port, "out/" is a folder and "out.cfg" is a file.
    const bool intoFolder = targets.size() > 1 || std::filesystem::is_directory(output) ||
                            (!args.output->empty() && args.output->back() == '/');
    // A folder is never created here: a name with a trailing slash that does not exist fails
    // before the radio is touched.
    if (intoFolder && !std::filesystem::is_directory(output)) return Fail("no such folder: " + output.string());
    // The folder the file goes into is checked before the radio is read, not after.
    const std::filesystem::path folder = intoFolder ? output : output.parent_path();
    // A bare file name has an empty parent, which means the current directory, so nothing is
    // checked.
    if (!folder.empty() && !std::filesystem::is_directory(folder)) return Fail("no such folder: " + folder.string());

    // Each target gets its own copy of the start state, so reads of several radios do not mix.
    std::vector<RunRecords> records(targets.size(), RunRecords{start});
    const auto results = RunSideBySide(targets, records, OperationConfig, DirectionRead);
    const TextTable texts = SelectTextTable();
    bool saved = true;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // A failed radio saves nothing, but the others are still saved. StatusOf still reports
        // that failure afterwards.
        if (results[i].outcome != RunOutcome::Success) continue;
        const std::filesystem::path file =
            intoFolder ? output / (PortFileName(targets[i].label) + "." + kConfigFileExtension) : output;
        // The save is called before "&& saved", so every file is tried even after an earlier save
        // failed.
        saved = SaveOrSay(SaveConfigFile(file, records[i].config), file.string()) && saved;
        // After a label from the text table, prints when the radio was last programmed, as the
        // radio's read reports it.
        std::cout << (targets.size() > 1 ? targets[i].label + ": " : "") << GetText(texts, 212) << ": "
                  << ProgramDate(records[i].config.lastWrite) << "\n";
    }
    const int status = StatusOf(results);
    // A radio failure's status wins. A failed save only turns a success into 2.
    return status == ExitSuccess && !saved ? ExitUsageOrFile : status;
}

int Write(const CtlArguments& args, const Settings& settings) {
    ConfigState state = settings.state;
    ResetConfig(state);
    std::string why;
    // The first positional file is the configuration written, unchanged, to every target.
    // --password only replaces the access password inside it.
    if (!LoadConfigFile(args.files[0], state, &why)) return CannotRead(args.files[0], why);
    if (args.password) SetText(state.record.accessPassword, sizeof state.record.accessPassword, *args.password);
    const auto targets = TargetsOf(args, settings);
    std::vector<RunRecords> records(targets.size(), RunRecords{state});
    const auto results = RunSideBySide(targets, records, OperationConfig, DirectionWrite);
    // Backups are printed before the status is worked out, so the files to restore from are shown
    // even when a write failed.
    SayBackups(targets, results);
    return StatusOf(results);
}

int Show(const CtlArguments& args) {
    // No settings and no radio are involved: a fresh reset state with the file loaded over it.
    ConfigState state;
    ResetConfig(state);
    std::string why;
    if (!LoadConfigFile(args.files[0], state, &why)) return CannotRead(args.files[0], why);
    std::cout << ConfigReport(state, SelectTextTable());
    return ExitSuccess;
}

int ExportCsv(const CtlArguments& args) {
    ConfigState state;
    ResetConfig(state);
    std::string why;
    if (!LoadConfigFile(args.files[0], state, &why)) return CannotRead(args.files[0], why);
    const std::string csv = ExportChannelsCsv(state);
    if (!args.output) {
        // A full disk or a closed pipe behind standard output is a failed export, not a success.
        std::cout << csv << std::flush;
        if (!std::cout) return Fail("cannot write the channel list to standard output");
        return ExitSuccess;
    }
    // The CSV text is passed as raw bytes, with nothing added or converted.
    const auto result = SaveFileSafely(*args.output, {reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()});
    return SaveOrSay(result, *args.output) ? ExitSuccess : ExitUsageOrFile;
}

int ImportCsv(const CtlArguments& args) {
    // The CSV is read first and a file over kMaxTextFileBytes is refused, so a bad list is
    // reported before --base is opened.
    const FileBytes list = ReadRegularFile(args.files[0], kMaxTextFileBytes, WhenLonger::Refuse);
    if (!list) return CannotRead(args.files[0], list.error);
    const std::string text(list.bytes.begin(), list.bytes.end());
    ConfigState state;
    ResetConfig(state);
    std::string why;
    // The imported channels go into the --base configuration; --base itself is taken as present.
    if (!LoadConfigFile(*args.base, state, &why)) return CannotRead(*args.base, why);

    CsvImportOptions options;
    options.renumber = args.renumber;
    if (args.locations) {
        LocationList locations;
        // A --locations value that does not parse stops the import before any channel is touched.
        if (!ParseLocationList(*args.locations, locations)) return Fail("--locations is a list such as 1-8,12");
        options.locations = std::move(locations);
    }
    const CsvImportResult result = ImportChannelsCsv(text, options, state);
    // Warnings are printed whether or not the import succeeds.
    for (const std::string& warning : result.warnings) std::cerr << args.files[0] << ": warning: " << warning << "\n";
    if (!result.ok) {
        // Each problem is printed as file:line, then the column, the quoted value and the reason.
        for (const CsvProblem& p : result.problems)
            std::cerr << args.files[0] << ":" << p.line << ": " << p.column << " \"" << p.value << "\": " << p.reason << "\n";
        std::cerr << "z62ctl: nothing written\n";
        return ExitUsageOrFile;
    }
    // The result goes to --output as a configuration file. --base is only read.
    return SaveOrSay(SaveConfigFile(*args.output, state), *args.output) ? ExitSuccess : ExitUsageOrFile;
}

int SetPassword(const CtlArguments& args, const Settings& settings) {
    RunRecords records{settings.state};
    ResetConfig(records.config);
    // With no --password, the current password is empty. --newPassword is taken as present.
    SetText(records.config.record.accessPassword, sizeof records.config.record.accessPassword, args.password.value_or(""));
    SetText(records.config.record.newRadioPassword, sizeof records.config.record.newRadioPassword, *args.newPassword);
    std::vector<RunRecords> all{records};
    return StatusOf(RunSideBySide(TargetsOf(args, settings), all, OperationPassword, DirectionWrite));
}

std::optional<BandLimits> ParseBand(const std::string& text) {
    // The split is at the first '-'. "400" has none and is refused.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const FreqParse low = FreqTextToHz(text.substr(0, dash));
    const FreqParse high = FreqTextToHz(text.substr(dash + 1));
    // Refuses a reversed or empty band and either edge outside the radio's range. "480-400" and
    // "400-400" both fail.
    if (!low.ok || !high.ok || low.hz >= high.hz || low.hz < kRadioRangeMin || high.hz > kRadioRangeMax) return std::nullopt;
    return BandLimits{high.hz, low.hz};
}

int AlignRead(const CtlArguments& args, const Settings& settings) {
    std::vector<RunRecords> records{RunRecords{settings.state}};
    ResetConfig(records[0].config);
    if (args.password) SetText(records[0].config.record.accessPassword, sizeof records[0].config.record.accessPassword, *args.password);
    // The alignment is reset for the band from the settings before the radio fills it in.
    ResetAlignment(records[0].alignment, settings.state.curBandMin, settings.state.curBandMax);
    const int status = StatusOf(RunSideBySide(TargetsOf(args, settings), records, OperationAlignment, DirectionRead));
    if (status != ExitSuccess) return status;
    // Only a successful read is saved.
    return SaveOrSay(SaveAlignmentFile(*args.output, records[0].alignment), *args.output) ? ExitSuccess : ExitUsageOrFile;
}

int AlignWrite(const CtlArguments& args, const Settings& settings) {
    std::vector<RunRecords> records{RunRecords{settings.state}};
    ConfigState& config = records[0].config;
    ResetConfig(config);
    if (args.band) {
        // A bad --band is reported before the alignment file is read.
        const auto band = ParseBand(*args.band);
        if (!band) return Fail("--band is MIN-MAX in MHz within 100-600, such as 400-480");
        config.curBandMin = band->min;
        // The band is set before ResetAlignment so the reset uses it; the file is then loaded over
        // that reset.
        config.curBandMax = band->max;
    }
    if (args.password) SetText(config.record.accessPassword, sizeof config.record.accessPassword, *args.password);
    ResetAlignment(records[0].alignment, config.curBandMin, config.curBandMax);
    std::string why;
    if (!LoadAlignmentFile(args.files[0], records[0].alignment, &why)) return CannotRead(args.files[0], why);
    const auto targets = TargetsOf(args, settings);
    const auto results = RunSideBySide(targets, records, OperationAlignment, DirectionWrite);
    SayBackups(targets, results);
    return StatusOf(results);
}

int ReadChipStatus(const CtlArguments& args, const Settings& settings) {
    std::vector<RunRecords> records{RunRecords{settings.state}};
    const int status = StatusOf(RunSideBySide(TargetsOf(args, settings), records, OperationChipStatus, DirectionRead));
    if (status != ExitSuccess) return status;
    const auto& s = records[0].alignment.chipStatus;
    // The 8-bit values are cast to int so they print as numbers, not as characters.
    std::cout << "battery: " << int(s.statBattery) << "\nrssi: " << int(s.statRssi) << "\nrssiCompare: "
              << int(s.statRssiCmp1) << "\nnoise: " << int(s.statNoise) << "\nnoiseCompare: " << int(s.statNoiseCmp1)
              << "\nmodulationCompare: " << int(s.statModuCmp) << "\nweakSignalAdjacentCompare: " << int(s.statPkdetCmp)
              << "\nweakSignalStrengthCompare: " << int(s.statRssi3Cmp) << "\nweakSignalNoiseCompare: "
              << int(s.statNoise2Cmp) << "\nmodulation: " << int(s.statModu) << "\noffset: " << s.statOffset << "\n";
    return ExitSuccess;
}

int CustomId(const CtlArguments& args, const Settings& settings) {
    std::vector<RunRecords> records{RunRecords{settings.state}};
    ResetConfig(records[0].config);
    if (args.password) SetText(records[0].config.record.accessPassword, sizeof records[0].config.record.accessPassword, *args.password);
    if (args.set) {
        char* end = nullptr;
        const long value = std::strtol(args.set->c_str(), &end, 10);
        // The whole text must be a base-10 number. "12a" stops at 'a', "" is refused, and "256" is
        // out of range. strtol skips leading spaces, so " 7" passes.
        if (args.set->empty() || *end != '\0' || value < 0 || value > 255) return Fail("--set takes 0..255");
        records[0].customId = static_cast<std::uint8_t>(value);
        // With --set the value is written. Without it, the next lines read it and print it only on
        // success.
        return StatusOf(RunSideBySide(TargetsOf(args, settings), records, OperationCustomId, DirectionWrite));
    }
    const int status = StatusOf(RunSideBySide(TargetsOf(args, settings), records, OperationCustomId, DirectionRead));
    if (status == ExitSuccess) std::cout << int(records[0].customId) << "\n";
    return status;
}

int Ports(const Settings& settings) {
    const auto locate = SystemPortLocator(settings.program.ports);
    // Only COM1 to COM9 are listed. A number without a device prints "-" and "no device" and is
    // not opened.
    for (int number = 1; number <= 9; ++number) {
        const std::string path = locate(number);
        std::string state = "no device";
        if (!path.empty()) {
            const PortError error = QtSerialPort::TryOpen(path);
            // A port that fails to open is described with the system's facts about that device
            // path.
            state = error == PortError::None
                        ? "opens"
                        : PortProblemText("COM" + std::to_string(number), path, error, ReadDeviceFacts(path));
        }
        std::cout << "COM" << number << "  " << (path.empty() ? "-" : path) << "  " << state << "\n";
    }
    return ExitSuccess;
}

// Prints the differences; 0 when there are none, 6 when there are, 2 when standard output fails.
int SayDifferences(const ConfigComparison& comparison, const CtlArguments& args, const TextTable& texts) {
    // --csv chooses the CSV form. The flush lets a failed standard output show before the status
    // is chosen.
    std::cout << (args.csv ? DifferencesCsv(comparison, texts) : DifferenceLines(comparison, texts)) << std::flush;
    if (!std::cout) return Fail("cannot write the differences to standard output");
    return comparison.Same() ? ExitSuccess : ExitConfigsDiffer;
}

// The programming dates, where a side has one, go to the terminal beside the
// runs' messages so that standard output holds the differences only.
void SayDates(const ConfigComparison& comparison, const std::string& fromName, const std::string& toName) {
    if (!comparison.fromDate.empty()) std::cerr << fromName << ": " << comparison.fromDate << "\n";
    if (!comparison.toDate.empty()) std::cerr << toName << ": " << comparison.toDate << "\n";
}

int Diff(const CtlArguments& args, const Settings& settings) {
    const TextTable texts = SelectTextTable();
    std::string why;
    // Two files are compared with each other. Otherwise the first file is compared with what the
    // radio holds.
    if (args.files.size() == 2) {
        ConfigState from, to;
        ResetConfig(from);
        ResetConfig(to);
        if (!LoadConfigFile(args.files[0], from, &why)) return CannotRead(args.files[0], why);
        // Both sides are reset before loading, so what a file lacks compares equal on both sides.
        if (!LoadConfigFile(args.files[1], to, &why)) return CannotRead(args.files[1], why);
        const ConfigComparison comparison = CompareConfigs(from, to, CompareSides::TwoFiles, texts);
        SayDates(comparison, args.files[0], args.files[1]);
        return SayDifferences(comparison, args, texts);
    }

    // The radio's side is read as `read --base FILE` reads it: the file is the
    // base and the radio's read is taken into it, so what the radio does not
    // keep (the channel names) is the file's on both sides.
    ConfigState file = settings.state;
    ResetConfig(file);
    if (!LoadConfigFile(args.files[0], file, &why)) return CannotRead(args.files[0], why);
    RunRecords records{file};
    if (args.password) SetText(records.config.record.accessPassword, sizeof records.config.record.accessPassword, *args.password);
    const auto targets = TargetsOf(args, settings);
    std::vector<RunRecords> all{records};
    // A failed radio read returns its own status, never 0 or 6.
    const int status = StatusOf(RunSideBySide(targets, all, OperationConfig, DirectionRead));
    if (status != ExitSuccess) return status;
    ConfigState& radio = all[0].config;
    // The password typed to open the radio is no part of what it holds.
    std::copy(std::begin(file.record.accessPassword), std::end(file.record.accessPassword),
              std::begin(radio.record.accessPassword));
    // The radio is the "from" side and the file the "to" side, so the differences read from the
    // radio toward the file.
    const ConfigComparison comparison = CompareConfigs(radio, file, CompareSides::RadioToFile, texts);
    SayDates(comparison, targets[0].label, args.files[0]);
    return SayDifferences(comparison, args, texts);
}

// Pads to two digits: 7 gives "07" and 12 stays "12".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string BackupLine(const BackupEntry& entry) {
    const LocalDateTime& w = entry.when;
    // The columns are local date and time, the port or "-", the kind, then the channel count,
    // "unreadable" or "-", and last the file path.
    std::string line = std::to_string(w.year) + "-" + Two(w.month) + "-" + Two(w.day) + " " + Two(w.hour) + ":" +
                       Two(w.minute) + ":" + Two(w.second) + "  " + (entry.port.empty() ? "-" : entry.port) + "  ";
    const bool configuration = entry.kind == BackupEntry::Kind::Configuration;
    line += configuration ? "configuration  " : "alignment  ";
    if (!entry.readable)
        line += "unreadable";
    else if (configuration)
        line += std::to_string(entry.channelsInUse) + (entry.channelsInUse == 1 ? " channel" : " channels");
    else
        line += "-";
    return line + "  " + entry.file.string();
}

int Backups(const CtlArguments& args, const Settings& settings) {
    // --backup-dir wins, then the settings' folder, then UserBackupFolder. An empty result means
    // none of them gave a path.
    std::filesystem::path folder = args.backupDir                        ? std::filesystem::path(*args.backupDir)
                                   : !settings.state.backupFolder.empty() ? std::filesystem::path(settings.state.backupFolder)
                                                                          : UserBackupFolder();
    if (folder.empty()) return Fail("no backup folder: neither XDG_DATA_HOME nor HOME names a full path");
    std::error_code ec;
    // The error_code forms report problems through ec instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        // The folder is made by the first backup: none yet is an empty list, unless the folder was named.
        if (args.backupDir || std::filesystem::exists(folder, ec)) return Fail("no such folder: " + folder.string());
        std::cerr << "z62ctl: no backups yet in " << folder.string() << "\n";
        return ExitSuccess;
    }
    const auto entries = ListBackups(folder);
    for (const BackupEntry& entry : entries) std::cout << BackupLine(entry) << "\n";
    std::cout << std::flush;
    if (!std::cout) return Fail("cannot write the list to standard output");
    // Goes to the error stream, so standard output holds only the list even when it is empty.
    if (entries.empty()) std::cerr << "z62ctl: no backups in " << folder.string() << "\n";
    return ExitSuccess;
}

// The connection check of one port: --port, or the settings file's port (with
// automatic search, the first device there is).
int Check(const CtlArguments& args, const Settings& settings) {
    const auto locate = SystemPortLocator(settings.program.ports);
    RadioTarget target;
    std::string path;
    // Only the first --port is checked; any further ones are ignored.
    if (!args.ports.empty()) {
        const std::string& port = args.ports[0];
        if (const int number = ComNumberOf(port)) {
            target = {"COM" + std::to_string(number), locate, number, false};
            path = locate(number);
        } else {
            target = {port, [port](int n) { return n == 1 ? port : std::string(); }, 1, false, true};
            path = port;
        }
    } else {
        int number = settings.state.comPort;
        // Automatic search takes the lowest of COM1 to COM9 that has a device. When none has one,
        // the settings' port number stays.
        if (settings.state.autoSearchPort)
            for (int n = 1; n <= 9; ++n)
                if (!locate(n).empty()) {
                    number = n;
                    break;
                }
        target = {"COM" + std::to_string(number), locate, number, false};
        path = locate(number);
    }

    CheckSubject subject;
    subject.portName = target.label;
    subject.devicePath = path;
    subject.locate = locate;
    // A port with no device path is marked NotFound and no open is tried.
    subject.openError = path.empty() ? PortError::NotFound : QtSerialPort::TryOpen(path);
    // The radio is probed only after a test open succeeded. An open error met during the probe
    // replaces the None.
    if (subject.openError == PortError::None) {
        PortError openError = PortError::None;
        subject.probe = ProbeRadio(target, openError);
        if (openError != PortError::None) subject.openError = openError;
    }
    const std::string report = ConnectionReport(ConnectionCheckLines(QtSystemFacts(), subject));
    std::cout << report << std::flush;
    // The report is printed before it is saved, so a failed save still leaves it on screen but
    // exits with 2.
    if (args.report &&
        !SaveOrSay(SaveFileSafely(*args.report, {reinterpret_cast<const std::uint8_t*>(report.data()), report.size()}),
                   *args.report))
        return ExitUsageOrFile;
    // Only an answering radio gives 0. Any other probe result gives 1.
    return subject.probe.kind == ProbeClass::Answered ? ExitSuccess : ExitCommunicationFailed;
}

}  // namespace

int RunCtlCommand(const CtlArguments& args, const std::filesystem::path& settingsFile) {
    // The language is applied before the settings are read, so the settings warning already uses
    // it.
    ApplyLanguage(LanguageOf(args), "");
    Settings settings = ReadSettings(settingsFile);
    if (args.slowStart) settings.state.slowStart = true;
    if (args.noBackup) settings.state.backupBeforeWrite = false;
    if (args.noVerify) settings.state.verifyAfterWrite = false;
    // This runs after --no-backup, so --backup-dir turns backups back on even when both options
    // are given.
    if (args.backupDir) {
        settings.state.backupBeforeWrite = true;
        settings.state.backupFolder = *args.backupDir;
    }
    const std::string& c = args.command;
    if (c == "read") return Read(args, settings);
    if (c == "write") return Write(args, settings);
    if (c == "show") return Show(args);
    if (c == "export-csv") return ExportCsv(args);
    if (c == "import-csv") return ImportCsv(args);
    if (c == "set-password") return SetPassword(args, settings);
    if (c == "align-read") return AlignRead(args, settings);
    if (c == "align-write") return AlignWrite(args, settings);
    if (c == "chip-status") return ReadChipStatus(args, settings);
    if (c == "custom-id") return CustomId(args, settings);
    if (c == "ports") return Ports(settings);
    if (c == "diff") return Diff(args, settings);
    if (c == "backups") return Backups(args, settings);
    if (c == "check") return Check(args, settings);
    // An unknown command exits with 2, like any other usage error.
    return Fail("unknown command " + c);
}

}  // namespace z62
