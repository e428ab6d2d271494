// The main window's file commands: New, Open, Open a backup, Save, Save As,
// the question before unsaved changes would be lost, the recent files, a file
// dropped on the window, the channel lists as CSV, printing and the PDF; the
// folder the file dialogs start in; and the title, which names the file and
// marks unsaved changes.
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "config/channel_cells.h"
#include "config/channel_csv.h"
#include "config/config_compare.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/safe_file.h"
#include "config/texts.h"
#include "config/user_folders.h"
#include "shared_ui/user_warn_dlg.h"
#include "service/alignment_file.h"
#include "service/service_access.h"
#include "ui/backups_window.h"
#include "ui/channel_grid.h"
#include "ui/compare_window.h"
#include "shared_ui/confirm_dlgs.h"
#include "ui/main_window.h"
#include "ui/print_sheet.h"

namespace z62 {
namespace {

QString Text(const TextTable& texts, int index) { return QString::fromStdString(GetText(texts, index)); }
QString OwnText(int index) { return Text(SelectTextTable(TextFamily::Program), index); }

bool IsConfigFile(const QString& file) { return file.endsWith(".kvf", Qt::CaseInsensitive); }

}  // namespace

// ---- The title and the history's clean point ------------------------------

void TForm1::UpdateTitle() {
    const QString program = Text(SelectTextTable(), 0);
    QString title = currentFile_.isEmpty()
                        ? program
                        : QString::fromStdString(FormatText(GetText(SelectTextTable(TextFamily::Program),
                                                                    own_text::TitleWithFile),
                                                            {program.toStdString(),
                                                             QFileInfo(currentFile_).fileName().toStdString()}));
    if (history_.Changed(workspace_.config)) title += " *";
    setWindowTitle(title);
}

void TForm1::StartAfresh(const QString& file) {
    history_.Record(workspace_.config);  // New, Open and Read can be undone like any change
    history_.MarkUnchanged(workspace_.config);
    currentFile_ = file;
    if (!file.isEmpty()) RememberRecentFile(file);
    UpdateEditActions();
    UpdateTitle();
}

// ---- New, Open, Save ------------------------------------------------------

QString TForm1::AskFileNameWithDialog(bool save, const QString& start) {
    const TextTable texts = SelectTextTable();
    // A start that names a file starts in its folder with its name suggested.
    QFileDialog dialog(this, Text(texts, save ? 151 : 150), start, OwnText(own_text::ConfigFilter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(kConfigFileExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString TForm1::AskOtherFileNameWithDialog(bool save, const QString& filter, const QString& suffix,
                                           const QString& start) {
    QFileDialog dialog(this, QString(), start, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString TForm1::LastFolder() const { return QString::fromStdString(workspace_.settings.lastFolder); }

QString TForm1::AskConfigFile(bool save, const QString& start) {
    const QString chosen = askFileName(save, start);
    if (!chosen.isEmpty()) workspace_.settings.lastFolder = QFileInfo(chosen).absolutePath().toStdString();
    return chosen;
}

QString TForm1::AskOtherFile(bool save, const QString& filter, const QString& suffix, const QString& start) {
    const QString chosen = askOtherFileName(save, filter, suffix, start);
    if (!chosen.isEmpty()) workspace_.settings.lastFolder = QFileInfo(chosen).absolutePath().toStdString();
    return chosen;
}

QString TForm1::ExportStart(const QString& name) const {
    const QString folder = currentFile_.isEmpty() ? LastFolder() : QFileInfo(currentFile_).absolutePath();
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

bool TForm1::MaySetAsideChanges() {
    // The typed value goes into the configuration before the question, so that
    // Save saves it and Don't Save drops it with the rest.
    if (!CommitEdits()) return false;
    if (!history_.Changed(workspace_.config)) return true;
    TMyWarnDlg_3 question(currentFile_.isEmpty() ? QString() : QFileInfo(currentFile_).fileName(), this);
    switch (question.exec()) {
        case TMyWarnDlg_3::DontSave: return true;
        case TMyWarnDlg_3::Save: return MenuFile_SaveClick();  // a save cancelled or failed keeps everything
        default: return false;
    }
}

void TForm1::MenuFile_NewClick() {
    if (!ShowChannelPage() || !MaySetAsideChanges()) return;
    ResetConfig(workspace_.config);
    ForgetComparison();
    RefreshAll();
    StartAfresh(QString());
}

void TForm1::MenuFile_OpenClick() {
    if (!ShowChannelPage() || !MaySetAsideChanges()) return;
    const QString file = AskConfigFile(false, LastFolder());
    if (!file.isEmpty()) OpenFile(file);
}

std::filesystem::path TForm1::BackupFolder() const {
    const ConfigState& config = workspace_.config;
    return config.backupFolder.empty() ? UserBackupFolder() : std::filesystem::path(config.backupFolder);
}

void TForm1::MenuFile_OpenBackupClick() {
    if (!ShowChannelPage() || !MaySetAsideChanges()) return;
    const std::filesystem::path folder = BackupFolder();
    std::error_code ignored;  // a folder that cannot be made: the dialog starts where it can
    std::filesystem::create_directories(folder, ignored);
    const QString file = AskConfigFile(false, QString::fromStdString(folder.string()));
    if (!file.isEmpty()) OpenFile(file);
}

bool TForm1::OpenFile(const QString& file) {
    if (!ShowChannelPage()) return false;  // for a file from the command line; Open has done so before its dialog
    std::string why;
    if (!LoadConfigFile(file.toStdString(), workspace_.config, &why)) {
        // Nothing is read and the record stays as it was; the user learns why nothing changed.
        ShowFileNotRead(this, file, why);
        return false;
    }
    ForgetComparison();
    RefreshAll();
    StartAfresh(QFileInfo(file).absoluteFilePath());
    return true;
}

void TForm1::OpenFileFromOutside(const QString& file) {
    if (QFileInfo(file).suffix().compare(kAlignmentFileExtension, Qt::CaseInsensitive) == 0) {
        OpenAlignmentFileWithAccess(this, workspace_, file);
        // Started with the file, the dialogs may have come up before this window
        // was ever active: the window takes the focus back when they close.
        raise();
        activateWindow();
        return;
    }
    OpenFile(file);
}

bool TForm1::MenuFile_SaveClick() {
    if (currentFile_.isEmpty()) return MenuFile_SaveAsClick();
    if (!ShowChannelPage()) return false;
    return SaveTo(currentFile_.toStdString());  // the file as it was named, whatever its extension
}

bool TForm1::MenuFile_SaveAsClick() {
    if (!ShowChannelPage()) return false;
    const QString chosen = AskConfigFile(true, currentFile_.isEmpty() ? LastFolder() : currentFile_);
    return !chosen.isEmpty() && SaveTo(WithDefaultExtension(chosen.toStdString(), kConfigFileExtension));
}

bool TForm1::SaveTo(const std::filesystem::path& file) {
    const SaveResult result = SaveConfigFile(file, workspace_.config);
    if (!result) {
        ShowFileNotSaved(this, QString::fromStdString(file.string()), result.error);
        return false;
    }
    StartAfresh(QFileInfo(QString::fromStdString(file.string())).absoluteFilePath());
    return true;
}

// ---- Compare with a file ----------------------------------------------------

bool TForm1::CompareWithFile(const QString& file) {
    // The file is read beside the window's configuration: the settings that no
    // file holds stay the window's, and a file that cannot be read changes nothing.
    ConfigState other = workspace_.config;
    std::string why;
    if (!LoadConfigFile(file.toStdString(), other, &why)) {
        ShowFileNotRead(this, file, why);
        return false;
    }
    return CompareWith(other, file) != nullptr;
}

void TForm1::MenuFile_CompareClick() {
    if (!ShowChannelPage()) return;
    const QString file = AskConfigFile(false, LastFolder());
    if (!file.isEmpty()) CompareWithFile(file);
}

TCompareWindow* TForm1::CompareWith(const ConfigState& other, const QString& file) {
    if (!CommitEdits()) return nullptr;  // a refused text stays in its editor
    const ConfigComparison comparison =
        CompareConfigs(workspace_.config, other, CompareSides::TwoFiles, SelectTextTable());
    comparedWith_ = other;
    MarkDifferences();
    if (compareWindow_) compareWindow_->close();  // one comparison at a time: the grid marks only the last
    compareWindow_ = new TCompareWindow(comparison, file, this);
    compareWindow_->show();
    compareWindow_->raise();
    compareWindow_->activateWindow();
    return compareWindow_;
}

void TForm1::MarkDifferences() {
    if (!comparedWith_) return;
    const ConfigState& other = *comparedWith_;
    const TextTable texts = SelectTextTable();
    const ConfigComparison comparison = CompareConfigs(workspace_.config, other, CompareSides::TwoFiles, texts);
    std::vector<ChannelGrid::DifferenceMark> marks;
    for (const ConfigDifference& difference : comparison.differences) {
        if (difference.kind == DifferenceKind::Channel && difference.column >= ColumnRxFreq) {
            marks.push_back({difference.channel, difference.column, QString::fromStdString(difference.to)});
        } else if (difference.kind == DifferenceKind::WholeChannel) {
            // Every cell of the row differs: each hint names the file's cell, or says the channel is empty there.
            const bool used = CheckChannelUsed(other.record, difference.channel);
            for (int column = ColumnRxFreq; column < kChannelColumnCount; ++column)
                marks.push_back({difference.channel, column,
                                 QString::fromStdString(used ? ChannelCellText(other.record, difference.channel, column, texts)
                                                             : difference.to)});
        }
    }
    Grid->MarkDifferences(marks);
}

void TForm1::ForgetComparison() {
    if (!comparedWith_) return;
    comparedWith_.reset();
    Grid->ClearDifferenceMarks();
}

// ---- The backups window ------------------------------------------------------

void TForm1::MenuFile_BackupsClick() {
    if (!CommitEdits()) return;
    if (backupsWindow_) {
        backupsWindow_->Refill();  // a write may have added one since
        backupsWindow_->raise();
        backupsWindow_->activateWindow();
        return;
    }
    TBackupsWindow::Actions actions;
    actions.compare = [this](const QString& file) { CompareWithFile(file); };
    actions.open = [this](const QString& file) { OpenBackup(file); };
    actions.restore = [this](const QString& file) { RestoreBackup(file); };
    actions.showFolder = openFolder;
    backupsWindow_ = new TBackupsWindow(BackupFolder(), actions, this);
    backupsWindow_->show();
}

bool TForm1::OpenBackup(const QString& file) {
    // An alignment is no configuration: it goes to the alignment dialog, behind its access code.
    if (QFileInfo(file).suffix().compare(kAlignmentFileExtension, Qt::CaseInsensitive) == 0) {
        if (!CommitEdits()) return false;
        OpenAlignmentFileWithAccess(this, workspace_, file);
        return true;
    }
    return MaySetAsideChanges() && OpenFile(file);
}

void TForm1::RestoreBackup(const QString& file) {
    // The backup becomes the window's configuration (Undo takes it back), then
    // goes to the radio as any Write goes.
    if (QFileInfo(file).suffix().compare(kAlignmentFileExtension, Qt::CaseInsensitive) == 0) return;
    if (!MaySetAsideChanges() || !OpenFile(file)) return;
    MenuEdit_WriteClick();
    if (backupsWindow_) backupsWindow_->Refill();  // the write kept a backup of what the radio held
}

// ---- Recent files and dropped files -----------------------------------------

void TForm1::RememberRecentFile(const QString& file) {
    AddRecentFile(workspace_.settings.recentFiles, file.toStdString());
    RefillRecentFiles();
    SaveSettingsOrSay();  // kept at once: a crash later loses nothing of the list
}

void TForm1::RefillRecentFiles() {
    MenuFile_Recent->clear();
    int number = 1;
    for (const std::string& file : workspace_.settings.recentFiles) {
        const QString path = QString::fromStdString(file);
        QAction* item = MenuFile_Recent->addAction(QString("&%1 %2").arg(number++).arg(path));
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    MenuFile_Recent->setEnabled(!workspace_.settings.recentFiles.empty());
}

void TForm1::OpenRecentFile(const QString& file) {
    if (!ShowChannelPage()) return;
    if (!QFileInfo::exists(file)) {
        std::erase(workspace_.settings.recentFiles, file.toStdString());
        RefillRecentFiles();
        SaveSettingsOrSay();
        ShowUserWarning(this, MessageKind::Failure, QString::fromStdString(FormatText(
                                  GetText(SelectTextTable(TextFamily::Program), own_text::RecentFileGone),
                                  {file.toStdString()})));
        return;
    }
    if (MaySetAsideChanges()) OpenFile(file);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && IsConfigFile(urls.front().toLocalFile()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile() || !IsConfigFile(urls.front().toLocalFile())) return;
    event->acceptProposedAction();
    // The question and the file's messages come after the drop has ended, not inside it.
    const QString file = urls.front().toLocalFile();
    QMetaObject::invokeMethod(this, [this, file] {
        if (MaySetAsideChanges()) OpenFile(file);
    }, Qt::QueuedConnection);
}

// ---- Channel lists ------------------------------------------------------------

TImportCsvDlg::TImportCsvDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("TImportCsvDlg");
    setWindowTitle(OwnText(own_text::ImportDialogCaption));
    eLocations = new QLineEdit(this);
    eLocations->setObjectName("eLocations");
    cbRenumber = new QCheckBox(OwnText(own_text::ImportRenumber), this);
    cbRenumber->setObjectName("cbRenumber");
    auto* buttons = new QDialogButtonBox(this);
    const TextTable texts = SelectTextTable();
    OKBtn = buttons->addButton(Text(texts, 153), QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = buttons->addButton(Text(texts, 154), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &TImportCsvDlg::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* locationsLabel = new QLabel(OwnText(own_text::ImportLocations), this);
    locationsLabel->setBuddy(eLocations);  // a screen reader names the field by its label
    layout->addWidget(locationsLabel);
    layout->addWidget(eLocations);
    layout->addWidget(cbRenumber);
    layout->addWidget(buttons);
}

void TImportCsvDlg::OKBtnClick() {
    const std::string text = eLocations->text().trimmed().toStdString();
    options = CsvImportOptions{};
    options.renumber = cbRenumber->isChecked();
    options.words = CsvOptionWords::Window;  // the problems speak of this dialog's controls
    if (!text.empty()) {
        LocationList locations;
        if (!ParseLocationList(text, locations)) {
            ShowUserWarning(this, MessageKind::Warning, OwnText(own_text::NotALocationList));
            eLocations->setFocus();
            return;
        }
        options.locations = std::move(locations);
    }
    accept();
}

void TForm1::ShowListProblems(int heading, const CsvImportResult& result) {
    const std::string line = GetText(SelectTextTable(TextFamily::Program), own_text::ListProblemLine);
    std::string text = GetText(SelectTextTable(TextFamily::Program), heading);
    for (const CsvProblem& problem : result.problems)
        text += "\n" + FormatText(line, {std::to_string(problem.line), problem.column, problem.value, problem.reason});
    // Nothing was taken from the list.
    ShowUserWarning(this, MessageKind::Failure, QString::fromStdString(text));
}

void TForm1::ShowListWarnings(const CsvImportResult& result) {
    if (result.warnings.empty()) return;
    std::string text = GetText(SelectTextTable(TextFamily::Program), own_text::WarningsHeading);
    for (const std::string& warning : result.warnings) text += "\n" + warning;
    ShowUserWarning(this, MessageKind::Warning, QString::fromStdString(text));
}

void TForm1::MenuFile_ImportCsvClick() {
    if (!ShowChannelPage()) return;
    const QString file = AskOtherFile(false, OwnText(own_text::CsvFilter), "csv", LastFolder());
    if (file.isEmpty()) return;
    TImportCsvDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const FileBytes list = ReadRegularFile(file.toStdString(), kMaxTextFileBytes, WhenLonger::Refuse);
    if (!list) {
        ShowFileNotRead(this, file, list.error);
        return;
    }
    // The same reader as z62ctl import-csv: on any problem nothing changes.
    ConfigState imported = workspace_.config;
    const CsvImportResult result =
        ImportChannelsCsv(std::string_view(reinterpret_cast<const char*>(list.bytes.data()), list.bytes.size()),
                          dialog.options, imported);
    if (!result.ok) {
        ShowListProblems(own_text::ListProblemsHeading, result);
        return;
    }
    workspace_.config = imported;
    RefreshAll();
    RecordEdit();
    ShowListWarnings(result);
}

void TForm1::MenuFile_ExportCsvClick() {
    if (!ShowChannelPage()) return;
    const QString chosen = AskOtherFile(true, OwnText(own_text::CsvFilter), "csv", ExportStart("channels.csv"));
    if (chosen.isEmpty()) return;
    const auto file = WithDefaultExtension(chosen.toStdString(), "csv");
    const std::string csv = ExportChannelsCsv(workspace_.config);
    const SaveResult saved = SaveFileSafely(file, {reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()});
    if (!saved) ShowFileNotSaved(this, QString::fromStdString(file.string()), saved.error);
}

// ---- Print ----------------------------------------------------------------------

QString TForm1::PrintedFileName() const {
    return currentFile_.isEmpty() ? QString() : QFileInfo(currentFile_).fileName();
}

void TForm1::MenuFile_PrintClick() {
    if (!ShowChannelPage()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("PrintPreview");
    NamePreviewFields(preview);
    const QDateTime now = QDateTime::currentDateTime();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* target) { PrintSheet(*target, workspace_.config, PrintedFileName(), now); });
    preview.exec();
}

void TForm1::MenuFile_ExportPdfClick() {
    if (!ShowChannelPage()) return;
    const QString chosen = AskOtherFile(true, OwnText(own_text::PdfFilter), "pdf", ExportStart("configuration.pdf"));
    if (chosen.isEmpty()) return;
    const QString file = QString::fromStdString(WithDefaultExtension(chosen.toStdString(), "pdf").string());
    QString error;
    if (!ExportSheetPdf(file, workspace_.config, PrintedFileName(), QDateTime::currentDateTime(), &error))
        ShowFileNotSaved(this, file, error.toStdString());
}

}  // namespace z62
