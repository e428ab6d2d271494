// The scenes of the program in the three languages, shown one by one to a visitor.
#include "app/scenes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "config/channel_cells.h"
#include "config/channel_csv.h"
#include "config/config_file.h"
#include "config/config_defaults.h"
#include "config/gbk_text.h"
#include "config/radio_limits.h"
#include "config/texts.h"
#include "link/password_dlgs.h"
#include "link/port_dlg.h"
#include "link/program_dialog.h"
#include "shared_ui/user_warn_dlg.h"
#include "link/memory_map.h"
#include "link/memory_parts.h"
#include "link/write_preview_dlg.h"
#include "link/connection_check_dlg.h"
#include "link/port_problem.h"
#include "sim/demo_memory.h"
#include "sim/pty_radio.h"
#include "service/about_dlg.h"
#include "service/adjustment_dlg.h"
#include "service/custom_id_dlg.h"
#include "service/service_access.h"
#include "link/radio_backups.h"
#include "service/alignment_record.h"
#include "ui/backups_window.h"
#include "ui/band_set_dlg.h"
#include "ui/channel_grid.h"
#include "ui/compare_window.h"
#include "shared_ui/confirm_dlgs.h"
#include "ui/main_window.h"
#include "ui/print_sheet.h"

// The tool bar's icons, compiled in with the scenes: nothing else would pull
// them out of the library.
static void LoadIcons() { Q_INIT_RESOURCE(icons); }

namespace {

QString folder;                        // the scenes' own files
z62::SceneVisitor* shownTo = nullptr;  // who is given the scenes

void Save(QWidget& widget, const QString& name, int language) {
    widget.show();
    QApplication::processEvents();
    shownTo->Visit(widget, name, language);
    widget.hide();
}

// Runs `open`, which goes the program's own way to a modal dialog (a message the
// window shows, say), and gives the visitor the first modal dialog of the class
// Dialog that comes up, then closes it. `other` is given the modal dialogs on the
// way (the programming dialog, whose Start it presses, queued, so that the
// messages of the run come up while this poll runs on). Any other modal dialog,
// or one still up after a while, is closed: the scene did not come up, and
// nothing waits for a click that will never come.
template <class Dialog>
void SaveModal(const QString& name, int language, const std::function<void()>& open,
               const std::function<void(QWidget&)>& other = {}) {
    constexpr qint64 kWaitMs = 15000;
    bool saved = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || saved) return;
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            saved = true;
            shownTo->Visit(*dialog, name, language);
            dialog->reject();
        } else if (other && waited.elapsed() < kWaitMs) {
            other(*modal);
        } else if (auto* stray = qobject_cast<QDialog*>(modal)) {
            stray->reject();
        } else {
            modal->close();
        }
    });
    poll.start();
    open();
    poll.stop();
    if (!saved) shownTo->Missed(name, language);
}

// What a Read of the demo radio brings: its memory decoded as the program decodes a read.
void ReadDemoRadio(z62::PtyRadio& radio, z62::Workspace& workspace) {
    z62::LoadDemoMemory(radio.Radio());
    z62::RadioImage image{};
    std::copy(radio.Radio().MemoryImage().begin(), radio.Radio().MemoryImage().end(), image.begin());
    z62::SetDataToSoftware(image, workspace.config, static_cast<z62::RadioVariant>(radio.Radio().Variant()));
    workspace.alignment = z62::DemoAlignment();
}

// The system of the pictures: the simulated radio's terminal is a CH340
// adapter the user may open, nothing holds it and nothing interferes, whatever
// the machine the pictures are made on has.
z62::GivenSystemFacts PicturedSystem(const std::string& device) {
    z62::GivenSystemFacts system = z62::GivenSystemFacts::OneAdapter(device, "dealer");
    system.devices.front().manufacturer = "QinHeng Electronics";
    return system;
}

}  // namespace

z62::ScenesRun z62::ShowScenes(const QString& sceneFolder, SceneVisitor& visitor) {
    ScenesRun run;
    LoadIcons();
    folder = sceneFolder;
    shownTo = &visitor;
    const struct Forget {
        ~Forget() { shownTo = nullptr; }
    } forget;

    z62::Workspace workspace;
    workspace.settingsFile = QDir(folder).filePath("_config.ini").toStdString();
    // A simulated radio on a real pseudo-terminal, as `z62 --simulated-radio`
    // has it: the status line names its device.
    z62::PtyRadio radio('S');
    if (!radio.Open()) {
        run.problem = "no pseudo-terminal for the simulated radio";
        return run;
    }
    const std::string device = radio.DevicePath();
    workspace.locatePort = [device](int number) { return number == 1 ? device : std::string(); };
    z62::StartUp(workspace);
    workspace.simulatedRadio = true;  // the status line then says where the radio is
    workspace.settings.recentFiles = {"/home/dealer/radios/shop-pmr.Kvf", "/home/dealer/radios/club-repeater.Kvf"};
    ReadDemoRadio(radio, workspace);
    // Names as a channel list brings them; the radio keeps none, the file does.
    const std::pair<int, const char*> names[] = {{1, "PMR 1"}, {2, "PMR 2"}, {3, "中继台"}, {4, "Gate"}, {8, "Depot"}};
    for (const auto& [n, name] : names) {
        bool lossless = true;
        const std::string gbk = z62::Utf8ToGbk(name, lossless);
        std::memcpy(workspace.config.record.chInfor[n].name, gbk.data(), std::min(gbk.size(), z62::kChannelNameBytes));
    }

    // A customer's file against the window: two channels changed, one emptied, two options.
    z62::ConfigState customer = workspace.config;
    customer.record.chInfor[2].rxFreq = customer.record.chInfor[2].rxFreq + 12500u;
    customer.record.chInfor[3].txFreq = customer.record.chInfor[3].txFreq + 25000u;
    z62::SetChannelUsed(customer.record, 6, false);
    customer.record.tot = customer.record.tot == 60 ? 90 : 60;
    customer.record.sql = customer.record.sql == 3 ? 5 : 3;
    // A backup folder with the backups of a few writes.
    const std::filesystem::path backups = QDir(folder).filePath("_backups").toStdString();
    std::filesystem::remove_all(backups);
    {
        z62::ConfigState radioHeld = workspace.config;
        const std::vector<std::uint8_t> full = z62::ConfigFileBytes(radioHeld);
        z62::ConfigState fewer = customer;
        const std::vector<std::uint8_t> partial = z62::ConfigFileBytes(fewer);
        z62::AlignmentRecord alignment{};
        z62::ResetAlignment(alignment, workspace.config.curBandMin, workspace.config.curBandMax);
        const std::uint8_t* aligned = z62::AlignmentBytes(alignment);
        z62::SaveBackup(backups, {2026, 12, 12, 15, 42, 10}, "COM1", z62::kConfigFileExtension, full);
        z62::SaveBackup(backups, {2026, 12, 10, 9, 5, 31}, "ttyUSB0", z62::kConfigFileExtension, partial);
        z62::SaveBackup(backups, {2026, 12, 3, 17, 20, 2}, "COM1", "kvfa",
                        std::vector<std::uint8_t>(aligned, aligned + z62::kAlignmentRecordSize));
        z62::SaveBackup(backups, {2026, 11, 28, 11, 0, 45}, "COM3", z62::kConfigFileExtension, partial);
    }

    for (int language : {0, 1, 2}) {
        workspace.config.language = language;
        z62::ApplyLanguage(language, "");
        const z62::TextTable texts = z62::SelectTextTable();
        const auto text = [&](int index) { return QString::fromStdString(z62::GetText(texts, index)); };

        z62::TForm1 window(workspace);
        // At its default size, whatever room the screen the pictures are made on has.
        window.resize(window.DefaultSize());
        Save(window, "main-channels", language);
        {
            // A name the file cannot keep, refused under its editor.
            window.show();
            window.Grid->StringGrid1->setCurrentCell(3, z62::ColumnName);
            window.Grid->StringGrid1->setFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(window.Grid->StringGrid1, &enter);
            window.Grid->Edit_ChName->setText(QString::fromUtf8("中继台A"));
            window.Grid->CommitEdit();
            Save(window, "main-name-refused", language);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(window.Grid->Edit_ChName, &escape);
        }
        window.PageControl_Home->setCurrentIndex(1);
        Save(window, "main-options", language);
        // As small as a 1600 x 1000 screen at scale 2 leaves it: the pages scroll.
        const QSize defaultSize = window.size();
        window.resize(784, 460);
        Save(window, "main-options-small", language);
        window.PageControl_Home->setCurrentIndex(0);
        Save(window, "main-channels-small", language);
        window.resize(defaultSize);

        z62::TProgramDialog program(&window, workspace, z62::OperationConfig, z62::DirectionRead, text(247));
        Save(program, "program-dialog", language);
        // Cancel while blocks are being written: the question, and the message of "Stop now".
        z62::TStopRunDlg stopQuestion(text(248), &window);
        Save(stopQuestion, "stop-write-question-dialog", language);
        {
            const z62::TextTable own = z62::SelectTextTable(z62::TextFamily::Program);
            const std::string stopBackup = "/home/dealer/.local/share/z62/backups/2026-12-13_101500_COM1.Kvf";
            const std::string stopped = z62::GetText(own, z62::own_text::RunStopped) + "\n" +
                                        z62::GetText(own, z62::own_text::PartlyWritten) + "\n" +
                                        z62::FormatText(z62::GetText(own, z62::own_text::RestoreInWindow),
                                                        {stopBackup, z62::MenuPath({z62::GetText(texts, 1),
                                                                                    z62::GetText(own, z62::own_text::BackupsItem),
                                                                                    z62::GetText(own, z62::own_text::BackupRestoreButton)})});
            z62::TUserWarnDlg stoppedMessage(z62::MessageKind::Warning, QString::fromStdString(stopped), &window);
            Save(stoppedMessage, "write-cancelled-dialog", language);
        }
        z62::TUserWarnDlg message(z62::MessageKind::Failure,
                                  QString::fromStdString(z62::GetText(z62::SelectTextTable(z62::TextFamily::ProgramDialog), 5)), &window);
        Save(message, "message-dialog", language);
        const QString settingsNotRead = QString::fromStdString(z62::GetText(z62::SelectTextTable(z62::TextFamily::Program),
                                                                            z62::own_text::SettingsNotRead))
                                            .arg(QString::fromStdString(workspace.settingsFile.string()), "Permission denied");
        z62::TUserWarnDlg settingsMessage(z62::MessageKind::Warning, settingsNotRead, &window);
        Save(settingsMessage, "settings-message-dialog", language);
        // The safety around a write: its menu, and the messages a write ends with.
        const z62::TextTable own = z62::SelectTextTable(z62::TextFamily::Program);
        const std::string backup = "/home/dealer/.local/share/z62/backups/2026-12-12_154210_COM1.Kvf";
        window.MenuPort->popup(window.mapToGlobal(QPoint(0, 0)));
        Save(*window.MenuPort, "port-menu-dialog", language);
        window.MenuFile->popup(window.mapToGlobal(QPoint(0, 0)));
        Save(*window.MenuFile, "file-menu-dialog", language);
        const std::string saved = z62::GetText(z62::SelectTextTable(z62::TextFamily::ProgramDialog), 3) + "\n" +
                                  z62::FormatText(z62::GetText(own, z62::own_text::BackupSaved), {backup});
        z62::TUserWarnDlg savedMessage(z62::MessageKind::Information, QString::fromStdString(saved), &window);
        Save(savedMessage, "backup-saved-dialog", language);
        const std::string part =
            z62::PlaceText(z62::PlaceOfAddress(0x8100), z62::SelectTextTable(), own);  // channel 7's first block
        const std::string differs = z62::FormatText(z62::GetText(own, z62::own_text::VerifyFailed), {part, "0x8100"}) + "\n" +
                                    z62::FormatText(z62::GetText(own, z62::own_text::RestoreFrom), {backup});
        z62::TUserWarnDlg differsMessage(z62::MessageKind::Failure, QString::fromStdString(differs), &window);
        Save(differsMessage, "read-back-failed-dialog", language);
        const std::string notSaved = z62::FormatText(z62::GetText(own, z62::own_text::BackupNotSaved),
                                                     {"/home/dealer/.local/share/z62/backups", "No space left on device"});
        z62::TUserWarnDlg notSavedMessage(z62::MessageKind::Failure, QString::fromStdString(notSaved), &window);
        Save(notSavedMessage, "backup-not-saved-dialog", language);
        // The preview of a write: a few changes, and a radio that already holds the configuration.
        {
            z62::ConfigState edited = workspace.config;
            edited.record.chInfor[3].rxFreq = 439250000;
            edited.record.chInfor[11].rxFreq = 446006250;
            z62::StringGridAutoFullRow(edited.record, 11);
            z62::SetChannelUsed(edited.record, 11, true);
            edited.record.sql = 5;
            edited.record.tot = 60;
            const auto compare = [&](const z62::ConfigState& to) {
                return z62::CompareConfigs(workspace.config, to, z62::CompareSides::RadioToFile, texts);
            };
            z62::TWritePreviewDlg changes(compare(edited), "COM1", &window);
            Save(changes, "write-preview-dialog", language);
            z62::TWritePreviewDlg same(compare(workspace.config), "COM1", &window);
            Save(same, "write-preview-same-dialog", language);
            const std::string cancelled = z62::GetText(own, z62::own_text::NothingWritten) + "\n" +
                                          z62::FormatText(z62::GetText(own, z62::own_text::BackupSaved), {backup});
            z62::TUserWarnDlg cancelledMessage(z62::MessageKind::Information, QString::fromStdString(cancelled), &window);
            Save(cancelledMessage, "write-preview-cancelled-dialog", language);
            z62::TUserWarnDlg changedMessage(z62::MessageKind::Failure,
                                             QString::fromStdString(z62::GetText(own, z62::own_text::RadioChanged)), &window);
            Save(changedMessage, "radio-changed-dialog", language);
        }
        z62::ConfigState unfit = workspace.config;
        unfit.record.chInfor[2].rxFreq = 650000000;
        unfit.record.chInfor[3].txFreq = 446003000;
        unfit.record.chInfor[4].rxFreq = 145500000;
        unfit.record.tot = 20;
        const auto problems = z62::CheckRecordForRadio(unfit);
        z62::TUserWarnDlg refused(z62::MessageKind::Failure, QString::fromStdString(z62::DescribeRecordProblems(problems, false)),
                                  &window);
        Save(refused, "file-refused-dialog", language);
        // The warning before such a write: Write goes on, Cancel writes nothing.
        z62::TUserWarnDlg outsideBand(z62::MessageKind::Warning,
                                      QString::fromStdString(z62::DescribeRecordProblems(problems, true)), &window);
        outsideBand.AskToGoOn(QString::fromStdString(z62::GetText(own, z62::own_text::WriteAnywayButton)));
        Save(outsideBand, "outside-band-dialog", language);

        // The messages of a file, a port and a write that did not go as asked, where the window shows them.
        const QString wrongSize = QDir(folder).filePath("_wrong-size.Kvf");
        {
            QFile file(wrongSize);
            if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(164, '\0'));
        }
        SaveModal<z62::TUserWarnDlg>("wrong-size-dialog", language, [&] { window.OpenFile(wrongSize); });
        QFile::remove(wrongSize);
        // A Write on COM3, whose device is not there: the run ends before a byte is written.
        {
            const auto locate = workspace.locatePort;
            const z62::ConfigState before = workspace.config;
            workspace.locatePort = [](int number) { return number == 3 ? std::string("/dev/ttyUSB0") : std::string(); };
            workspace.config.comPort = 3;
            workspace.config.autoSearchPort = false;
            SaveModal<z62::TUserWarnDlg>("port-not-connected-dialog", language, [&] { window.MenuEdit_WriteClick(); },
                                         [](QWidget& modal) {
                                             if (auto* program = qobject_cast<z62::TProgramDialog*>(&modal))
                                                 if (program->ProgramStart->isEnabled())  // queued: the run's messages come up in their own turn
                                                     QMetaObject::invokeMethod(program->ProgramStart, "click", Qt::QueuedConnection);
                                         });
            workspace.config = before;
            workspace.locatePort = locate;
        }
        // A write that stopped half-way, with the backup made before it; a backup folder far
        // down a stick has the paths wrap within the dialog's width.
        const auto halfWritten = [&](const std::string& halfBackup) {
            return QString::fromStdString(
                z62::GetText(z62::SelectTextTable(z62::TextFamily::ProgramDialog), z62::program_text::CommunicationFailed) +
                "\n" + z62::GetText(own, z62::own_text::PartlyWritten) + "\n" +
                z62::FormatText(z62::GetText(own, z62::own_text::RestoreInWindow),
                                {halfBackup, z62::MenuPath({z62::GetText(texts, 1), z62::GetText(own, z62::own_text::BackupsItem),
                                                            z62::GetText(own, z62::own_text::BackupRestoreButton)})}));
        };
        z62::TUserWarnDlg halfMessage(z62::MessageKind::Failure, halfWritten("/home/dealer-workshop/.local/share/z62/backups/2026-12-13_101500_COM1.Kvf"),
                                      &window);
        Save(halfMessage, "write-stopped-dialog", language);
        z62::TUserWarnDlg deepMessage(
            z62::MessageKind::Failure, halfWritten("/media/dealer-workshop/RADIO-BACKUPS-2026/workshop-bench-2/handhelds-of-the-club/"
                        "2026-12-13_101500_COM1.Kvf"),
            &window);
        Save(deepMessage, "write-stopped-long-path-dialog", language);
        // `z62 FILE.kvfa`: the access code first, as the Adjustment menu asks for it.
        SaveModal<z62::TPasswordDlg>("kvfa-access-dialog", language,
                                     [&] { window.OpenFileFromOutside(QDir(folder).filePath("_demo.kvfa")); });
        SaveModal<z62::TPasswordDlg>("menu-access-dialog", language, [&] { window.MenuAdjustmentClick(); });

        // Editing: the Edit menu, the recent files, the import dialog, a refused paste and the printed page.
        window.MenuEdit->popup(window.mapToGlobal(QPoint(0, 0)));
        Save(*window.MenuEdit, "edit-menu-dialog", language);
        window.MenuFile_Recent->popup(window.mapToGlobal(QPoint(0, 0)));
        Save(*window.MenuFile_Recent, "recent-files-menu-dialog", language);
        z62::TImportCsvDlg import(&window);
        import.eLocations->setText("71-78");
        import.cbRenumber->setChecked(true);
        Save(import, "import-csv-dialog", language);
        z62::ConfigState pasted = workspace.config;
        const auto refusedPaste = z62::PasteChannelRows("1,,446.006250\n2,,999.000000\n3,,446.0\n", 4, pasted);
        std::string pasteText = z62::GetText(own, z62::own_text::PasteProblemsHeading);
        for (const z62::CsvProblem& p : refusedPaste.problems)
            pasteText += "\n" + z62::FormatText(z62::GetText(own, z62::own_text::ListProblemLine),
                                                {std::to_string(p.line), p.column, p.value, p.reason});
        z62::TUserWarnDlg pasteMessage(z62::MessageKind::Failure, QString::fromStdString(pasteText), &window);
        Save(pasteMessage, "paste-refused-dialog", language);
        // An import of a list with 80 bad rows, as the import dialog words its problems:
        // a scrollable list that can be copied.
        {
            std::string list = "Location,Name,Frequency\n";
            for (int row = 1; row <= 80; ++row)
                list += std::to_string(row + 16) + ",CH" + std::to_string(row) + "," + (row % 2 ? "999.000000" : "446.0") + "\n";
            z62::CsvImportOptions options;
            options.words = z62::CsvOptionWords::Window;
            z62::ConfigState imported = workspace.config;
            const auto refusedImport = z62::ImportChannelsCsv(list, options, imported);
            std::string importText = z62::GetText(own, z62::own_text::ListProblemsHeading);
            for (const z62::CsvProblem& p : refusedImport.problems)
                importText += "\n" + z62::FormatText(z62::GetText(own, z62::own_text::ListProblemLine),
                                                      {std::to_string(p.line), p.column, p.value, p.reason});
            z62::TUserWarnDlg importMessage(z62::MessageKind::Failure, QString::fromStdString(importText), &window);
            Save(importMessage, "import-problems-dialog", language);
        }
        // The three weights of a message, side by side on the sheet.
        for (const auto& [kind, name] : {std::pair{z62::MessageKind::Information, "kind-information-dialog"},
                                         std::pair{z62::MessageKind::Warning, "kind-warning-dialog"},
                                         std::pair{z62::MessageKind::Failure, "kind-failure-dialog"}}) {
            z62::TUserWarnDlg weighed(kind, QString::fromStdString(z62::GetText(own, z62::own_text::NothingWritten)), &window);
            Save(weighed, name, language);
        }
        QPrinter printer;
        QPrintPreviewDialog preview(&printer, &window);
        preview.resize(900, 700);
        z62::NamePreviewFields(preview);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
            z62::PrintSheet(*target, workspace.config, "demo.Kvf", QDateTime(QDate(2026, 12, 12), QTime(15, 42)));
        });
        Save(preview, "print-preview", language);

        z62::TCommunicationPort port(workspace, [] { return std::vector<int>{1}; }, &window);
        Save(port, "port-dialog", language);
        // The stored port is not there: the first port found is shown checked.
        {
            const int stored = workspace.config.comPort;
            const bool search = workspace.config.autoSearchPort;
            workspace.config.comPort = 3;
            workspace.config.autoSearchPort = false;  // the ports found can be chosen
            z62::TCommunicationPort missing(workspace, [] { return std::vector<int>{2, 5}; }, &window);
            Save(missing, "port-missing-dialog", language);
            workspace.config.comPort = stored;
            workspace.config.autoSearchPort = search;
        }
        // Communication Port > Check the connection…: a radio that answers, and one that stays silent.
        {
            z62::PtyRadio& served = radio;
            QSocketNotifier notifier(served.MasterFd(), QSocketNotifier::Read);
            QObject::connect(&notifier, &QSocketNotifier::activated, [&served] { served.Pump(); });
            const z62::GivenSystemFacts system = PicturedSystem(device);
            for (const bool silent : {false, true}) {
                served.Radio().faults().silent = silent;
                z62::TConnectionCheckDlg check(workspace, system, &window);
                QEventLoop wait;
                QObject::connect(&check, &z62::TConnectionCheckDlg::checkFinished, &wait, &QEventLoop::quit);
                QTimer::singleShot(8000, &wait, &QEventLoop::quit);
                check.show();
                if (!check.Finished()) wait.exec();
                Save(check, silent ? "connection-check-silent-dialog" : "connection-check-dialog", language);
            }
            served.Radio().faults().silent = false;
        }
        z62::TSetPasswordDlg password(workspace, &window);
        Save(password, "password-dialog", language);
        z62::TNewPasswordDlg newPassword(workspace, &window);
        Save(newPassword, "new-password-dialog", language);
        z62::TUserWarnDlg mismatch(z62::MessageKind::Warning, text(237), &window);  // the message over the new-password dialog
        Save(mismatch, "password-mismatch-dialog", language);
        z62::TMyWarnDlg_2 confirm(text(155), text(153), text(154), &window);
        Save(confirm, "confirm-dialog", language);
        // The question before unsaved changes are closed or replaced: a file's, and a configuration not saved yet.
        z62::TMyWarnDlg_3 saveFile("shop-pmr.Kvf", &window);
        Save(saveFile, "save-question-prompt", language);
        z62::TMyWarnDlg_3 saveUntitled(QString(), &window);
        Save(saveUntitled, "save-question-untitled-prompt", language);
        z62::TBandSetDlg band(workspace, [] {}, &window);
        Save(band, "band-dialog", language);
        z62::TAdjustmentDlg adjustment(workspace, &window);
        Save(adjustment, "adjustment-dialog", language);
        z62::TPasswordDlg access(&window);
        Save(access, "access-dialog", language);
        z62::TAboutDlg about(&window);
        Save(about, "about-dialog", language);
        z62::TCustomIdDlg identity(workspace, &window);
        Save(identity, "custom-id-dialog", language);

        // Compare with a file: its window, and the grid's marks on the cells that differ.
        if (z62::TCompareWindow* compare = window.CompareWith(customer, "/home/dealer/radios/shop-pmr.Kvf")) {
            Save(*compare, "compare-dialog", language);
            window.PageControl_Home->setCurrentIndex(0);
            Save(window, "main-compare-marks", language);
            compare->close();
        } else {
            shownTo->Missed("compare-dialog", language);
        }
        z62::TBackupsWindow list(backups, {}, &window);
        Save(list, "backups-dialog", language);
        z62::TBackupsWindow none(backups / "none-yet", {}, &window);
        Save(none, "backups-missing-dialog", language);
        visitor.LanguageDone(language);
    }
    run.shown = true;
    run.device = device;
    return run;
}
