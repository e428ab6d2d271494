// The channel page: opening the cell editors, their filters, and the commits
// that store what they hold into the channel row when they lose the focus.
#include "ui/channel_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolTip>
#include <algorithm>
#include <cstring>
#include <vector>

#include "config/channel_cells.h"
#include "config/freq_codec.h"
#include "config/texts.h"
#include "config/tone_codec.h"
#include "shared_ui/user_warn_dlg.h"
#include "ui/channel_table.h"
#include "ui/freq_text_filter.h"

namespace z62 {
namespace {

constexpr int kTextHigh = 26, kTextLow = 27, kTextWide = 28, kTextNarrow = 29, kTextAdd = 30, kTextDel = 31;
constexpr int kTextBusyOff = 32, kTextBusyCarrier = 33, kTextOn = 201, kTextOff = 202;
constexpr int kTextNonstandard = 251;
constexpr int kScramblerEntries = 9;     // OFF, scramble 1 .. 8
constexpr int kToneTextMaxLength = 5;    // "D023N", "254.1"
constexpr int kGridLeft = 8, kGridTop = 34, kGridBottom = 32;
// The hints sit in the line below the grid, under their cell's column, but
// never left of here, where the page shows the last programming date.
constexpr int kHintLeft = 245;
constexpr int kHintGap = 4;  // between the grid's bottom line and the hint
constexpr QPoint kTipOffset{2, 16};  // where a tip is shown from the point it is given
const QColor kTeal{0, 128, 128};
// The refusal note: dark red on a pale ground, like a note pinned under the cell.
const QColor kRefusalText{160, 0, 0};
const QColor kRefusalGround{255, 255, 225};

QString Text(const TextTable& texts, int index) { return QString::fromStdString(GetText(texts, index)); }

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Ctrl and Alt combinations are commands (select all, paste), not typed characters.
bool IsCommandKey(const QKeyEvent* key) {
    return key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool IsFreqCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

// What the tone editor takes: digits, '.', and the letters of a DCS code in either case.
bool IsToneCharacter(char16_t c) {
    return IsFreqCharacter(c) || c == u'D' || c == u'N' || c == u'I' || c == u'd' || c == u'n' || c == u'i';
}

// One printable character, as a key starts an edit with it; not Escape, Backspace or Delete.
bool IsTypedCharacter(const QKeyEvent* key) {
    return key->text().size() == 1 && key->text().at(0) >= u' ' && key->text().at(0) != QChar(0x7f);
}

// A focus loss that ends an edit: not the list's own drop-down opening, and not
// another window coming to the front.
bool EndsEdit(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Entry 0 clears the bit, entry 1 sets it; a list left without a selection changes nothing.
void StoreFlagEntry(std::uint8_t& flags, std::uint8_t bit, int entry) {
    if (entry == 0) flags = static_cast<std::uint8_t>(flags & ~bit);
    if (entry == 1) flags = static_cast<std::uint8_t>(flags | bit);
}

int FlagEntry(std::uint8_t flags, std::uint8_t bit) { return flags & bit ? 1 : 0; }

int BusyInhibitField(const ChInfor& row) { return (row.chFlags1 & kFlags1BusyInhibitMask) >> 3; }

// Refills a list in the current language; the entries keep their order, so an
// open list keeps its selection through a language switch.
void RefillList(QComboBox* list, const std::vector<QString>& entries) {
    const int selected = list->currentIndex();
    const QSignalBlocker quiet(list);
    list->clear();
    for (const QString& entry : entries) list->addItem(entry);
    list->setCurrentIndex(selected < list->count() ? selected : -1);
}

QComboBox* MakeDropDownList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->hide();
    return list;
}

}  // namespace

ChannelGrid::ChannelGrid(Workspace& workspace, QWidget* parent) : QWidget(parent), workspace_(workspace) {
    setObjectName("ChannelGrid");
    setFont(ProgramFont(12));

    table_ = new ChannelTable(kChannelCount + 1, kChannelColumnCount, this);
    StringGrid1 = table_;
    StringGrid1->setObjectName("StringGrid1");
    ApplySizes(kDefaultGridSizes);
    // The grid takes the page's room, within margins that hold the band above it
    // and the date of the last write below it; it asks for the room of all its
    // cells and scrolls when it has less.
    StringGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // By the pixel, so that the last row and column scroll wholly into view.
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kGridLeft, kGridTop, kGridLeft, kGridBottom);
    page->addWidget(StringGrid1);
    const TextTable texts = SelectTextTable();
    for (int row = 1; row <= kChannelCount; ++row)
        StringGrid1->item(row, ColumnNumber)->setText(QString::fromStdString(ChannelCellText(Record(), row, ColumnNumber, texts)));

    Edit_ChFreq = new QLineEdit(this);
    Edit_ChFreq->setObjectName("Edit_ChFreq");
    Edit_ChFreq->setFrame(false);  // the grid lines around the cell are its frame; nine digits need the room
    Edit_ChFreq->hide();

    Edit_ChName = new QLineEdit(this);
    Edit_ChName->setObjectName("Edit_ChName");
    Edit_ChName->setFrame(false);
    Edit_ChName->hide();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);  // what is typed stays as typed
    for (const std::string& entry : ToneListEntries()) ComboBox1->addItem(QString::fromStdString(entry));
    ComboBox1->hide();

    cbChInfor_Pow = MakeDropDownList("cbChInfor_Pow", this);
    cbChInfor_Bandwidth = MakeDropDownList("cbChInfor_Bandwidth", this);
    cbChInfor_BusyFit = MakeDropDownList("cbChInfor_BusyFit", this);
    cbChInfor_SCN = MakeDropDownList("cbChInfor_SCN", this);
    cbChInfor_JiaMi = MakeDropDownList("cbChInfor_JiaMi", this);
    cbChInfor_Comp = MakeDropDownList("cbChInfor_Comp", this);
    cbChInfor_Scr = MakeDropDownList("cbChInfor_Scr", this);

    sTiShi_0 = new QLabel(this);
    sTiShi_0->setObjectName("sTiShi_0");
    QPalette teal = sTiShi_0->palette();
    teal.setColor(QPalette::WindowText, kTeal);
    sTiShi_0->setPalette(teal);
    sTiShi_0->hide();

    sRefusal = new QLabel(this);
    sRefusal->setObjectName("sRefusal");
    sRefusal->setFrameShape(QFrame::Box);
    sRefusal->setMargin(2);
    sRefusal->setAutoFillBackground(true);
    QPalette note = sRefusal->palette();
    note.setColor(QPalette::Window, kRefusalGround);
    note.setColor(QPalette::WindowText, kRefusalText);
    sRefusal->setPalette(note);
    sRefusal->hide();

    sEditorCaption = new QLabel(this);
    sEditorCaption->setObjectName("sEditorCaption");
    sEditorCaption->setTextFormat(Qt::PlainText);
    sEditorCaption->hide();

    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    for (QWidget* editor : std::initializer_list<QWidget*>{Edit_ChFreq, Edit_ChName, ComboBox1, cbChInfor_Pow, cbChInfor_Bandwidth,
                                                          cbChInfor_BusyFit, cbChInfor_SCN, cbChInfor_JiaMi,
                                                          cbChInfor_Comp, cbChInfor_Scr})
        editor->installEventFilter(this);
    connect(StringGrid1, &QTableWidget::cellPressed, this, &ChannelGrid::StringGrid1MouseDown);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &ChannelGrid::StringGrid1DoubleClick);
    connect(StringGrid1, &QTableWidget::cellClicked, this, &ChannelGrid::StringGrid1Click);
    connect(Edit_ChFreq, &QLineEdit::textChanged, this, &ChannelGrid::Edit_ChFreqChange);
    connect(ComboBox1, &QComboBox::editTextChanged, this, &ChannelGrid::ComboBox1Change);
    connect(Edit_ChName, &QLineEdit::textChanged, sRefusal, &QWidget::hide);  // the reason was for the text before

    FillDropDownLists();
    SelectFirstCell();
}

// --- the page as the main window sees it --------------------------------------

void ChannelGrid::Refresh() {
    // An editor still open here holds a text that was refused; the record it
    // was meant for is being replaced or shown afresh, so it closes unstored.
    if (editRefused_) CancelEdit();
    const TextTable texts = SelectTextTable();
    for (int column = 0; column < kChannelColumnCount; ++column)
        table_->SetColumnCaption(column, Text(texts, ChannelHeaderText(column)));
    const TextTable own = SelectTextTable(TextFamily::Program);
    StringGrid1->setAccessibleName(QString::fromStdString(GetText(own, own_text::GridTableName)));
    const std::string channelRow = GetText(own, own_text::GridChannelRow);
    for (int row = 1; row <= kChannelCount; ++row)
        table_->SetRowName(row, QString::fromStdString(FormatText(channelRow, {std::to_string(row)})));
    for (int row = 1; row <= kChannelCount; ++row) StringGridUpdataRow(row);
    FillDropDownLists();
    ComboBox1->setItemText(0, QString::fromStdString(ToneOffText(CurrentLanguageType())));
    sTiShi_0->setText(Text(texts, kTextNonstandard));
    sTiShi_0->adjustSize();
    if (openEditor_ != nullptr) NameOpenEditor();
}

void ChannelGrid::ApplySizes(const GridSizes& sizes) {
    for (int row = 0; row <= kChannelCount; ++row) table_->SetCellHeight(row, sizes.channelRowHeights[row]);
    for (int column = 0; column < kChannelColumnCount; ++column)
        table_->SetCellWidth(column, sizes.channelColumnWidths[column]);
}

void ChannelGrid::StoreSizes(GridSizes& sizes) const {
    for (int row = 0; row <= kChannelCount; ++row) sizes.channelRowHeights[row] = table_->CellHeight(row);
    for (int column = 0; column < kChannelColumnCount; ++column)
        sizes.channelColumnWidths[column] = table_->CellWidth(column);
}

void ChannelGrid::SelectFirstCell() { StringGrid1->setCurrentCell(1, ColumnRxFreq); }

void ChannelGrid::FillDropDownLists() {
    const TextTable texts = SelectTextTable();
    RefillList(cbChInfor_Pow, {Text(texts, kTextLow), Text(texts, kTextHigh)});
    RefillList(cbChInfor_Bandwidth, {Text(texts, kTextNarrow), Text(texts, kTextWide)});
    RefillList(cbChInfor_BusyFit, {Text(texts, kTextBusyOff), Text(texts, kTextBusyCarrier)});
    RefillList(cbChInfor_SCN, {Text(texts, kTextDel), Text(texts, kTextAdd)});
    RefillList(cbChInfor_JiaMi, {Text(texts, kTextOff), Text(texts, kTextOn)});
    RefillList(cbChInfor_Comp, {Text(texts, kTextOff), Text(texts, kTextOn)});
    std::vector<QString> scrambler;
    for (int n = 0; n < kScramblerEntries; ++n) scrambler.push_back(QString::fromStdString(ScramblerText(n, texts)));
    RefillList(cbChInfor_Scr, scrambler);
}

// --- rows -----------------------------------------------------------------------

bool ChannelGrid::RxCellEmpty(int row) const { return StringGrid1->item(row, ColumnRxFreq)->text().isEmpty(); }

void ChannelGrid::StringGridUpdataRow(int row) {
    if (!CheckChannelUsed(Record(), row)) {
        StringGridCleanRow(row);
        return;
    }
    const TextTable texts = SelectTextTable();
    for (int column = ColumnRxFreq; column < kChannelColumnCount; ++column)
        StringGrid1->item(row, column)->setText(QString::fromStdString(ChannelCellText(Record(), row, column, texts)));
}

void ChannelGrid::StringGridCleanRow(int row) {
    for (int column = ColumnRxFreq; column < kChannelColumnCount; ++column) StringGrid1->item(row, column)->setText({});
    // The row's bytes stay; only the channel stops being in use.
    SetChannelUsed(Record(), row, false);
}

// --- opening an editor ------------------------------------------------------------

bool ChannelGrid::RememberEditCell(int column, int row) {
    // A second editor never opens before the first has stored its value.
    if (!ExitOpenEditor()) return false;
    editColumn_ = column;
    editRow_ = row;
    return true;
}

void ChannelGrid::OpenCellEditor(int column, int row) {
    switch (column) {
        case ColumnRxFreq:
        case ColumnTxFreq: PlaceChFreqEditor(); break;
        case ColumnRxTone:
        case ColumnTxTone: PlaceComboEditor(); break;
        case ColumnPower: ProcChEdit_Power(row); break;
        case ColumnBandwidth: ProcChEdit_Bandwidth(row); break;
        case ColumnBusyInhibit: ProcChEdit_BusyFit(row); break;
        case ColumnScanAdd: ProcChEdit_SCN(row); break;
        case ColumnDcsEncrypt: ProcChEdit_JiaMi(row); break;
        case ColumnCompander: ProcChEdit_Comp(row); break;
        case ColumnScrambler: ProcChEdit_Scr(row); break;
        case ColumnName: PlaceChNameEditor(); break;
        default: break;
    }
}

void ChannelGrid::PlaceEditor(QWidget* editor) {
    QTableWidgetItem* cell = StringGrid1->item(editRow_, editColumn_);
    StringGrid1->scrollToItem(cell);
    const QRect rect = StringGrid1->visualItemRect(cell);
    // Over the cell and its right and bottom grid line; a list whose entries need
    // more room than the cell has reaches into the next cell rather than cut them.
    const QPoint topLeft = StringGrid1->viewport()->mapTo(this, rect.topLeft());
    int width = rect.width() + ChannelTable::kGridLineWidth;
    if (qobject_cast<QComboBox*>(editor) != nullptr) width = std::max(width, editor->sizeHint().width());
    editor->setGeometry(QRect(topLeft, QSize(width, rect.height() + ChannelTable::kGridLineWidth)));
    editor->show();
    editor->raise();
    openEditor_ = editor;
    NameOpenEditor();
}

void ChannelGrid::NameOpenEditor() {
    const QString caption = table_->ColumnCaption(editColumn_);
    const QString channel = table_->RowName(editRow_);
    openEditor_->setAccessibleName(caption);
    openEditor_->setAccessibleDescription(channel);
    if (openEditor_ == ComboBox1) {
        ComboBox1->lineEdit()->setAccessibleName(caption);
        ComboBox1->lineEdit()->setAccessibleDescription(channel);
    }
    // On Linux a screen reader names a list by its label, not by its own name
    // (that is the entry it shows); the label need not be shown.
    sEditorCaption->setText(caption);
    sEditorCaption->setBuddy(openEditor_);
}

void ChannelGrid::PlaceChFreqEditor() {
    Edit_ChFreq->clear();
    PlaceEditor(Edit_ChFreq);
    Edit_ChFreq->setText(StringGrid1->item(editRow_, editColumn_)->text());
    Edit_ChFreq->setFocus(Qt::OtherFocusReason);
    Edit_ChFreq->selectAll();
}

void ChannelGrid::PlaceChNameEditor() {
    nameShown_ = StringGrid1->item(editRow_, editColumn_)->text();
    Edit_ChName->clear();
    PlaceEditor(Edit_ChName);
    Edit_ChName->setText(nameShown_);
    Edit_ChName->setFocus(Qt::OtherFocusReason);
    Edit_ChName->selectAll();
}

void ChannelGrid::PlaceComboEditor() {
    ComboBox1->setEditText({});
    PlaceEditor(ComboBox1);
    ComboBox1->setFocus(Qt::OtherFocusReason);
    const QString text = StringGrid1->item(editRow_, editColumn_)->text();
    ComboBox1->setCurrentIndex(ComboBox1->findText(text, Qt::MatchExactly));
    ComboBox1->setEditText(text);
    ComboBox1->lineEdit()->selectAll();
}

void ChannelGrid::PlaceDropDownList(QComboBox* list, int entry) {
    PlaceEditor(list);
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentIndex(entry);
}

void ChannelGrid::ProcChEdit_Power(int row) {
    PlaceDropDownList(cbChInfor_Pow, FlagEntry(Record().chInfor[row].chFlags2, kFlags2HighPower));
}

void ChannelGrid::ProcChEdit_Bandwidth(int row) {
    PlaceDropDownList(cbChInfor_Bandwidth, FlagEntry(Record().chInfor[row].chFlags2, kFlags2Wide));
}

void ChannelGrid::ProcChEdit_BusyFit(int row) {
    // Only the two values the list can store select an entry; 1 and 3 (from a file) select none.
    const int field = BusyInhibitField(Record().chInfor[row]);
    PlaceDropDownList(cbChInfor_BusyFit, field == 0 ? 0 : field == 2 ? 1 : -1);
}

void ChannelGrid::ProcChEdit_SCN(int row) {
    PlaceDropDownList(cbChInfor_SCN, FlagEntry(Record().chInfor[row].chFlags2, kFlags2ScanAdd));
}

void ChannelGrid::ProcChEdit_JiaMi(int row) {
    PlaceDropDownList(cbChInfor_JiaMi, FlagEntry(Record().chInfor[row].chFlags2, kFlags2DcsEncrypt));
}

void ChannelGrid::ProcChEdit_Comp(int row) {
    PlaceDropDownList(cbChInfor_Comp, FlagEntry(Record().chInfor[row].chFlags2, kFlags2Compander));
}

void ChannelGrid::ProcChEdit_Scr(int row) {
    const int number = Record().chInfor[row].scrambler & kScramblerMask;
    PlaceDropDownList(cbChInfor_Scr, number < kScramblerEntries ? number : -1);
}

// --- grid events ----------------------------------------------------------------------

void ChannelGrid::StringGrid1MouseDown(int, int) {
    ClearRowSelection();  // a cell of its own ends the choice of whole rows
    // The press has already made the cell current. The first click on a cell
    // only chooses it; a click on the cell already chosen opens its editor.
    const bool second = pressOnCurrent_;
    pressOnCurrent_ = false;
    if (!second) return;
    const int row = StringGrid1->currentRow();
    const int column = StringGrid1->currentColumn();
    if (row < 1 || column < 1) return;
    // A channel not in use can only get an RX frequency.
    if ((column == ColumnRxFreq || !RxCellEmpty(row)) && RememberEditCell(column, row)) {
        OpenCellEditor(column, row);
        swallowDoubleClick_ = openEditor_ != nullptr;
    }
}

void ChannelGrid::StringGrid1DoubleClick(int row, int column) {
    if (openEditor_ != nullptr || row < 1 || column < 1) return;
    if (row != StringGrid1->currentRow() || column != StringGrid1->currentColumn()) return;
    if ((column == ColumnRxFreq || !RxCellEmpty(row)) && RememberEditCell(column, row)) OpenCellEditor(column, row);
}

bool ChannelGrid::StringGrid1KeyPress(QKeyEvent* key) {
    const int pressed = key->key();
    const bool vertical = pressed == Qt::Key_Up || pressed == Qt::Key_Down;
    if (vertical && key->modifiers() == Qt::ShiftModifier) {
        ExtendRowSelection(pressed == Qt::Key_Up ? -1 : 1);
        return true;
    }
    // The arrows move the current cell and open nothing.
    if (vertical || pressed == Qt::Key_Left || pressed == Qt::Key_Right) {
        if (!IsCommandKey(key)) ClearRowSelection();
        return false;
    }
    if ((pressed == Qt::Key_Tab || pressed == Qt::Key_Backtab) && !IsCommandKey(key)) {
        MoveByTab(pressed == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (IsCommandKey(key)) return false;
    const bool opens = IsEnter(key) || pressed == Qt::Key_F2;
    const bool character = !opens && IsTypedCharacter(key);
    // Other typed keys never reach the table itself: they would jump to a cell by its text.
    if (!opens && !character) return !key->text().isEmpty();
    const int row = StringGrid1->currentRow();
    const int column = StringGrid1->currentColumn();
    if (row < 1 || column < 1) return true;
    // A channel not in use can only get an RX frequency.
    if (column != ColumnRxFreq && RxCellEmpty(row)) return true;
    if (character && !StartsEdit(column, key->text())) return true;
    if (!RememberEditCell(column, row)) return true;
    OpenCellEditor(column, row);
    QWidget* editor = openEditor_;
    // A typed character starts the entry, replacing the selected old text; a
    // space only opens a list, whose own space would drop it down.
    const bool list = editor != Edit_ChFreq && editor != ComboBox1 && qobject_cast<QComboBox*>(editor) != nullptr;
    if (character && editor != nullptr && !(list && key->text() == QLatin1String(" "))) {
        QKeyEvent again(QEvent::KeyPress, pressed, key->modifiers(), key->text());
        forwardingKey_ = true;
        QCoreApplication::sendEvent(editor, &again);
        forwardingKey_ = false;
    }
    return true;
}

bool ChannelGrid::StartsEdit(int column, const QString& typed) const {
    const char16_t c = typed.at(0).unicode();
    if (column == ColumnRxFreq || column == ColumnTxFreq) return IsFreqCharacter(c);
    if (column == ColumnRxTone || column == ColumnTxTone) return IsToneCharacter(c) || c == u' ';
    return true;
}

void ChannelGrid::MoveByTab(bool forward) {
    if (!ExitOpenEditor()) return;  // a refused text keeps its editor
    ClearRowSelection();
    const int rows = StringGrid1->rowCount();
    const int columns = StringGrid1->columnCount();
    int row = std::max(StringGrid1->currentRow(), 1);
    int column = std::max(StringGrid1->currentColumn(), 1);
    // Row by row over the cells, the number column and the header row left out.
    do {
        column += forward ? 1 : -1;
        if (column >= columns) {
            column = 1;
            ++row;
        } else if (column < 1) {
            column = columns - 1;
            --row;
        }
    } while (row >= 1 && row < rows && StringGrid1->isColumnHidden(column));
    if (row < 1 || row >= rows) {
        table_->LeaveTable(forward);
        return;
    }
    StringGrid1->setCurrentCell(row, column);
}

void ChannelGrid::HideHints() {
    sTiShi_0->hide();
    QToolTip::hideText();
    hintColumn_ = hintRow_ = -1;
}

void ChannelGrid::PlaceHint(int column) {
    // Below the grid, under the column it speaks of: over no cell. Above the
    // grid where the page has no room below it.
    const QRect grid = StringGrid1->geometry();
    const int cellLeft = StringGrid1->viewport()->mapTo(this, QPoint(StringGrid1->columnViewportPosition(column), 0)).x();
    QPoint at(std::max(cellLeft, kHintLeft), grid.bottom() + 1 + kHintGap);
    if (at.y() + sTiShi_0->height() > height()) at.setY(std::max(0, grid.top() - kHintGap - sTiShi_0->height()));
    at.setX(std::clamp(at.x(), 0, std::max(0, width() - sTiShi_0->width())));
    sTiShi_0->move(at);
}

void ChannelGrid::StringGrid1MouseMove(QMouseEvent* mouse) {
    const QModelIndex cell = StringGrid1->indexAt(mouse->position().toPoint());
    if (!cell.isValid() || (cell.column() == hintColumn_ && cell.row() == hintRow_)) return;
    QToolTip::hideText();
    hintColumn_ = cell.column();
    hintRow_ = cell.row();
    const int row = cell.row();
    if (row < 1) return;
    QStringList tips;
    const QString difference = DifferenceTip(row, cell.column());
    if (!difference.isEmpty()) tips << difference;
    if (CheckChannelUsed(Record(), row)) {
        const ChInfor& channel = Record().chInfor[row];
        bool standard = true;
        if (cell.column() == ColumnRxTone) standard = IsStandardTone(channel.rxTone, channel.rxToneType);
        if (cell.column() == ColumnTxTone) standard = IsStandardTone(channel.txTone, channel.txToneType);
        if (!standard) tips << Text(SelectTextTable(), kTextNonstandard);
    }
    if (tips.isEmpty()) return;
    // The hint shows below the grid, under the cell's column, where it covers
    // no other cell; it goes when the mouse leaves the cell.
    QWidget* viewport = StringGrid1->viewport();
    const QRect cellRect = StringGrid1->visualRect(cell);
    const QPoint below(cellRect.left(), viewport->height() + StringGrid1->frameWidth());
    // The tip appears a little right of and below the point it is given.
    const QPoint at = viewport->mapToGlobal(below) + QPoint(-kTipOffset.x(), kHintGap - kTipOffset.y());
    QToolTip::showText(at, tips.join('\n'), viewport, cellRect);
}

// --- the marks of a comparison ------------------------------------------------------

void ChannelGrid::MarkDifferences(const std::vector<DifferenceMark>& marks) {
    ClearDifferenceMarks();
    for (const DifferenceMark& mark : marks)
        if (mark.channel >= 1 && mark.channel <= kChannelCount && mark.column >= ColumnRxFreq &&
            mark.column < kChannelColumnCount) {
            table_->SetDifference(mark.channel, mark.column, mark.otherValue);
            // A reader cannot see the colour: the cell's description says what the mouse's hint says.
            StringGrid1->item(mark.channel, mark.column)
                ->setData(Qt::AccessibleDescriptionRole, DifferenceTip(mark.channel, mark.column));
        }
    table_->viewport()->update();
}

void ChannelGrid::ClearDifferenceMarks() {
    for (int row = 1; row <= kChannelCount; ++row)
        for (int column = ColumnRxFreq; column < kChannelColumnCount; ++column) {
            table_->SetDifference(row, column, {});
            StringGrid1->item(row, column)->setData(Qt::AccessibleDescriptionRole, QVariant());
        }
    table_->viewport()->update();
}

QString ChannelGrid::DifferenceTip(int channel, int column) const {
    const QString value = table_->Difference(channel, column);
    if (value.isEmpty()) return {};
    return QString::fromStdString(
        FormatText(GetText(SelectTextTable(TextFamily::Program), own_text::GridDifferenceTip), {value.toStdString()}));
}

void ChannelGrid::StringGrid1Click() { HideHints(); }

// --- whole rows ------------------------------------------------------------------

bool ChannelGrid::NumberCellPressed(QMouseEvent* mouse) {
    const QPoint pos = mouse->position().toPoint();
    const QModelIndex cell = StringGrid1->indexAt(pos);
    // A press on a row's line sizes the row; the header row chooses nothing.
    if (mouse->button() != Qt::LeftButton || !cell.isValid() || cell.column() != 0 || cell.row() < 1 ||
        table_->RowLineAt(pos) >= 0)
        return false;
    if (!ExitOpenEditor()) return true;  // a refused text stays in its editor
    const int row = cell.row();
    if (mouse->modifiers() & Qt::ShiftModifier) {
        if (anchorRow_ < 1) anchorRow_ = StringGrid1->currentRow() >= 1 ? StringGrid1->currentRow() : row;
        cursorRow_ = row;
        for (int r = 1; r <= kChannelCount; ++r)
            table_->SetRowSelected(r, r >= std::min(anchorRow_, row) && r <= std::max(anchorRow_, row));
    } else if (mouse->modifiers() & Qt::ControlModifier) {
        table_->SetRowSelected(row, !table_->RowSelected(row));
        anchorRow_ = cursorRow_ = row;
    } else {
        for (int r = 1; r <= kChannelCount; ++r) table_->SetRowSelected(r, r == row);
        anchorRow_ = cursorRow_ = row;
    }
    StringGrid1->setCurrentCell(row, std::max(StringGrid1->currentColumn(), 1));
    StringGrid1->setFocus(Qt::MouseFocusReason);
    return true;
}

void ChannelGrid::ExtendRowSelection(int step) {
    if (!ExitOpenEditor()) return;
    if (anchorRow_ < 1 || !table_->RowSelected(cursorRow_)) {
        anchorRow_ = cursorRow_ = std::clamp(StringGrid1->currentRow(), 1, kChannelCount);
    }
    cursorRow_ = std::clamp(cursorRow_ + step, 1, kChannelCount);
    for (int r = 1; r <= kChannelCount; ++r)
        table_->SetRowSelected(r, r >= std::min(anchorRow_, cursorRow_) && r <= std::max(anchorRow_, cursorRow_));
    StringGrid1->setCurrentCell(cursorRow_, std::max(StringGrid1->currentColumn(), 1));
}

void ChannelGrid::ClearRowSelection() {
    for (int r = 1; r <= kChannelCount; ++r)
        if (table_->RowSelected(r)) table_->SetRowSelected(r, false);
    anchorRow_ = cursorRow_ = 0;
}

std::vector<int> ChannelGrid::SelectedChannels() const {
    std::vector<int> channels;
    for (int r = 1; r <= kChannelCount; ++r)
        if (table_->RowSelected(r)) channels.push_back(r);
    if (channels.empty() && StringGrid1->currentRow() >= 1) channels.push_back(StringGrid1->currentRow());
    return channels;
}

void ChannelGrid::SelectChannels(const std::vector<int>& channels) {
    ClearRowSelection();
    for (int n : channels)
        if (n >= 1 && n <= kChannelCount) table_->SetRowSelected(n, true);
    if (!channels.empty()) {
        anchorRow_ = channels.front();
        cursorRow_ = channels.back();
        StringGrid1->setCurrentCell(cursorRow_, std::max(StringGrid1->currentColumn(), 1));
    }
}

bool ChannelGrid::eventFilter(QObject* watched, QEvent* event) {
    // Any key puts the hints away; a key passed on from an editor was already seen.
    if (event->type() == QEvent::KeyPress && !forwardingKey_) HideHints();
    if (watched == StringGrid1) {
        if (event->type() == QEvent::KeyPress) return StringGrid1KeyPress(static_cast<QKeyEvent*>(event));
        // The focus that a press brings comes before the press itself.
        if (event->type() == QEvent::FocusIn)
            focusByPress_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        return false;
    }
    if (watched == StringGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress && NumberCellPressed(static_cast<QMouseEvent*>(event))) return true;
        if (event->type() == QEvent::MouseButtonPress) {
            // A press on the current cell of the grid that had the focus before it is a second click.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex cell = StringGrid1->indexAt(mouse->position().toPoint());
            pressOnCurrent_ = mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier &&
                              cell.isValid() && cell == StringGrid1->currentIndex() && openEditor_ == nullptr &&
                              StringGrid1->hasFocus() && !focusByPress_ &&
                              table_->RowLineAt(mouse->position().toPoint()) < 0;
            focusByPress_ = false;
        }
        if (event->type() == QEvent::MouseMove) StringGrid1MouseMove(static_cast<QMouseEvent*>(event));
        // The only hint over the grid is the one for non-standard tones, shown on mouse moves.
        return event->type() == QEvent::ToolTip;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == openEditor_ && EndsEdit(event)) ExitOpenEditor();
        return false;
    }
    // The double click whose first press opened the editor is not the editor's
    // (it would select a word of the frequency).
    if (event->type() == QEvent::MouseButtonDblClick && watched == openEditor_ && swallowDoubleClick_) {
        swallowDoubleClick_ = false;
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) swallowDoubleClick_ = false;
    if (event->type() != QEvent::KeyPress || watched != openEditor_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // Tab ends the edit like Enter, then moves to the next cell as Tab does in
        // the grid; left to itself it would carry the focus out to the tool bar.
        // A refused text keeps the editor and the focus where they are.
        if (!ExitOpenEditor()) return true;
        StringGrid1->setFocus(Qt::TabFocusReason);
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        forwardingKey_ = true;
        QCoreApplication::sendEvent(StringGrid1, &again);
        forwardingKey_ = false;
        return true;
    }
    // Escape closes any editor unstored: the cell shows the record's value again.
    if (key->key() == Qt::Key_Escape) {
        CancelEdit();
        return true;
    }
    if (watched == Edit_ChFreq) return Edit_ChFreqKeyPress(key);
    if (watched == Edit_ChName) return Edit_ChNameKeyPress(key);
    if (watched == ComboBox1) return ComboBox1KeyPress(key);
    return DropDownListKeyPress(static_cast<QComboBox*>(watched), key);
}

// --- editor events ------------------------------------------------------------------------

bool ChannelGrid::CommitEdit() { return ExitOpenEditor(); }

bool ChannelGrid::ExitOpenEditor() {
    QWidget* editor = openEditor_;
    openEditor_ = nullptr;
    if (editor == Edit_ChFreq) return Edit_ChFreqExit();
    if (editor == Edit_ChName) return Edit_ChNameExit();
    if (editor == ComboBox1) return ComboBox1Exit();
    if (editor == cbChInfor_Pow) cbChInfor_PowExit();
    else if (editor == cbChInfor_Bandwidth) cbChInfor_BandwidthExit();
    else if (editor == cbChInfor_BusyFit) cbChInfor_BusyFitExit();
    else if (editor == cbChInfor_SCN) cbChInfor_SCNExit();
    else if (editor == cbChInfor_JiaMi) cbChInfor_JiaMiExit();
    else if (editor == cbChInfor_Comp) cbChInfor_CompExit();
    else if (editor == cbChInfor_Scr) cbChInfor_ScrExit();
    return true;
}

void ChannelGrid::CloseEditor(QWidget* editor) {
    editRefused_ = false;
    sRefusal->hide();
    StringGridUpdataRow(editRow_);
    emit Edited();
    // The grid takes the focus back unless the user or a command has put it elsewhere.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == editor || editor->isAncestorOf(focus)) StringGrid1->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

void ChannelGrid::RefuseEdit(QWidget* editor, const QString& reason) {
    openEditor_ = editor;
    editRefused_ = true;
    sRefusal->setText(reason);
    sRefusal->adjustSize();
    PlaceRefusal(editor);
    sRefusal->show();
    sRefusal->raise();
    // The editor keeps the focus, or takes it back once the click or command
    // that took it away is over; the grid's current cell goes back to it too.
    QTimer::singleShot(0, this, [this, editor] {
        if (openEditor_ != editor || !editor->isVisible()) return;
        if (StringGrid1->currentRow() != editRow_ || StringGrid1->currentColumn() != editColumn_)
            StringGrid1->setCurrentCell(editRow_, editColumn_);
        if (!editor->hasFocus()) editor->setFocus(Qt::OtherFocusReason);
    });
}

void ChannelGrid::PlaceRefusal(QWidget* editor) {
    // Just below the editor, over the cells under it only while the editor is
    // open; above it where the page ends below, and never past its right edge.
    const QRect cell = editor->geometry();
    QPoint at(cell.left(), cell.bottom() + 1);
    if (at.y() + sRefusal->height() > height()) at.setY(cell.top() - sRefusal->height());
    at.setX(std::clamp(at.x(), 0, std::max(0, width() - sRefusal->width())));
    sRefusal->move(at);
}

void ChannelGrid::CancelEdit() {
    QWidget* editor = openEditor_;
    if (editor == nullptr) return;
    openEditor_ = nullptr;
    editRefused_ = false;
    sRefusal->hide();
    StringGridUpdataRow(editRow_);
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == editor || editor->isAncestorOf(focus)) StringGrid1->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

bool ChannelGrid::Edit_ChFreqKeyPress(QKeyEvent* key) {
    if (IsEnter(key)) {
        ExitOpenEditor();
        return true;
    }
    return !IsCommandKey(key) && DiscardFreqKey(key->text());
}

void ChannelGrid::Edit_ChFreqChange() {
    sRefusal->hide();  // the reason was for the text before this change
    if (correctingText_) return;
    const QString text = Edit_ChFreq->text();
    const QString corrected = CorrectFreqText(text);
    if (corrected == text) return;
    correctingText_ = true;
    Edit_ChFreq->setText(corrected);
    Edit_ChFreq->setCursorPosition(static_cast<int>(corrected.size()));
    correctingText_ = false;
}

bool ChannelGrid::Edit_ChFreqExit() {
    const int row = editRow_;
    ConfigState& state = workspace_.config;
    const std::string text = Edit_ChFreq->text().toStdString();
    const TypedCell typed = CheckTypedFrequency(text, editColumn_, state.curBandMin, state.curBandMax);
    if (!typed.readable) {
        // A text that does not read as a number stores nothing: the cell shows the old value again.
        CloseEditor(Edit_ChFreq);
        ShowConversionError(this, text);
        return true;
    }
    // A frequency outside the band or off the channel grid is refused as typed,
    // never moved to a band edge or a channel step.
    if (!typed.ok) {
        RefuseEdit(Edit_ChFreq, QString::fromStdString(TypedCellReason(typed)));
        return false;
    }
    ChInfor& channel = state.record.chInfor[row];
    if (editColumn_ == ColumnRxFreq) {
        if (text.empty()) {
            StringGridCleanRow(row);  // an empty RX frequency deletes the channel
        } else {
            channel.rxFreq = typed.hz;
            if (!CheckChannelUsed(state.record, row)) {
                SetChannelUsed(state.record, row, true);
                StringGridAutoFullRow(state.record, row);
            }
        }
    } else {
        channel.txFreq = typed.hz;
    }
    CloseEditor(Edit_ChFreq);
    return true;
}

bool ChannelGrid::Edit_ChNameKeyPress(QKeyEvent* key) {
    if (!IsEnter(key)) return false;
    ExitOpenEditor();
    return true;
}

bool ChannelGrid::Edit_ChNameExit() {
    // A name left as it was shown keeps the file's bytes, even those the cell
    // shows as '?' (a name another program wrote that is no GBK).
    const QString text = Edit_ChName->text();
    if (text == nameShown_) {
        CloseEditor(Edit_ChName);
        return true;
    }
    // A name the file cannot keep is refused as typed, never cut or changed to fit.
    const TypedCell typed = CheckTypedName(text.toStdString());
    if (!typed.ok) {
        RefuseEdit(Edit_ChName, QString::fromStdString(TypedCellReason(typed)));
        return false;
    }
    ChInfor& channel = Record().chInfor[editRow_];
    std::memset(channel.name, 0, sizeof channel.name);
    std::memcpy(channel.name, typed.nameGbk.data(), typed.nameGbk.size());
    CloseEditor(Edit_ChName);
    return true;
}

bool ChannelGrid::ComboBox1KeyPress(QKeyEvent* key) {
    if (IsEnter(key)) {
        ExitOpenEditor();
        return true;
    }
    const QString typed = key->text();
    if (typed.size() != 1 || IsCommandKey(key)) return false;
    const char16_t c = typed.at(0).unicode();
    if (c < 32 || c > 126) return false;
    if (IsFreqCharacter(c) || c == u'D' || c == u'N' || c == u'I') return false;
    if (IsToneCharacter(c)) ComboBox1->lineEdit()->insert(typed.toUpper());
    return true;
}

void ChannelGrid::ComboBox1Change() {
    sRefusal->hide();  // the reason was for the text before this change
    if (correctingText_) return;
    QString text = ComboBox1->currentText();
    if (text.size() <= kToneTextMaxLength) return;
    text.truncate(kToneTextMaxLength);
    correctingText_ = true;
    ComboBox1->setEditText(text);
    ComboBox1->lineEdit()->setCursorPosition(static_cast<int>(text.size()));
    correctingText_ = false;
}

bool ChannelGrid::ComboBox1Exit() {
    // A text that is no tone the channel can take is refused as typed; neither
    // tone changes.
    const TypedCell typed = CheckTypedTone(ComboBox1->currentText().toStdString());
    if (!typed.ok) {
        RefuseEdit(ComboBox1, QString::fromStdString(TypedCellReason(typed)));
        return false;
    }
    ChInfor& channel = Record().chInfor[editRow_];
    const bool hadDecodeTone = channel.rxToneType != ToneOff;
    const std::uint8_t type = typed.toneType;
    const std::uint16_t value = typed.toneValue;
    if (editColumn_ == ColumnRxTone) {
        channel.rxToneType = type;
        channel.rxTone = value;
        channel.txToneType = type;  // the decode tone is also the encode tone
        channel.txTone = value;
    } else {
        channel.txToneType = type;
        channel.txTone = value;
    }

    // Without either tone there is nothing to encrypt.
    if (channel.rxToneType == ToneOff) {
        channel.chFlags2 = static_cast<std::uint8_t>(channel.chFlags2 & ~kFlags2DcsEncrypt);
        channel.rxToneCheck = 0;
    } else {
        channel.rxToneCheck = ToneCheckWord(channel.rxToneType, channel.rxTone);
    }
    if (channel.txToneType == ToneOff) {
        channel.chFlags2 = static_cast<std::uint8_t>(channel.chFlags2 & ~kFlags2DcsEncrypt);
        channel.txToneCheck = 0;
    } else {
        channel.txToneCheck = ToneCheckWord(channel.txToneType, channel.txTone);
    }

    // The channel's squelch mode follows the decode tone.
    const bool hasDecodeTone = channel.rxToneType != ToneOff;
    int mode = channel.chFlags1 & kFlags1SquelchModeMask;
    if (hasDecodeTone && !hadDecodeTone && mode == 0) mode = 2;
    if (!hasDecodeTone && hadDecodeTone) mode = (channel.chFlags2 & kFlags2Dtmf) && (mode == 3 || mode == 4) ? 1 : 0;
    channel.chFlags1 = static_cast<std::uint8_t>((channel.chFlags1 & ~kFlags1SquelchModeMask) | mode);

    CloseEditor(ComboBox1);
    ShowToneWarning(type, value);
    return true;
}

void ChannelGrid::ShowToneWarning(std::uint8_t toneType, std::uint16_t toneValue) {
    if (IsStandardTone(toneValue, toneType)) {
        sTiShi_0->hide();
        return;
    }
    sTiShi_0->setText(Text(SelectTextTable(), kTextNonstandard));
    sTiShi_0->adjustSize();
    PlaceHint(editColumn_);
    sTiShi_0->show();
    sTiShi_0->raise();
}

bool ChannelGrid::DropDownListKeyPress(QComboBox*, QKeyEvent* key) {
    if (!IsEnter(key)) return false;
    ExitOpenEditor();
    return true;
}

void ChannelGrid::cbChInfor_PowExit() {
    StoreFlagEntry(Record().chInfor[editRow_].chFlags2, kFlags2HighPower, cbChInfor_Pow->currentIndex());
    CloseEditor(cbChInfor_Pow);
}

void ChannelGrid::cbChInfor_BandwidthExit() {
    StoreFlagEntry(Record().chInfor[editRow_].chFlags2, kFlags2Wide, cbChInfor_Bandwidth->currentIndex());
    CloseEditor(cbChInfor_Bandwidth);
}

void ChannelGrid::cbChInfor_BusyFitExit() {
    ChInfor& channel = Record().chInfor[editRow_];
    const int entry = cbChInfor_BusyFit->currentIndex();
    if (entry == 0 || entry == 1) {
        const std::uint8_t field = entry == 1 ? kFlags1BusyInhibitCarrier : 0;
        channel.chFlags1 = static_cast<std::uint8_t>((channel.chFlags1 & ~kFlags1BusyInhibitMask) | field);
    }
    CloseEditor(cbChInfor_BusyFit);
}

void ChannelGrid::cbChInfor_SCNExit() {
    StoreFlagEntry(Record().chInfor[editRow_].chFlags2, kFlags2ScanAdd, cbChInfor_SCN->currentIndex());
    CloseEditor(cbChInfor_SCN);
}

void ChannelGrid::cbChInfor_JiaMiExit() {
    StoreFlagEntry(Record().chInfor[editRow_].chFlags2, kFlags2DcsEncrypt, cbChInfor_JiaMi->currentIndex());
    CloseEditor(cbChInfor_JiaMi);
}

void ChannelGrid::cbChInfor_CompExit() {
    StoreFlagEntry(Record().chInfor[editRow_].chFlags2, kFlags2Compander, cbChInfor_Comp->currentIndex());
    CloseEditor(cbChInfor_Comp);
}

void ChannelGrid::cbChInfor_ScrExit() {
    ChInfor& channel = Record().chInfor[editRow_];
    const int entry = cbChInfor_Scr->currentIndex();
    // The high four bits are not the scrambler's and stay.
    if (entry >= 0 && entry < kScramblerEntries)
        channel.scrambler = static_cast<std::uint8_t>((channel.scrambler & ~kScramblerMask) | entry);
    CloseEditor(cbChInfor_Scr);
}

}  // namespace z62
