// The printed page of a configuration: what the channel grid and the options
// page show, with the file, the band and the date above, on one page of paper,
// in a print preview or in a PDF file.
#pragma once

#include <QDateTime>
#include <QString>

#include "config/config_state.h"

class QPrinter;
class QPrintPreviewDialog;

namespace z62 {

// The page a configuration prints as: the program's title, the file's name (or "(not saved)"),
// the band, the date, the channel table as the grid shows it and the options as the options page
// shows them, in the current language. HTML for a QTextDocument.
QString PrintSheetHtml(const ConfigState& state, const QString& fileName, const QDateTime& when);

// Prints that page onto `printer` (paper, preview or PDF), on one page: a page that would not fit
// the printer's paper is drawn smaller.
void PrintSheet(QPrinter& printer, const ConfigState& state, const QString& fileName, const QDateTime& when);

// Writes the page as a PDF file (A4); false (with the reason in `error`, in the current language
// where the reason is the program's own) when the file cannot be written. The file is replaced
// only once the whole PDF is on the disk, so a failure never leaves a part of one nor destroys
// an old copy.
bool ExportSheetPdf(const QString& file, const ConfigState& state, const QString& fileName, const QDateTime& when,
                    QString* error);

// Names the fields of the print preview's tool bar that show no label (the
// page number and the zoom), in the current language, for a screen reader.
void NamePreviewFields(QPrintPreviewDialog& preview);

}  // namespace z62
