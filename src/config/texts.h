// Every text the user sees, in English, Simplified and Traditional Chinese.
// Tables are rows of three UTF-8 strings; the current language picks the column.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace z62 {

// The language type the text lookup works with (the settings file's `language`
// 0, 1, 2 maps to English, Simplified, Traditional).
enum class LanguageType { English = 1, Simplified = 2, Traditional = 3 };

// One text in the three languages.
struct TextEntry {
    const char* english;
    const char* simplified;
    const char* traditional;
};

// The families of texts: the main table and the small tables of some dialogs.
enum class TextFamily {
    Main,         // 272 entries, index 0..271
    PortDialog,   // 3 entries: OK, Cancel, "Auto search COM port"
    ProgramDialog,// 8 entries: Start, Cancel, the messages of a programming run
    MessageDialog,// 1 entry: the OK button of the message box
    AlignmentDialog, // 25 entries; 0, 1, 22, 23, 24 are used, the others are empty
    Program,      // messages of our own (conversion errors, files, the simulated radio)
};

// A table of one family, looked at in one language.
struct TextTable {
    const TextEntry* entries;
    std::size_t count;
    LanguageType language;
};

// The raw rows of a family (all three languages).
struct TextRows {
    const TextEntry* entries;
    std::size_t count;
};
TextRows RowsOf(TextFamily family);

// Sets the current language type from the settings value `language`:
// 0 English, 1 Simplified, 2 Traditional; any other value detects the
// language from `systemLocale` (such as "zh_CN.UTF-8", "zh_TW", "en_US").
void ApplyLanguage(int language, std::string_view systemLocale);

// The language a locale name stands for: zh_CN and zh_SG Simplified, any other
// zh Traditional, everything else English.
LanguageType DetectLanguageType(std::string_view systemLocale);

LanguageType CurrentLanguageType();

// The table of `family` in the current language.
TextTable SelectTextTable(TextFamily family = TextFamily::Main);

// The entry `index` of `table`; an index outside the table gives an empty text.
std::string GetText(const TextTable& table, int index);

// Indexes into the programming dialog's table.
namespace program_text {
inline constexpr int Start = 0;
inline constexpr int Cancel = 1;
inline constexpr int CommunicationFailed = 2;
inline constexpr int Success = 3;
inline constexpr int PasswordError = 4;
inline constexpr int PortPermissionDenied = 5;
inline constexpr int PortUnavailable = 6;
inline constexpr int OldVersionDevice = 7;
}  // namespace program_text

// Indexes into the table of the program's own messages.
namespace own_text {
inline constexpr int NotANumber = 0;       // "'%1' is not a valid number."
inline constexpr int FileNotRead = 1;      // "Cannot read the file %1: %2"
inline constexpr int FileNotSaved = 2;     // "Cannot save the file %1: %2"
inline constexpr int SimulatedRadio = 3;   // "A simulated radio is on COM1 (%1)."
inline constexpr int SettingsNotRead = 4;  // "Cannot read the settings file %1: %2 ..."
inline constexpr int NotARegularFile = 5;  // "not a regular file"
inline constexpr int LargerThan = 6;       // "larger than %1"
inline constexpr int SettingsKeptIn = 7;   // "Settings file: %1"
// The check of a configuration before a write.
inline constexpr int OutsideRadioRange = 8;
inline constexpr int OffChannelGrid = 9;
inline constexpr int ToneNotAccepted = 10;
inline constexpr int NotAListEntry = 11;
inline constexpr int OutsideFileBand = 12;     // "outside the file's band %1 MHz"
inline constexpr int ChannelNumber = 13;       // "Channel %1"
inline constexpr int ProblemLine = 14;         // "%1, %2 %3: ": where, field, value, before the reason
inline constexpr int RefusalHeading = 15;
inline constexpr int BandWarningHeading = 16;
// The backup before a write and the check after it.
inline constexpr int BackupSaved = 17;         // "Backup of the radio: %1"
inline constexpr int BackupNotSaved = 18;      // folder %1, reason %2
inline constexpr int VerifyFailed = 19;        // the part of the configuration %1, block address %2
inline constexpr int RestoreFrom = 20;         // backup file %1
// The Communication Port menu and File > Open a backup.
inline constexpr int BackupBeforeWriteItem = 21;
inline constexpr int VerifyAfterWriteItem = 22;
inline constexpr int OpenBackupItem = 23;
inline constexpr int PortSettingsItem = 24;
// Editing: the Edit menu's row commands, the File menu's lists, print and recent files.
inline constexpr int UndoItem = 25;
inline constexpr int RedoItem = 26;
inline constexpr int CutItem = 27;
inline constexpr int CopyItem = 28;
inline constexpr int PasteItem = 29;
inline constexpr int DeleteItem = 30;
inline constexpr int MoveUpItem = 31;
inline constexpr int MoveDownItem = 32;
inline constexpr int ImportCsvItem = 33;
inline constexpr int ExportCsvItem = 34;
inline constexpr int PrintItem = 35;
inline constexpr int ExportPdfItem = 36;
inline constexpr int RecentFilesItem = 37;
inline constexpr int RecentFileGone = 38;      // file %1
inline constexpr int ImportDialogCaption = 39;
inline constexpr int ImportLocations = 40;
inline constexpr int ImportRenumber = 41;
inline constexpr int ListProblemsHeading = 42;
inline constexpr int ListProblemLine = 43;     // line %1, column %2, value %3, reason %4
inline constexpr int NotALocationList = 44;
inline constexpr int PasteProblemsHeading = 45;
inline constexpr int PrintFile = 46;           // file name %1
inline constexpr int PrintBand = 47;           // "400 - 480" %1
inline constexpr int PrintDate = 48;           // date %1
inline constexpr int NotSavedYet = 49;
inline constexpr int PdfFilter = 50;
inline constexpr int CsvFilter = 51;
inline constexpr int TitleWithFile = 52;       // program %1, file %2
inline constexpr int WarningsHeading = 53;
// The channel list's problems (CSV import and paste). A column's name is an
// argument; the grid text for a frequency is OffChannelGrid.
inline constexpr int CsvNoReceiveFrequency = 54;
inline constexpr int CsvNotAFrequency = 55;
inline constexpr int CsvOutsideBand = 56;            // lowest %1, highest %2
inline constexpr int CsvUnknownDuplex = 57;          // column %1
inline constexpr int CsvNotATransmitFrequency = 58;
inline constexpr int CsvNotAnOffset = 59;
inline constexpr int CsvTransmitFrequencyIs = 60;    // why the frequency is wrong %1
inline constexpr int CsvTransmitBelowZero = 61;
inline constexpr int CsvTransmitFrequencyAt = 62;    // frequency %1, why it is wrong %2
inline constexpr int CsvUnknownCrossMode = 63;       // column %1
inline constexpr int CsvUnknownTone = 64;            // column %1
inline constexpr int CsvNotACtcssTone = 65;
inline constexpr int CsvNotADcsCode = 66;
inline constexpr int CsvNotAPolarity = 67;
inline constexpr int CsvUnknownMode = 68;
inline constexpr int CsvUnknownSkip = 69;            // column %1
inline constexpr int CsvNotAPower = 70;
inline constexpr int CsvNulInName = 71;
inline constexpr int CsvQuoteNotClosed = 72;
inline constexpr int CsvFileEmpty = 73;
inline constexpr int CsvNothingToPaste = 74;
inline constexpr int CsvColumnTwice = 75;
inline constexpr int CsvNoColumn = 76;               // column %1
inline constexpr int CsvNoLocationColumn = 77;       // column %1
inline constexpr int CsvLocationNotANumber = 78;
inline constexpr int CsvNoListedLocation = 79;       // column %1
inline constexpr int CsvTooManyRows = 80;            // room %1, rows %2, channels %3
inline constexpr int CsvTooManyRowsFrom = 81;        // room %1, first channel %2, rows %3, channels %4
inline constexpr int CsvNotAChannel = 82;            // channels %1
inline constexpr int CsvChannelTaken = 83;           // channel %1, line %2
inline constexpr int CsvPasteOutsideChannels = 84;   // channels %1
inline constexpr int CsvHeaderWithoutRows = 85;
// The channel list's warnings.
inline constexpr int CsvWarningLine = 86;            // line %1, warning %2
inline constexpr int CsvPriorityScanKept = 87;       // column %1
inline constexpr int CsvNameNotGbk = 88;             // column %1, name %2
inline constexpr int CsvNameCut = 89;                // column %1, name %2, bytes %3, cut name %4
inline constexpr int CsvLocationNotInFile = 90;      // column %1, location %2
inline constexpr int CsvLocationsNotInFile = 91;     // first %1, last %2
// Files that are not what their name says.
inline constexpr int NotAConfigurationFile = 92;     // size %1
inline constexpr int NotAnAlignmentFile = 93;        // size %1
inline constexpr int ConfigFileBandInvalid = 94;     // lowest %1, highest %2
// A port that did not open; %1 is the port and its device, "COM3 (/dev/ttyUSB0)".
inline constexpr int PortNotConnected = 95;
inline constexpr int PortInUse = 96;
inline constexpr int PortInUseBy = 97;               // program %2, process id %3
inline constexpr int PortOwnerOnly = 98;             // owner:group %2, mode %3
inline constexpr int PortGroupNotInLogin = 99;       // group %2
inline constexpr int PortGroupAccess = 100;          // group %2, user %3
inline constexpr int PortSettingsRefused = 101;
// A write that did not end well, and a run stopped by the user.
inline constexpr int NothingWritten = 102;
inline constexpr int PartlyWritten = 103;
inline constexpr int RestoreWithCommand = 104;       // backup %1, command %2
inline constexpr int NoBackupKept = 105;
inline constexpr int RunStopped = 106;
inline constexpr int WriteFinishing = 107;
inline constexpr int SaveInterrupted = 108;
// The check of an alignment before a write.
inline constexpr int AlignmentRefusalHeading = 109;
inline constexpr int AlignmentProblemLine = 110;       // caption %1, value %2, byte %3, before the reason
inline constexpr int AlignmentOutsideRange = 111;      // range %1
inline constexpr int AlignmentPointOutsideRange = 112; // range %1
// Channel-list warnings that say what was really stored.
inline constexpr int CsvKeepsSettings = 113;          // channel %1, MHz %2, settings %3
inline constexpr int CsvListSeparator = 114;          // between the names of a list
inline constexpr int CsvNameNotGbkBecame = 115;       // column %1, name %2, stored name %3
// A tone typed into the channel grid that is none of the three kinds.
inline constexpr int NotATone = 116;
inline constexpr int NoBackupFolder = 117;
// The differences between two configurations.
inline constexpr int ChannelEmpty = 118;
inline constexpr int ValueChanged = 119;
inline constexpr int DifferenceFieldLine = 120;      // item %1, field %2, from %3, to %4
inline constexpr int DifferenceItemLine = 121;       // item %1, from %2, to %3
inline constexpr int DifferenceHiddenLine = 122;     // item %1, field %2, "changed" %3
inline constexpr int SettingsNotShown = 123;
inline constexpr int PasswordWillBeWritten = 124;
inline constexpr int DifferenceItemHiddenLine = 125; // item %1, "changed" %2
// The parts of the configuration a read-back names.
inline constexpr int PlaceChannel = 126;             // channel %1
inline constexpr int PlaceOption = 127;              // the option's caption %1
inline constexpr int PlaceProgrammingDate = 128;
inline constexpr int PlaceScanList = 129;
inline constexpr int PlaceSideKeys = 130;
inline constexpr int PlaceAlarm = 131;
inline constexpr int PlaceBand = 132;
inline constexpr int PlaceOtherSettings = 133;
inline constexpr int PlacePassword = 134;
inline constexpr int PlaceCustomId = 135;
inline constexpr int PlaceCalibration = 136;
inline constexpr int PlaceUnknown = 137;
// The preview of a write: its menu item, its dialog, and a radio that changed after it.
inline constexpr int PreviewBeforeWriteItem = 138;
inline constexpr int PreviewTitle = 139;             // the port %1
inline constexpr int PreviewHeading = 140;           // the number of differences %1
inline constexpr int PreviewHeadingOne = 141;
inline constexpr int PreviewSame = 142;
inline constexpr int PreviewWrite = 143;
inline constexpr int PreviewWriteAnyway = 144;
inline constexpr int PreviewCancel = 145;
inline constexpr int PreviewRadioDate = 146;         // "Last Program Date: ..." %1
inline constexpr int PreviewWindowDate = 147;        // "Last Program Date: ..." %1
inline constexpr int RadioChanged = 148;
// The comparison window, the grid's marks and the backups window.
inline constexpr int CompareWithFileItem = 149;
inline constexpr int CompareWindowTitle = 150;      // file name %1
inline constexpr int CompareItemColumn = 151;
inline constexpr int CompareFieldColumn = 152;
inline constexpr int CompareWindowColumn = 153;
inline constexpr int CompareFileColumn = 154;
inline constexpr int CompareSame = 155;
inline constexpr int CompareCount = 156;            // number %1
inline constexpr int CompareWindowDate = 157;       // date %1
inline constexpr int CompareFileDate = 158;         // date %1
inline constexpr int CopyButton = 159;
inline constexpr int CloseButton = 160;
inline constexpr int GridDifferenceTip = 161;       // value %1
inline constexpr int BackupsItem = 162;
inline constexpr int BackupsTitle = 163;
inline constexpr int BackupsHeading = 164;          // folder %1
inline constexpr int BackupsEmpty = 165;            // folder %1
inline constexpr int BackupsNoFolder = 166;         // folder %1
inline constexpr int BackupsNoUserFolder = 167;
inline constexpr int BackupDateColumn = 168;
inline constexpr int BackupPortColumn = 169;
inline constexpr int BackupKindColumn = 170;
inline constexpr int BackupChannelsColumn = 171;
inline constexpr int BackupKindConfig = 172;
inline constexpr int BackupKindAlignment = 173;
inline constexpr int BackupCompareButton = 174;
inline constexpr int BackupOpenButton = 175;
inline constexpr int BackupRestoreButton = 176;
inline constexpr int BackupShowFolderButton = 177;
inline constexpr int BackupAlignmentTip = 178;
inline constexpr int BackupFolderNotShown = 179;    // folder %1
// Texts that follow the language: one row too many, the band and identity
// dialogs, an off tone, the language buttons' tips.
inline constexpr int CsvTooManyRowsFromOne = 180;   // first channel %1, rows %2, channels %3
inline constexpr int BandFrom = 181;
inline constexpr int BandTo = 182;
inline constexpr int CustomIdTitle = 183;
inline constexpr int CustomIdWrite = 184;
inline constexpr int CustomIdRead = 185;
inline constexpr int ToneOff = 186;                 // the text of an off tone
inline constexpr int LanguageEnglish = 187;         // the tips read each in its own language
inline constexpr int LanguageSimplified = 188;
inline constexpr int LanguageTraditional = 189;
// Save As, the configuration file type, and the question before unsaved changes would be lost.
inline constexpr int SaveAsItem = 190;
inline constexpr int ConfigFilter = 191;
inline constexpr int SaveChangesToFile = 192;       // file name %1
inline constexpr int SaveChangesUntitled = 193;
inline constexpr int ChangesLostUnlessSaved = 194;
inline constexpr int SaveButton = 195;
inline constexpr int DontSaveButton = 196;
// Cancel while blocks are being written.
inline constexpr int StopWriteQuestion = 197;
inline constexpr int StopNowButton = 198;
inline constexpr int LetWriteFinishButton = 199;
// A write that kept no backup says so with its success; the alignment file type.
inline constexpr int WrittenWithoutBackup = 200;
inline constexpr int AlignmentFilter = 201;
// Messages with their weight: the window's own way to restore a backup, the
// import's problems in the words of its dialog, the alignment dialog's buttons.
inline constexpr int RestoreInWindow = 202;             // backup %1, menu path %2
inline constexpr int RestoreAlignmentInWindow = 203;    // backup %1, menu path %2, button %3
inline constexpr int CsvNoLocationColumnInWindow = 204; // column %1, check box %2
inline constexpr int CsvNotAChannelInWindow = 205;      // channels %1, check box %2
inline constexpr int AlignmentReadButton = 206;
inline constexpr int AlignmentWriteButton = 207;
inline constexpr int AlignmentNewButton = 208;
inline constexpr int AlignmentOpenButton = 209;
inline constexpr int AlignmentSaveButton = 210;
inline constexpr int AlignmentBatteryButton = 211;
inline constexpr int WriteAnywayButton = 212;
inline constexpr int NoBackupFolderInWindow = 213;      // menu path %1
// A channel name typed into the grid that the file cannot keep.
inline constexpr int NameNotKept = 214;              // characters %1
inline constexpr int NameTooLong = 215;              // bytes %1, Chinese characters %2, bytes taken %3
// Checking the connection: the report's lines and the hints that lead to it.
inline constexpr int CheckDevice = 216;           // COM name %1, device %2, chip %3, ids %4, maker %5, product %6
inline constexpr int CheckDeviceWithoutUsb = 217; // COM name %1, device %2
inline constexpr int CheckUnknownChip = 218;
inline constexpr int CheckNoDevices = 219;
inline constexpr int CheckDeviceMissing = 220;    // port %1
inline constexpr int CheckAccessAllowed = 221;    // port %1, owner:group %2, mode %3
inline constexpr int CheckNoLock = 222;           // port %1
inline constexpr int CheckLockHeld = 223;         // port %1, program %2, process %3, lock file %4
inline constexpr int CheckLockStale = 224;        // port %1, lock file %2, process %3
inline constexpr int CheckOpens = 225;            // port %1
inline constexpr int CheckBraille = 226;          // port %1, ids %2
inline constexpr int CheckModemManager = 227;     // port %1
inline constexpr int CheckFlatpak = 228;          // application id %1
inline constexpr int CheckSnap = 229;             // snap name %1
inline constexpr int CheckNoInterference = 230;
inline constexpr int CheckProbeAnswered = 231;    // port %1, variant letter %2
inline constexpr int CheckProbeNothing = 232;     // port %1
inline constexpr int CheckProbeEcho = 233;        // port %1
inline constexpr int CheckProbeNoise = 234;       // port %1, the bytes in hex %2
inline constexpr int CheckProbeNotRun = 235;      // port %1
inline constexpr int CheckCtlHint = 236;
inline constexpr int CheckWindowHint = 237;
// The window's connection check: its menu item (the hint above names it), the dialog's words.
inline constexpr int CheckConnectionItem = 238;
inline constexpr int CheckingConnection = 239;    // port %1
inline constexpr int SaveReportButton = 240;
inline constexpr int ReportFilter = 241;
// What a screen reader calls the fields that have no label on screen: the
// connection check's report, the print preview's page number and zoom.
inline constexpr int ReportName = 242;
inline constexpr int PreviewPageName = 243;
inline constexpr int PreviewZoomName = 244;
// The channel grid as a screen reader names it: the table, and each channel's row.
inline constexpr int GridTableName = 245;
inline constexpr int GridChannelRow = 246;        // channel number %1
// The Windows reasons a file is not saved, and a port the system refused
// without telling why (Windows keeps no owner or lock file to look at).
inline constexpr int FileIsReadOnly = 247;
inline constexpr int FileIsALink = 248;
inline constexpr int PortRefusedBySystem = 249;   // port %1
}  // namespace own_text

// `text` with %1, %2, ... replaced by the arguments in order.
std::string FormatText(std::string text, std::initializer_list<std::string> arguments);

// Why a file was not read or saved, in the current language where the reason
// is one of the program's own; the system's reasons stay as the system gave them.
std::string FileReasonText(const std::string& reason);

// Menu items and buttons as a message names them: their captions without the
// keyboard marks ("&File", "文件(&F)"), joined by " > ".
std::string MenuPath(std::initializer_list<std::string> captions);

}  // namespace z62
