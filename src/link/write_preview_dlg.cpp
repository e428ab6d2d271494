// The preview of a write.
#include "link/write_preview_dlg.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/texts.h"
#include "link/program_dialog.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {
namespace {

// Looks up `index` in the Program text family of the current text table and converts it to a
// QString.
QString OwnText(int index) { return QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), index)); }

// Caps the height of the list of changes: it shows between 2 and 14 rows, and any more are reached
// by scrolling.
constexpr int kVisibleLines = 14;  // a longer list scrolls

}  // namespace

TWritePreviewDlg::TWritePreviewDlg(const ConfigComparison& comparison, const QString& port, QWidget* owner)
    : QDialog(owner) {
    setObjectName("TWritePreviewDlg");
    setWindowTitle(OwnText(own_text::PreviewTitle).arg(port));
    const TextTable texts = SelectTextTable();
    // True when the comparison found no differences. The heading, the visibility of the list and
    // which button is the default all follow from it.
    const bool same = comparison.Same();
    const auto count = static_cast<int>(comparison.differences.size());

    Heading = new QLabel(this);
    Heading->setObjectName("Heading");
    Heading->setFont(ProgramFont(12, true));
    Heading->setWordWrap(true);
    // Three heading forms: "already holds this configuration", a singular text for exactly one
    // change, or the count filled in (for example, 5 differences give the plural heading with 5).
    if (same)
        Heading->setText(OwnText(own_text::PreviewSame));
    else if (count == 1)
        Heading->setText(OwnText(own_text::PreviewHeadingOne));
    else
        Heading->setText(OwnText(own_text::PreviewHeading).arg(count));

    Changes = new QListWidget(this);
    Changes->setObjectName("Changes");
    Changes->setAccessibleName(Heading->text());  // a screen reader names the list by its heading
    Changes->setFont(ProgramFont(12));
    Changes->setSelectionMode(QAbstractItemView::NoSelection);
    Changes->setFocusPolicy(Qt::NoFocus);
    Changes->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    int widest = 360;
    for (const ConfigDifference& difference : comparison.differences) {
        const QString line = QString::fromStdString(DifferenceLine(difference, texts));
        Changes->addItem(line);
        widest = std::max(widest, Changes->fontMetrics().horizontalAdvance(line) + 40);
    }
    const int rowHeight = Changes->fontMetrics().height() + 4;
    // Worked example: with a 16 px font, a row is 20 px, so 0 or 1 difference is shown as 2 rows
    // (48 px) and 30 differences as 14 rows (288 px). The list stays hidden anyway when nothing
    // differs.
    Changes->setFixedHeight(rowHeight * std::clamp(count, 2, kVisibleLines) + 8);
    Changes->setMinimumWidth(std::min(widest, 760));
    Changes->setVisible(!same);

    // Each date is added only when it is known. With neither date, the label is empty and hidden.
    QStringList dates;
    if (!comparison.fromDate.empty())
        dates << OwnText(own_text::PreviewRadioDate).arg(QString::fromStdString(comparison.fromDate));
    if (!comparison.toDate.empty())
        dates << OwnText(own_text::PreviewWindowDate).arg(QString::fromStdString(comparison.toDate));
    Dates = new QLabel(dates.join('\n'), this);
    Dates->setObjectName("Dates");
    Dates->setFont(ProgramFont(12));
    Dates->setVisible(!dates.isEmpty());

    WriteBtn = new QPushButton(OwnText(same ? own_text::PreviewWriteAnyway : own_text::PreviewWrite), this);
    WriteBtn->setObjectName("WriteBtn");
    WriteBtn->setMinimumWidth(110);
    CancelBtn = new QPushButton(OwnText(own_text::PreviewCancel), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setMinimumWidth(110);
    // Enter writes the changes shown; where there are none, writing is not the obvious answer.
    (same ? CancelBtn : WriteBtn)->setDefault(true);
    connect(WriteBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(WriteBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Changes);
    layout->addWidget(Dates);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(same ? 380 : 420);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

RunOutcome WriteWithPreview(QWidget* owner, Workspace& workspace, const QString& caption, std::string* successMessage) {
    PreviewRead read;
    {
        // The preview dialog lives only inside this block, so it is closed and destroyed before
        // the comparison dialog appears.
        TProgramDialog preview(owner, workspace, OperationConfig, DirectionWrite, caption);
        preview.SetPreview(true);
        preview.exec();
        // Any outcome other than Success, such as a cancelled or failed preview, is passed back
        // unchanged and nothing is compared.
        if (preview.Outcome() != RunOutcome::Success) return preview.Outcome();
        // Copied out here, because the engine goes away with its dialog at the end of the block.
        read = preview.Engine().Preview();
    }
    // The list reads as changes made to the radio, from what it holds to the workspace
    // configuration.
    const ConfigComparison comparison =
        CompareConfigs(read.radio, workspace.config, CompareSides::RadioToFile, SelectTextTable());
    TWritePreviewDlg dialog(comparison, QString::fromStdString(read.port), owner);
    if (dialog.exec() != QDialog::Accepted) {
        // Nothing was written: say so, and which backup holds what the radio holds.
        QString text = OwnText(own_text::NothingWritten);
        if (!read.backupFile.empty())
            text += "\n" + OwnText(own_text::BackupSaved).arg(QString::fromStdString(read.backupFile.string()));
        ShowUserWarning(owner, MessageKind::Information, text);
        return RunOutcome::Cancelled;
    }
    // The user has confirmed: the write starts at once.
    TProgramDialog write(owner, workspace, OperationConfig, DirectionWrite, caption);
    // The write's engine checks that the radio still holds this image, ending with RadioChanged
    // otherwise, and reuses the preview's backup file instead of saving a new one.
    write.SetExpectedRadio(std::move(read));
    write.StartWhenShown();
    if (successMessage) write.KeepSuccessMessage();
    write.exec();
    if (successMessage) *successMessage = write.SuccessMessage();
    return write.Outcome();
}

}  // namespace z62
