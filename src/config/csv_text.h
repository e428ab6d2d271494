// CSV text as spreadsheets write it: records of cells, quoted cells with
// doubled quotes, separators and line ends inside them, and columns found by
// name. The separator is a comma in files and a tab in what spreadsheets put on
// the clipboard.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace z62 {

// The text without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text);

struct CsvRecord {
    int line = 0;  // the file line the record starts on
    std::vector<std::string> cells;
};

// A record whose cells are all empty or blank.
bool IsBlank(const CsvRecord& record);

// Splits the text into records of cells parted by `separator`: CRLF, LF or CR
// line ends. Returns false, with the line the quote opened on, when a quote is
// not closed.
bool SplitCsvRecords(std::string_view text, std::vector<CsvRecord>& records, int& unclosedQuoteLine,
                     char separator = ',');

// The columns of the header line, found by name.
class CsvColumns {
public:
    explicit CsvColumns(const CsvRecord& header);
    bool Has(std::string_view name) const { return index_.find(name) != index_.end(); }
    const std::vector<std::string>& Duplicates() const { return duplicates_; }
    // The cell of the column as written; empty when the column or the cell
    // is missing (a short row counts as padded with empty cells).
    std::string_view RawCell(const CsvRecord& record, std::string_view name) const;
    // The same without the blanks around it, for every cell that holds a value.
    std::string Cell(const CsvRecord& record, std::string_view name) const;

private:
    std::map<std::string, std::size_t, std::less<>> index_;
    std::vector<std::string> duplicates_;
};

// A cell as written between separators: quoted when it holds the separator, a
// quote or a line end, or blanks around it that the reader would trim.
std::string QuoteCell(std::string_view cell, char separator);

}  // namespace z62
