// The backups window.
#include "ui/backups_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "config/texts.h"
#include "link/radio_backups.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {
namespace {

// The file path and the alignment flag live only on the first cell of each row; ChosenFile and
// ChosenIsAlignment read them back from there. Both roles sit above Qt::UserRole, so they never
// clash with the cell's text or tooltip.
constexpr int kFileRole = Qt::UserRole + 1;       // on the first cell: the backup's file
constexpr int kAlignmentRole = Qt::UserRole + 2;  // on the first cell: an alignment backup

// Reads from the Program text family. The one-argument overload fills the text's placeholder with
// `argument`, as the headings below do with the folder path.
QString OwnText(int index) { return QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), index)); }

QString OwnText(int index, const std::string& argument) {
    return QString::fromStdString(FormatText(GetText(SelectTextTable(TextFamily::Program), index), {argument}));
}

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

TBackupsWindow::TBackupsWindow(std::filesystem::path folder, Actions actions, QWidget* owner)
    : QDialog(owner), folder_(std::move(folder)), actions_(std::move(actions)) {
    setObjectName("TBackupsWindow");
    // Qt deletes the dialog once it is closed, so the widget pointers kept in it are only valid
    // while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(OwnText(own_text::BackupsTitle));

    sHeading = new QLabel(this);
    sHeading->setObjectName("sHeading");
    sHeading->setWordWrap(true);
    sHeading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BackupTable = new QTableWidget(0, 4, this);
    BackupTable->setObjectName("BackupTable");
    BackupTable->setAccessibleName(windowTitle());  // for a screen reader: "Backups"
    BackupTable->setHorizontalHeaderLabels({OwnText(own_text::BackupDateColumn), OwnText(own_text::BackupPortColumn),
                                            OwnText(own_text::BackupKindColumn), OwnText(own_text::BackupChannelsColumn)});
    BackupTable->verticalHeader()->hide();
    BackupTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    BackupTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BackupTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    BackupTable->setSelectionMode(QAbstractItemView::SingleSelection);
    BackupTable->horizontalHeader()->setStretchLastSection(true);

    // Each button is parented to the dialog, which deletes it; its object name lets it be found by
    // name.
    const auto button = [this](int text, const char* name) {
        auto* b = new QPushButton(OwnText(text), this);
        b->setObjectName(name);
        return b;
    };
    CompareBtn = button(own_text::BackupCompareButton, "CompareBtn");
    OpenBtn = button(own_text::BackupOpenButton, "OpenBtn");
    RestoreBtn = button(own_text::BackupRestoreButton, "RestoreBtn");
    ShowFolderBtn = button(own_text::BackupShowFolderButton, "ShowFolderBtn");
    CloseBtn = button(own_text::CloseButton, "CloseBtn");

    // Each button reads the chosen file when it is clicked, not when it is connected. It does
    // nothing when no row is chosen or when the main window gave no action for it.
    const auto onChosen = [this](const std::function<void(const QString&)>& action) {
        return [this, action] {
            const QString file = ChosenFile();
            if (!file.isEmpty() && action) action(file);
        };
    };
    connect(CompareBtn, &QPushButton::clicked, this, onChosen(actions_.compare));
    connect(OpenBtn, &QPushButton::clicked, this, onChosen(actions_.open));
    connect(RestoreBtn, &QPushButton::clicked, this, onChosen(actions_.restore));
    // A double click does what Compare does, and only when Compare is enabled, so a double click
    // on an alignment row does nothing.
    connect(BackupTable, &QTableWidget::cellDoubleClicked, this, [this] {
        if (CompareBtn->isEnabled()) CompareBtn->click();
    });
    // The folder is shown only when a showFolder action exists; a false answer from it brings up
    // the failure warning naming the folder.
    connect(ShowFolderBtn, &QPushButton::clicked, this, [this] {
        if (actions_.showFolder && !actions_.showFolder(Path(folder_)))
            ShowUserWarning(this, MessageKind::Failure, OwnText(own_text::BackupFolderNotShown, folder_.string()));
    });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    // Every change of selection, including the ones Refill makes, brings the buttons back in step
    // with the chosen row.
    connect(BackupTable, &QTableWidget::itemSelectionChanged, this, &TBackupsWindow::UpdateButtons);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CompareBtn, OpenBtn, RestoreBtn}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ShowFolderBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sHeading);
    layout->addWidget(BackupTable, 1);
    layout->addLayout(buttons);
    resize(720, 400);
    // Refill selects the first row before the table takes the focus.
    Refill();
    BackupTable->setFocus();  // the arrow keys choose a backup at once
}

// The chosen file is read before the rows are cleared, so a re-read keeps the same backup chosen
// when its file is still listed. When it is gone, no row is selected and the action buttons turn
// off.
void TBackupsWindow::Refill() {
    const QString chosen = ChosenFile();
    BackupTable->setRowCount(0);
    // The error_code overloads make a failing check return false instead of throwing.
    std::error_code error;
    // An empty path means there is no folder at all, as the header says. That is a different
    // heading from a folder that is named but missing.
    if (folder_.empty()) {
        sHeading->setText(OwnText(own_text::BackupsNoUserFolder));
    } else if (!std::filesystem::is_directory(folder_, error)) {
        sHeading->setText(OwnText(own_text::BackupsNoFolder, folder_.string()));
    } else {
        const std::vector<BackupEntry> backups = ListBackups(folder_);
        sHeading->setText(OwnText(backups.empty() ? own_text::BackupsEmpty : own_text::BackupsHeading, folder_.string()));
        BackupTable->setRowCount(static_cast<int>(backups.size()));
        int row = 0;
        for (const BackupEntry& backup : backups) {
            const bool alignment = backup.kind == BackupEntry::Kind::Alignment;
            const LocalDateTime& when = backup.when;
            // Each field is zero-padded to a fixed width, so a month of 3 shows as 03 and a year
            // of 7 as 0007.
            const QString date = QString("%1-%2-%3 %4:%5:%6")
                                     .arg(when.year, 4, 10, QChar('0'))
                                     .arg(when.month, 2, 10, QChar('0'))
                                     .arg(when.day, 2, 10, QChar('0'))
                                     .arg(when.hour, 2, 10, QChar('0'))
                                     .arg(when.minute, 2, 10, QChar('0'))
                                     .arg(when.second, 2, 10, QChar('0'));
            // The order matches the header labels: date, port, kind, then channels or the reason
            // the file could not be read.
            const QString cells[] = {
                date, QString::fromStdString(backup.port),
                OwnText(alignment ? own_text::BackupKindAlignment : own_text::BackupKindConfig),
                // A file that holds no record says why in place of its channels.
                !backup.readable ? QString::fromStdString(backup.problem)
                : alignment      ? QString()
                                 : QString::number(backup.channelsInUse)};
            // Every cell's tooltip is the full path, so hovering any column shows which file the
            // row is.
            for (int column = 0; column < 4; ++column) {
                auto* cell = new QTableWidgetItem(cells[column]);
                cell->setToolTip(Path(backup.file));
                BackupTable->setItem(row, column, cell);
            }
            BackupTable->item(row, 0)->setData(kFileRole, Path(backup.file));
            BackupTable->item(row, 0)->setData(kAlignmentRole, alignment);
            // The row of the file chosen before is selected again. Only when nothing was chosen
            // does the first row get selected, so a vanished choice leaves no row selected.
            if (Path(backup.file) == chosen || (chosen.isEmpty() && row == 0)) BackupTable->selectRow(row);
            ++row;
        }
        BackupTable->resizeColumnsToContents();
    }
    // The Show folder button is enabled only when the folder exists as a directory.
    ShowFolderBtn->setEnabled(!folder_.empty() && std::filesystem::is_directory(folder_, error));
    UpdateButtons();
}

QString TBackupsWindow::ChosenFile() const {
    const int row = BackupTable->currentRow();
    // The current row can stay set after the selection has gone, so the selection is checked as
    // well. Either gap gives an empty string.
    if (row < 0 || BackupTable->selectedItems().isEmpty() || BackupTable->item(row, 0) == nullptr) return {};
    return BackupTable->item(row, 0)->data(kFileRole).toString();
}

// This does not check the selection; UpdateButtons only trusts it once ChosenFile is non-empty.
bool TBackupsWindow::ChosenIsAlignment() const {
    const int row = BackupTable->currentRow();
    return row >= 0 && BackupTable->item(row, 0) != nullptr && BackupTable->item(row, 0)->data(kAlignmentRole).toBool();
}

void TBackupsWindow::UpdateButtons() {
    const bool chosen = !ChosenFile().isEmpty();
    const bool alignment = chosen && ChosenIsAlignment();
    // An alignment is opened through the alignment dialog's access code, and
    // neither compared with the window's configuration nor restored from here.
    OpenBtn->setEnabled(chosen);
    CompareBtn->setEnabled(chosen && !alignment);
    RestoreBtn->setEnabled(chosen && !alignment);
    // The tooltip says why Compare and Restore are off for an alignment, and is cleared for any
    // other row.
    const QString why = alignment ? OwnText(own_text::BackupAlignmentTip) : QString();
    CompareBtn->setToolTip(why);
    RestoreBtn->setToolTip(why);
}

}  // namespace z62
