// The printed page: HTML built from the grid's and the options page's own
// texts, laid out once at a fixed resolution and drawn onto the paper, scaled
// down when it would not fit one page.
#include "ui/print_sheet.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "config/channel_cells.h"
#include "config/freq_codec.h"
#include "config/option_lists.h"
#include "config/safe_file.h"
#include "config/texts.h"
#include "shared_ui/screen_reader_names.h"

namespace z62 {
namespace {

constexpr int kTextTitle = 0, kTextChannelPage = 25, kTextOptionsPage = 35, kTextOn = 201, kTextOff = 202;
// The options stand in pairs of label and value, this many pairs to a row.
constexpr int kOptionPairsPerRow = 2;
// The HTML's sizes (borders, padding) are pixels at this resolution; the painter scales them to the paper.
constexpr int kLayoutDpi = 96;
constexpr qreal kPdfMarginMm = 12;

QString Escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString Text(const TextTable& texts, int index) { return Escaped(GetText(texts, index)); }

// The band as the channel page's band label shows it.
std::string BandText(const ConfigState& state) {
    return HzToFreqText(state.curBandMin) + "-" + HzToFreqText(state.curBandMax);
}

QString ChannelTable(const ConfigRecord& record, const TextTable& texts) {
    QString html = "<table class='grid' width='100%' border='1' cellspacing='0' cellpadding='2'><thead><tr>";
    for (int column = 0; column < kChannelColumnCount; ++column)
        html += "<th>" + Text(texts, ChannelHeaderText(column)) + "</th>";
    html += "</tr></thead>";
    for (int n = 1; n <= kChannelCount; ++n) {
        if (!CheckChannelUsed(record, n)) continue;
        html += "<tr>";
        for (int column = 0; column < kChannelColumnCount; ++column)
            html += "<td>" + Escaped(ChannelCellText(record, n, column, texts)) + "</td>";
        html += "</tr>";
    }
    return html + "</table>";
}

QString OptionsTable(const ConfigRecord& record, const TextTable& texts) {
    std::vector<std::pair<QString, QString>> options;
    for (const OptionList list : kOptionLists) {
        // A stored value that no entry stands for shows no selection, as on the options page.
        const std::vector<std::string> entries = OptionEntries(list, texts);
        const int selected = OptionSelection(list, record);
        const bool shown = selected >= 0 && selected < static_cast<int>(entries.size());
        options.emplace_back(Text(texts, OptionLabelText(list)),
                             shown ? Escaped(entries[static_cast<std::size_t>(selected)]) : QString());
    }
    for (const OptionCheck check : kOptionChecks)
        options.emplace_back(Text(texts, OptionLabelText(check)),
                             Text(texts, OptionChecked(check, record) ? kTextOn : kTextOff));

    QString html = "<table class='options' width='60%' border='1' cellspacing='0' cellpadding='2'>";
    for (std::size_t first = 0; first < options.size(); first += kOptionPairsPerRow) {
        html += "<tr>";
        for (std::size_t i = first; i < first + kOptionPairsPerRow; ++i) {
            if (i < options.size())
                html += "<th>" + options[i].first + "</th><td>" + options[i].second + "</td>";
            else
                html += "<td></td><td></td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

// Sans-serif faces that hold the Chinese texts; the first one installed is used.
QFont SheetFont() {
    QFont font;
    font.setFamilies({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Sans Serif"});
    font.setPointSizeF(9);
    return font;
}

// Draws `html` onto `device`, whose printable area is `page` (device pixels), all on one page.
bool PaintOnePage(QPaintDevice& device, const QSizeF& page, const QString& html) {
    // The layout runs at a fixed resolution, so the page looks the same on any printer,
    // and a one-pixel border is a visible line, not one dot of a 1200 dpi printer.
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    layoutDevice.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
    layoutDevice.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&layoutDevice);
    document.setDefaultFont(SheetFont());
    document.setDocumentMargin(0);
    document.setHtml(html);

    const qreal toDeviceX = device.logicalDpiX() / qreal(kLayoutDpi);
    const qreal toDeviceY = device.logicalDpiY() / qreal(kLayoutDpi);
    const QSizeF area(page.width() / toDeviceX, page.height() / toDeviceY);
    // The scale that fits the laid-out page into the area, never above 1.
    const auto fitting = [&] {
        const QSizeF size = document.size();
        return std::min({qreal(1), area.width() / size.width(), area.height() / size.height()});
    };
    document.setTextWidth(area.width());
    qreal fit = fitting();
    if (fit < 1) {
        // Drawn smaller, the page may use a wider layout, which is also a shorter one.
        document.setTextWidth(area.width() / fit);
        fit = fitting();
    }

    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.scale(toDeviceX * fit, toDeviceY * fit);
    document.drawContents(&painter);
    return painter.end();
}

}  // namespace

QString PrintSheetHtml(const ConfigState& state, const QString& fileName, const QDateTime& when) {
    const TextTable texts = SelectTextTable();
    const TextTable own = SelectTextTable(TextFamily::Program);
    const std::string file = fileName.isEmpty() ? GetText(own, own_text::NotSavedYet) : fileName.toStdString();
    // The date in digits reads the same in every language.
    const std::string date = QLocale::c().toString(when, "yyyy-MM-dd HH:mm").toStdString();

    QString html =
        "<html><head><style>"
        "h1 { font-size: 14pt; margin-bottom: 4px; }"
        "h2 { font-size: 11pt; margin-top: 12px; margin-bottom: 4px; }"
        "p { margin: 0; }"
        "table { border-collapse: collapse; border-color: #808080; font-size: 8pt; }"
        "th { background-color: #e8e8e8; font-weight: bold; }"
        "table.grid td, table.grid th { text-align: center; }"
        "table.options th { text-align: left; }"
        "</style></head><body>";
    html += "<h1>" + Text(texts, kTextTitle) + "</h1>";
    html += "<p>" + Escaped(FormatText(GetText(own, own_text::PrintFile), {file})) + "</p>";
    html += "<p>" + Escaped(FormatText(GetText(own, own_text::PrintBand), {BandText(state)})) + "</p>";
    html += "<p>" + Escaped(FormatText(GetText(own, own_text::PrintDate), {date})) + "</p>";
    html += "<h2>" + Text(texts, kTextChannelPage) + "</h2>";
    html += ChannelTable(state.record, texts);
    html += "<h2>" + Text(texts, kTextOptionsPage) + "</h2>";
    html += OptionsTable(state.record, texts);
    return html + "</body></html>";
}

void PrintSheet(QPrinter& printer, const ConfigState& state, const QString& fileName, const QDateTime& when) {
    PaintOnePage(printer, printer.pageRect(QPrinter::DevicePixel).size(), PrintSheetHtml(state, fileName, when));
}

bool ExportSheetPdf(const QString& file, const ConfigState& state, const QString& fileName, const QDateTime& when,
                    QString* error) {
    // The PDF is made in memory and saved as the program saves its files: through a
    // temporary file beside the target, which replaces the target only when complete.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                              QPageLayout::Millimeter);
        const QString title = QString::fromStdString(GetText(SelectTextTable(), kTextTitle));
        writer.setTitle(title);
        writer.setCreator(title);
        const QSizeF page = writer.pageLayout().paintRectPixels(writer.resolution()).size();
        if (!PaintOnePage(writer, page, PrintSheetHtml(state, fileName, when))) {
            if (error) *error = QString::fromLocal8Bit(std::strerror(EIO));
            return false;
        }
    }
    const SaveResult saved = SaveFileSafely(std::filesystem::path(QFile::encodeName(file).toStdString()),
                                            std::span(reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                                                      static_cast<std::size_t>(pdf.size())));
    if (!saved) {
        if (error) *error = QString::fromStdString(FileReasonText(saved.error));
        return false;
    }
    return true;
}

void NamePreviewFields(QPrintPreviewDialog& preview) {
    const TextTable own = SelectTextTable(TextFamily::Program);
    const QString page = QString::fromStdString(GetText(own, own_text::PreviewPageName));
    const QString zoom = QString::fromStdString(GetText(own, own_text::PreviewZoomName));
    // The zoom is a list one may type into; the page number is the tool bar's other field.
    for (QComboBox* list : preview.findChildren<QComboBox*>()) {
        if (list->objectName().isEmpty()) list->setObjectName("Zoom");
        NameForScreenReader(list, zoom);
        if (list->lineEdit() != nullptr) list->lineEdit()->setAccessibleName(zoom);
    }
    for (QLineEdit* field : preview.findChildren<QLineEdit*>())
        if (qobject_cast<QComboBox*>(field->parentWidget()) == nullptr) field->setAccessibleName(page);
}

}  // namespace z62
