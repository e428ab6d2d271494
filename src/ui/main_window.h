// `TForm1`: the main window with its menus, tool bar, the channel page and
// the options page; the full refresh, the file commands, the radio commands,
// the language switch and closing.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMargins>
#include <QRect>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "config/channel_csv.h"
#include "config/edit_history.h"
#include "ui/backups_window.h"
#include "ui/compare_window.h"
#include "shared_ui/workspace.h"

namespace z62 {

class ChannelGrid;
class OptionsPage;
class SystemFacts;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `workspace` has been loaded from the settings file and reset (see StartUp).
    explicit TForm1(Workspace& workspace, QWidget* parent = nullptr);

    // Everything from the records and the current language, in the window's fixed order.
    void RefreshAll();
    // Opens `file` as File > Open does after its file dialog (a file given on
    // the command line, as the desktop opens one).
    bool OpenFile(const QString& file);
    // A file named on the command line: an alignment file (.kvfa) goes to the
    // alignment dialog behind the service access code, any other is opened as a configuration.
    void OpenFileFromOutside(const QString& file);
    void BuildKeyFunctionTables();
    // The size the window opens with when no place is kept: the classic size, or
    // more when the pages need more; on a smaller screen it is made to fit.
    QSize DefaultSize() const;

    // How the file commands ask for a name; a test may answer instead of a file dialog.
    // `save` tells the save dialog from the open dialog; an empty answer is Cancel.
    // Asks for a configuration file to open or save. `start` is the folder the
    // dialog starts in, or a file in it whose name the dialog suggests (empty: where the dialog likes).
    std::function<QString(bool save, const QString& start)> askFileName;
    // How the channel-list and PDF commands ask for a file of another kind; `start` as above.
    std::function<QString(bool save, const QString& filter, const QString& suffix, const QString& start)> askOtherFileName;
    // The folder of the file last chosen in a file dialog, where the next one starts; kept in the settings file.
    QString LastFolder() const;

    // The file the configuration was last opened from or saved to; empty after New and Read.
    const QString& CurrentFile() const { return currentFile_; }
    const EditHistory& History() const { return history_; }

    // Shows the differences from the window's configuration to `other` (opened
    // from `file`) in the comparison window, and marks the grid's cells that
    // differ until the next change of the configuration. The window answered.
    TCompareWindow* CompareWith(const ConfigState& other, const QString& file);
    // The comparison window and the backups window while they are open.
    TCompareWindow* CompareWindow() const { return compareWindow_; }
    TBackupsWindow* BackupsWindow() const { return backupsWindow_; }
    // The folder the backups of writes go to: the chosen one, else the user's; empty when there is none.
    std::filesystem::path BackupFolder() const;
    // Opens `file` from the backups window: a configuration as File > Open a
    // backup does, an alignment in the alignment dialog after its access code.
    bool OpenBackup(const QString& file);
    // Opens the configuration `file` and writes it to the radio through the window's Write.
    void RestoreBackup(const QString& file);
    // Compares the window's configuration with the configuration file `file`;
    // a file that cannot be read says why and changes nothing.
    bool CompareWithFile(const QString& file);
    // How "Show the folder" shows a folder; a test may look instead. False when it could not.
    std::function<bool(const QString& folder)> openFolder;
    // Where the connection check learns the system's devices; unset, the system itself. A test gives a fake.
    std::function<std::unique_ptr<SystemFacts>()> systemFacts;

    // Menus and tool bar.
    QMenu *MenuFile, *MenuEdit, *MenuPort, *MenuLanguage, *MenuHelp;
    QAction *MenuFile_New, *MenuFile_Open, *MenuFile_OpenBackup, *MenuFile_Save, *MenuFile_SaveAs, *MenuFile_Exit;
    QAction *MenuFile_ImportCsv, *MenuFile_ExportCsv, *MenuFile_Print, *MenuFile_ExportPdf;
    QAction *MenuFile_Compare, *MenuFile_Backups;
    QMenu* MenuFile_Recent;
    QAction *MenuEdit_Undo, *MenuEdit_Redo, *MenuEdit_Cut, *MenuEdit_Copy, *MenuEdit_Paste, *MenuEdit_Delete;
    QAction *MenuEdit_MoveUp, *MenuEdit_MoveDown;
    QAction *MenuEdit_Read, *MenuEdit_Write, *MenuEdit_Password, *MenuEdit_SetRadioNewPD;
    QAction *MenuPort_Settings, *MenuPort_Backup, *MenuPort_Verify, *MenuPort_Preview, *MenuPort_Check;
    QAction *MenuLanguage_Chs, *MenuLanguage_Cht, *MenuLanguage_En, *MenuAdjustment, *MenuAbout;
    QToolBar* ToolBar1;
    QToolButton *ToolButton_New, *ToolButton_Open, *ToolButton_Save, *ToolButton_Read, *ToolButton_Write;
    QToolButton *ToolButton2, *ToolButton3, *ToolButton5;
    QToolButton *ToolButton_Undo, *ToolButton_Redo;
    // Pages.
    QTabWidget* PageControl_Home;
    QWidget* TabSheet_ChInfo;
    QWidget* TabSheet_Option;
    ChannelGrid* Grid;
    OptionsPage* Options;
    QTableWidget* sgD_AddrBook;  // never shown; its sizes travel through the settings file
    QLabel *sFreqBand, *sLastWrite, *sLastWriteTime;
    QLabel *sDeviceSn, *sDeviceSnDisp, *sSoftwareVersion, *sSoftwareVersionDisp;
    QStatusBar* StatusBar1;
    QPushButton* bHide;  // the focus sink: an open editor commits when the focus comes here

    // The key function lists {code, text} of the side keys, in the current language.
    std::vector<std::pair<int, QString>> keyFunctionTable;

public slots:
    void MenuFile_NewClick();
    void MenuFile_OpenClick();
    // Save writes to the current file; only without one does it ask, as Save As does.
    bool MenuFile_SaveClick();
    bool MenuFile_SaveAsClick();
    void MenuFile_ExitClick();
    void MenuEdit_ReadClick();
    void MenuEdit_WriteClick();
    void MenuEdit_PasswordClick();
    void MenuEdit_SetRadioNewPDClick();
    void MenuPortClick();
    void MenuPort_BackupClick(bool checked);
    void MenuPort_VerifyClick(bool checked);
    void MenuPort_PreviewClick(bool checked);
    void MenuPort_CheckClick();
    void MenuFile_OpenBackupClick();
    void MenuFile_CompareClick();
    void MenuFile_BackupsClick();
    void MenuFile_ImportCsvClick();
    void MenuFile_ExportCsvClick();
    void MenuFile_PrintClick();
    void MenuFile_ExportPdfClick();
    void MenuEdit_UndoClick();
    void MenuEdit_RedoClick();
    void MenuEdit_CutClick();
    void MenuEdit_CopyClick();
    void MenuEdit_PasteClick();
    void MenuEdit_DeleteClick();
    void MenuEdit_MoveUpClick();
    void MenuEdit_MoveDownClick();
    void MenuLanguage_ChsClick();
    void MenuLanguage_ChtClick();
    void MenuLanguage_EnClick();
    void MenuAdjustmentClick();
    void MenuAboutClick();
    // Writes the settings file, with the grid sizes of the moment; a settings
    // file that could not be read at start is left as it is.
    SaveResult FormDestroy();
    // The one commit point: the open cell editor and the option being changed
    // store their values, by a call, whether or not the window is active. Every
    // command that reads or replaces the configuration runs it first.
    bool CommitEdits();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A .Kvf file dropped on the window opens.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildChannelPage();
    void BuildAddressBook();
    // The kept place from the settings file, brought onto the screens of today, or the default.
    void PlaceOnScreen();
    // The window's place into the settings, for the settings file.
    void StoreWindowPlace();
    void RunRadio(int direction);
    void SwitchLanguage(int language);
    bool ShowChannelPage();
    void OpenBandDialog();
    void StoreGridSizes();
    // FormDestroy, and a message naming the file when the settings could not be stored.
    void SaveSettingsOrSay();
    QString AskFileNameWithDialog(bool save, const QString& start);
    QString AskOtherFileNameWithDialog(bool save, const QString& filter, const QString& suffix, const QString& start);
    // askFileName and askOtherFileName, remembering the folder of the file chosen.
    QString AskConfigFile(bool save, const QString& start);
    QString AskOtherFile(bool save, const QString& filter, const QString& suffix, const QString& start);
    // Where an export dialog starts: `name` beside the current file, else in the folder last used.
    QString ExportStart(const QString& name) const;
    bool SaveTo(const std::filesystem::path& file);
    // Before the configuration is closed or replaced: when it has unsaved
    // changes, asks whether to save them (Save, Don't Save, Cancel). False when
    // the command is to stop: Cancel, a refused typed value, a save cancelled or failed.
    bool MaySetAsideChanges();

    // The history: one step per user action, the title with its change mark, Undo and Redo.
    void RecordEdit();
    void StartAfresh(const QString& file);  // after New, Open, Save, Read: nothing changed since
    void UpdateTitle();
    void UpdateEditActions();
    void MoveSelectedChannels(int step);
    bool ChannelPageShown() const;
    // Recent files.
    void RememberRecentFile(const QString& file);
    void RefillRecentFiles();
    void OpenRecentFile(const QString& file);
    // Channel lists and print.
    void ShowListProblems(int heading, const CsvImportResult& result);
    void ShowListWarnings(const CsvImportResult& result);
    QString PrintedFileName() const;

    // The grid's marks of the last comparison: made in the current language,
    // made again after a language switch, gone with the next change.
    void MarkDifferences();
    void ForgetComparison();

    Workspace& workspace_;
    bool closeConfirmed_ = false;
    std::optional<ConfigState> comparedWith_;  // the other side while the grid shows its marks
    QPointer<TCompareWindow> compareWindow_;
    QPointer<TBackupsWindow> backupsWindow_;
    EditHistory history_;
    QString currentFile_;
};

// File > Import channels (CSV): the Locations filter and the renumber choice of z62ctl import-csv.
class TImportCsvDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImportCsvDlg(QWidget* owner);
    QLineEdit* eLocations;
    QCheckBox* cbRenumber;
    QPushButton *OKBtn, *CancelBtn;
    CsvImportOptions options;  // what OK took

private:
    void OKBtnClick();
};

// Room kept around the window for the frame the desktop draws (title bar above,
// borders), which a window not yet shown does not know.
inline constexpr QMargins kWindowFrameAllowance{8, 32, 8, 8};

// Where a window whose outside (frame included) is `outer` opens: on the screen
// (available areas of `screens`) that holds most of it, or on `primary` when
// none holds any of it (a monitor since removed), then centred there; never
// larger than that screen's area and wholly inside it. `centre` centres it in any case.
QRect FitOnScreens(const QRect& outer, const std::vector<QRect>& screens, const QRect& primary, bool centre);

// The start of the program: the settings file, the reset of the record and of
// the alignment, the language. The window is built afterwards.
SettingsRead StartUp(Workspace& workspace);

// Tells the user that the settings file could not be read and is left alone.
void ShowSettingsNotRead(QWidget* owner, const std::filesystem::path& file, const SettingsRead& read);

}  // namespace z62
