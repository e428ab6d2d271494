// The channel page: the grid of the 16 channels and the editors laid over its
// cells, which write every change into the channel rows of the record.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>
#include <vector>

#include "config/settings.h"
#include "shared_ui/workspace.h"

class QKeyEvent;
class QMouseEvent;

namespace z62 {

class ChannelTable;

class ChannelGrid : public QWidget {
    Q_OBJECT
public:
    ChannelGrid(Workspace& workspace, QWidget* parent);

    // Headers in the current language, the seven lists refilled, rows 1..16 from the record.
    void Refresh();
    // Channel row heights and column widths from the settings, and back.
    void ApplySizes(const GridSizes& sizes);
    void StoreSizes(GridSizes& sizes) const;
    // Makes column 1 of row 1 the current cell.
    void SelectFirstCell();
    // Stores the open editor's value into the record and closes it, as its
    // focus loss would; nothing when no editor is open. A value the channel
    // cannot take is refused: the editor stays open with the typed text and
    // the reason beside it, and the record keeps the old value; then the
    // answer is false.
    bool CommitEdit();

    // The channels the row commands act on: the rows chosen by their number
    // cell (click, Shift+click, Ctrl+click, Shift+Up/Down), in order, or else
    // the channel of the current cell.
    std::vector<int> SelectedChannels() const;
    // Chooses these rows (after a paste or a move, say); an empty list clears the choice.
    void SelectChannels(const std::vector<int>& channels);

    // Marks the cells that differ from a compared file, each with the file's
    // value (shown as the cell's hint), in place of any earlier marks.
    struct DifferenceMark {
        int channel;
        int column;
        QString otherValue;
    };
    void MarkDifferences(const std::vector<DifferenceMark>& marks);
    void ClearDifferenceMarks();
    // The hint of a marked cell ("In the file: ..."), or empty.
    QString DifferenceTip(int channel, int column) const;

signals:
    // An editor has stored its value: one user action on the record has ended.
    void Edited();

public:

    QTableWidget* StringGrid1;
    QLineEdit* Edit_ChFreq;
    QLineEdit* Edit_ChName;
    QComboBox* ComboBox1;
    QComboBox* cbChInfor_Pow;
    QComboBox* cbChInfor_Bandwidth;
    QComboBox* cbChInfor_BusyFit;
    QComboBox* cbChInfor_SCN;
    QComboBox* cbChInfor_JiaMi;
    QComboBox* cbChInfor_Comp;
    QComboBox* cbChInfor_Scr;
    QLabel* sTiShi_0;
    QLabel* sRefusal;  // why the open editor's text was refused, just below the editor
    // Never shown: the caption of the open editor's column, its label for a screen reader.
    QLabel* sEditorCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ConfigRecord& Record() { return workspace_.config.record; }
    bool RxCellEmpty(int row) const;
    void FillDropDownLists();

    void StringGridUpdataRow(int row);
    void StringGridCleanRow(int row);

    // Opening the editors.
    void OpenCellEditor(int column, int row);
    // False when the open editor refuses its text and so stays open.
    bool RememberEditCell(int column, int row);
    void PlaceEditor(QWidget* editor);
    // The open editor takes the caption of its column as its name, and its channel as its description.
    void NameOpenEditor();
    void PlaceChFreqEditor();
    void PlaceChNameEditor();
    void PlaceComboEditor();
    void PlaceDropDownList(QComboBox* list, int entry);
    void ProcChEdit_Power(int row);
    void ProcChEdit_Bandwidth(int row);
    void ProcChEdit_BusyFit(int row);
    void ProcChEdit_SCN(int row);
    void ProcChEdit_JiaMi(int row);
    void ProcChEdit_Comp(int row);
    void ProcChEdit_Scr(int row);

    // Grid events.
    void StringGrid1MouseDown(int row, int column);
    void StringGrid1DoubleClick(int row, int column);
    bool StringGrid1KeyPress(QKeyEvent* key);
    void StringGrid1MouseMove(QMouseEvent* mouse);
    void StringGrid1Click();
    // Row choice by the number cells.
    bool NumberCellPressed(QMouseEvent* mouse);
    void ExtendRowSelection(int step);
    // Tab and Shift+Tab: the next or previous cell, out of the grid past its ends.
    void MoveByTab(bool forward);
    // Whether a typed character starts the edit of a cell in `column`: the
    // frequency and tone editors only take the characters they can hold.
    bool StartsEdit(int column, const QString& typed) const;
    // The hints over the grid (the warning below it and the mouse's hint) go.
    void HideHints();
    void PlaceHint(int column);
    void ClearRowSelection();

    // Editor events.
    bool Edit_ChFreqKeyPress(QKeyEvent* key);
    void Edit_ChFreqChange();
    bool Edit_ChFreqExit();
    bool Edit_ChNameKeyPress(QKeyEvent* key);
    bool Edit_ChNameExit();
    bool ComboBox1KeyPress(QKeyEvent* key);
    void ComboBox1Change();
    bool ComboBox1Exit();
    bool DropDownListKeyPress(QComboBox* list, QKeyEvent* key);
    void cbChInfor_PowExit();
    void cbChInfor_BandwidthExit();
    void cbChInfor_BusyFitExit();
    void cbChInfor_SCNExit();
    void cbChInfor_JiaMiExit();
    void cbChInfor_CompExit();
    void cbChInfor_ScrExit();

    // The exit handler of whichever editor is open; false when it refused
    // its text and stays open.
    bool ExitOpenEditor();
    void CloseEditor(QWidget* editor);
    // Keeps the editor open with its text and shows why the text was refused.
    void RefuseEdit(QWidget* editor, const QString& reason);
    void PlaceRefusal(QWidget* editor);
    // Escape: the editor closes and the cell shows the record's value again.
    void CancelEdit();
    void ShowToneWarning(std::uint8_t toneType, std::uint16_t toneValue);

    Workspace& workspace_;
    ChannelTable* table_;
    QWidget* openEditor_ = nullptr;  // at most one editor is open at a time
    int editColumn_ = 0;
    int editRow_ = 0;
    bool pressOnCurrent_ = false;  // the press fell on the current cell of the focused grid
    bool focusByPress_ = false;    // the grid has just taken the focus from a press on it
    bool swallowDoubleClick_ = false;  // the editor opened by a press need not see its double click
    bool forwardingKey_ = false;   // a key passed on from an editor to the grid or back
    int hintColumn_ = -1;
    int hintRow_ = -1;
    bool correctingText_ = false;
    bool editRefused_ = false;  // the open editor holds a text it refused
    QString nameShown_;  // the name the Name cell showed when its editor opened
    int anchorRow_ = 0;  // where a Shift+click or Shift+arrow choice of rows starts
    int cursorRow_ = 0;  // where it ends
};

}  // namespace z62
