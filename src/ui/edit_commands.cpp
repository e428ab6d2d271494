// The main window's edit commands: Undo and Redo over the history of the
// configuration, and whole channels with Cut, Copy, Paste, Delete, Move up and
// Move down. The clipboard gets the rows twice: as tab-separated text with the
// channel list's header line, which a spreadsheet pastes as columns, and as CSV.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "config/channel_csv.h"
#include "config/channel_rows.h"
#include "config/texts.h"
#include "ui/channel_grid.h"
#include "ui/main_window.h"
#include "ui/options_page.h"

namespace z62 {
namespace {

constexpr const char* kCsvMimeType = "text/csv";
// The rows themselves, every field included (busy inhibit, scrambler, ...), for
// a paste into this program; the layout of the text has no columns for some of them.
constexpr const char* kRowsMimeType = "application/x-z62-channel-rows";

}  // namespace

void TForm1::RecordEdit() {
    // The marks showed the configuration before this change; a closed editor that changed nothing keeps them.
    if (history_.Record(workspace_.config)) ForgetComparison();
    UpdateEditActions();
    UpdateTitle();
}

bool TForm1::ChannelPageShown() const { return PageControl_Home->currentWidget() == TabSheet_ChInfo; }

void TForm1::UpdateEditActions() {
    MenuEdit_Undo->setEnabled(history_.CanUndo());
    // The row commands and their keys belong to the channel page; elsewhere Del
    // and the others stay with the control that has the focus.
    for (QAction* rows : {MenuEdit_Cut, MenuEdit_Copy, MenuEdit_Paste, MenuEdit_Delete, MenuEdit_MoveUp, MenuEdit_MoveDown})
        rows->setEnabled(ChannelPageShown());
    MenuEdit_Redo->setEnabled(history_.CanRedo());
    ToolButton_Undo->setEnabled(MenuEdit_Undo->isEnabled());
    ToolButton_Redo->setEnabled(MenuEdit_Redo->isEnabled());
}

void TForm1::MenuEdit_UndoClick() {
    if (!CommitEdits()) return;  // what is being typed is the first thing undone
    if (history_.Undo(workspace_.config)) {
        ForgetComparison();
        RefreshAll();
    }
    UpdateEditActions();
    UpdateTitle();
}

void TForm1::MenuEdit_RedoClick() {
    if (!CommitEdits()) return;
    if (history_.Redo(workspace_.config)) {
        ForgetComparison();
        RefreshAll();
    }
    UpdateEditActions();
    UpdateTitle();
}

void TForm1::MenuEdit_CopyClick() {
    if (!ChannelPageShown()) return;
    if (!CommitEdits()) return;
    const std::vector<int> channels = Grid->SelectedChannels();
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(ExportChannelRows(workspace_.config, channels, '\t')));
    data->setData(kCsvMimeType, QByteArray::fromStdString(ExportChannelRows(workspace_.config, channels, ',')));
    const std::vector<std::uint8_t> rows = ChannelRowBytes(workspace_.config.record, channels);
    data->setData(kRowsMimeType, QByteArray(reinterpret_cast<const char*>(rows.data()), static_cast<qsizetype>(rows.size())));
    QApplication::clipboard()->setMimeData(data);
}

void TForm1::MenuEdit_CutClick() {
    if (!ChannelPageShown()) return;
    MenuEdit_CopyClick();
    MenuEdit_DeleteClick();
}

void TForm1::MenuEdit_PasteClick() {
    if (!ChannelPageShown()) return;
    if (!CommitEdits()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr) return;
    // Our own rows come back as CSV; a spreadsheet or an editor gives text.
    const std::string text =
        data->hasFormat(kCsvMimeType) ? data->data(kCsvMimeType).toStdString() : data->text().toStdString();
    if (text.empty()) return;
    const std::vector<int> selected = Grid->SelectedChannels();
    if (selected.empty()) return;
    ConfigState pasted = workspace_.config;
    const CsvImportResult result = PasteChannelRows(text, selected.front(), pasted);
    if (!result.ok) {
        ShowListProblems(own_text::PasteProblemsHeading, result);
        return;
    }
    // Rows copied in this program come back whole: the text passed the import's
    // checks, and the rows behind it hold the fields the text cannot carry.
    if (data->hasFormat(kCsvMimeType) && data->hasFormat(kRowsMimeType)) {
        const QByteArray raw = data->data(kRowsMimeType);
        ConfigState whole = workspace_.config;
        if (PlaceChannelRowBytes(whole.record, selected.front(), std::vector<std::uint8_t>(raw.begin(), raw.end())))
            pasted = whole;
    }
    workspace_.config = pasted;
    RefreshAll();
    Grid->SelectChannels(result.channels);  // the pasted rows stay chosen
    RecordEdit();
    ShowListWarnings(result);
}

void TForm1::MenuEdit_DeleteClick() {
    if (!ChannelPageShown()) return;
    if (!CommitEdits()) return;
    DeleteChannels(workspace_.config.record, Grid->SelectedChannels());
    RefreshAll();
    RecordEdit();
}

void TForm1::MoveSelectedChannels(int step) {
    if (!ChannelPageShown()) return;
    if (!CommitEdits()) return;
    const std::vector<int> moved = MoveChannels(workspace_.config.record, Grid->SelectedChannels(), step);
    RefreshAll();
    Grid->SelectChannels(moved);
    RecordEdit();
}

void TForm1::MenuEdit_MoveUpClick() { MoveSelectedChannels(-1); }
void TForm1::MenuEdit_MoveDownClick() { MoveSelectedChannels(+1); }

}  // namespace z62
