// The comparison window.
#include "ui/compare_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "config/texts.h"

namespace z62 {
namespace {

// Looks the text up in the program's own text family, whereas the hidden-value text further down
// comes from the table chosen by SelectTextTable() without an argument.
QString OwnText(int index) { return QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), index)); }

// Fills the text's placeholder with the single `argument`; the title, the difference count and
// both dates go through here.
QString OwnText(int index, const std::string& argument) {
    return QString::fromStdString(FormatText(GetText(SelectTextTable(TextFamily::Program), index), {argument}));
}

// A cell of the tab-separated text: a tab or a line break inside a value would
// start a new cell or row where a spreadsheet pastes it.
QString TsvCell(QString text) {
    // Each break becomes one space, so "a\tb\r\nc" turns into "a b  c", with two spaces where the
    // CRLF pair stood.
    text.replace('\t', ' ');
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

}  // namespace

// The comparison is read only while the widgets are built; the window keeps no reference to it,
// and Copy later reads the table back instead.
TCompareWindow::TCompareWindow(const ConfigComparison& comparison, const QString& fileName, QWidget* owner)
    : QDialog(owner) {
    setObjectName("TCompareWindow");
    // The window deletes itself when closed, so an owner that shows it must not use the pointer
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the last part of the path goes into the title: "/data/radio.cfg" gives "radio.cfg".
    setWindowTitle(OwnText(own_text::CompareWindowTitle, QFileInfo(fileName).fileName().toStdString()));

    sSummary = new QLabel(this);
    sSummary->setObjectName("sSummary");
    sSummary->setText(comparison.Same()
                          ? OwnText(own_text::CompareSame)
                          : OwnText(own_text::CompareCount, std::to_string(comparison.differences.size())));

    // A date line is added only when the comparison has that date; with neither, the label is
    // hidden rather than left as a blank line.
    QStringList dates;
    if (!comparison.fromDate.empty()) dates << OwnText(own_text::CompareWindowDate, comparison.fromDate);
    if (!comparison.toDate.empty()) dates << OwnText(own_text::CompareFileDate, comparison.toDate);
    sDates = new QLabel(dates.join('\n'), this);
    sDates->setObjectName("sDates");
    sDates->setVisible(!dates.isEmpty());

    // Used only for the hidden-value text below.
    const TextTable texts = SelectTextTable();
    // Four fixed columns in the order of the header labels and of the `cells` array below; one row
    // per difference.
    DifferenceTable = new QTableWidget(static_cast<int>(comparison.differences.size()), 4, this);
    DifferenceTable->setObjectName("DifferenceTable");
    DifferenceTable->setAccessibleName(windowTitle());  // for a screen reader: the differences from the file
    DifferenceTable->setHorizontalHeaderLabels({OwnText(own_text::CompareItemColumn), OwnText(own_text::CompareFieldColumn),
                                                OwnText(own_text::CompareWindowColumn), OwnText(own_text::CompareFileColumn)});
    DifferenceTable->verticalHeader()->hide();
    DifferenceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DifferenceTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    DifferenceTable->setWordWrap(false);
    // The range loop has no index, so the row is counted by hand.
    int row = 0;
    for (const ConfigDifference& difference : comparison.differences) {
        // A password is never shown: the file's side says only that it changes.
        const std::string from = difference.hidden ? std::string() : difference.from;
        // With `hidden`, the window side stays empty and the file side shows only the hidden-value
        // text.
        const std::string to = difference.hidden ? HiddenValueText(texts) : difference.to;
        const std::string cells[] = {difference.item, difference.field, from, to};
        for (int column = 0; column < 4; ++column) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(cells[column]));
            cell->setToolTip(cell->text());  // a long whole-channel line reads in full
            DifferenceTable->setItem(row, column, cell);
        }
        ++row;
    }
    // The item and the field as wide as they need; the two values share the rest,
    // a long whole-channel line cut short (its hint reads in full).
    QHeaderView* header = DifferenceTable->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    DifferenceTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With no differences, the table is hidden and Copy disabled, leaving only the summary line.
    DifferenceTable->setVisible(!comparison.Same());

    CopyBtn = new QPushButton(OwnText(own_text::CopyButton), this);
    CopyBtn->setObjectName("CopyBtn");
    CopyBtn->setEnabled(!comparison.Same());
    CloseBtn = new QPushButton(OwnText(own_text::CloseButton), this);
    CloseBtn->setObjectName("CloseBtn");
    // Enter closes the window.
    CloseBtn->setDefault(true);
    connect(CopyBtn, &QPushButton::clicked, this, &TCompareWindow::CopyBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CopyBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sSummary);
    layout->addWidget(sDates);
    layout->addWidget(DifferenceTable, 1);
    layout->addLayout(buttons);
    // A window with only the summary line opens smaller than one with the table.
    resize(comparison.Same() ? QSize(420, 120) : QSize(760, 420));
}

// Reads the table as shown, hidden-value text included; it relies on every header item and cell
// existing, which the constructor sets up.
QString TCompareWindow::TabSeparatedText() const {
    QStringList lines;
    QStringList header;
    for (int column = 0; column < DifferenceTable->columnCount(); ++column)
        header << TsvCell(DifferenceTable->horizontalHeaderItem(column)->text());
    lines << header.join('\t');
    for (int row = 0; row < DifferenceTable->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < DifferenceTable->columnCount(); ++column)
            cells << TsvCell(DifferenceTable->item(row, column)->text());
        lines << cells.join('\t');
    }
    // Every line ends in '\n': two differences give three lines, the header row first.
    return lines.join('\n') + '\n';
}

// Only plain text goes to the clipboard.
void TCompareWindow::CopyBtnClick() { QApplication::clipboard()->setText(TabSeparatedText()); }

}  // namespace z62
