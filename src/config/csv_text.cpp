// Reading CSV text.
#include "config/csv_text.h"

#include <algorithm>

namespace z62 {

// Trims only spaces and tabs, so a CR or LF at either end stays in the result. The result is a
// view into the same storage as the argument.
std::string_view TrimBlanks(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A record with no cells also counts as blank, because all_of over an empty range is true.
bool IsBlank(const CsvRecord& record) {
    return std::all_of(record.cells.begin(), record.cells.end(), [](const std::string& c) { return TrimBlanks(c).empty(); });
}

// Appends to `records` without clearing it. Each record's line is the line it starts on, which is
// earlier than the line it ends on when a quoted cell spans line ends.
bool SplitCsvRecords(std::string_view text, std::vector<CsvRecord>& records, int& unclosedQuoteLine, char separator) {
    int line = 1;
    CsvRecord current{line, {}};
    std::string cell;
    bool cellStarted = false;
    bool inQuotes = false;
    int quoteLine = 0;
    const auto endCell = [&] {
        current.cells.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool lineEnd = c == '\r' || c == '\n';
        // CRLF is consumed as one line end, so it counts as one line, and inside quotes it becomes
        // a single '\n'.
        const std::size_t lineEndLength = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        if (inQuotes) {
            // Inside quotes a doubled quote is one literal quote: the text "b""c" yields the cell
            // b"c.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                i += 2;
            } else if (c == '"') {
                inQuotes = false;
                ++i;
            } else if (lineEnd) {
                cell += '\n';
                ++line;
                i += lineEndLength;
            } else {
                cell += c;
                ++i;
            }
            continue;
        }
        // A quote opens quoting only as the first character of a cell. After other text it is kept
        // as an ordinary character, and text after a closing quote is appended to the same cell.
        if (c == '"' && !cellStarted) {
            inQuotes = true;
            cellStarted = true;
            quoteLine = line;
        } else if (c == separator) {
            endCell();
        } else if (lineEnd) {
            // An empty line still gives a record, holding one empty cell.
            endCell();
            records.push_back(std::move(current));
            ++line;
            current = CsvRecord{line, {}};
            i += lineEndLength;
            continue;
        } else {
            cell += c;
            cellStarted = true;
        }
        ++i;
    }
    if (inQuotes) {
        unclosedQuoteLine = quoteLine;
        return false;
    }
    // Text that ends in a line end leaves `current` empty here, so no extra record is added. The
    // text a, with no line end ends with a second, empty cell.
    if (cellStarted || !current.cells.empty()) {  // a last line without a line end
        endCell();
        records.push_back(std::move(current));
    }
    return true;
}

CsvColumns::CsvColumns(const CsvRecord& header) {
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        const std::string name(TrimBlanks(header.cells[i]));
        // Empty header names are never indexed. A repeated name keeps its first column and is
        // added to duplicates_ once for each repeat.
        if (!name.empty() && !index_.emplace(name, i).second) duplicates_.push_back(name);
    }
}

std::string_view CsvColumns::RawCell(const CsvRecord& record, std::string_view name) const {
    const auto it = index_.find(name);
    // The view points into `record`, so it must not outlive it.
    if (it == index_.end() || it->second >= record.cells.size()) return {};
    return record.cells[it->second];
}

std::string CsvColumns::Cell(const CsvRecord& record, std::string_view name) const {
    return std::string(TrimBlanks(RawCell(record, name)));
}

// A cell that holds the separator, a quote or a line end is quoted, and so is
// one with blanks around it, which the reader would otherwise trim.
std::string QuoteCell(std::string_view cell, char separator) {
    // The cell " x" becomes "\" x\"", and a"b becomes "a""b" with its inner quote doubled.
    const char special[] = {separator, '"', '\r', '\n'};
    if (cell.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos &&
        TrimBlanks(cell).size() == cell.size())
        return std::string(cell);
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace z62
