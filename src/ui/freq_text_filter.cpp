// The frequency edits' filters.
#include "ui/freq_text_filter.h"

namespace z62 {

bool DiscardFreqKey(const QString& typed) {
    if (typed.size() != 1) return false;
    const char16_t c = typed.at(0).unicode();
    if (c < 32 || c > 126) return false;
    return !((c >= u'0' && c <= u'9') || c == u'.');
}

QString CorrectFreqText(QString text) {
    // Each correction is one step; a pasted text may need several.
    for (;;) {
        if (text.size() > kFreqTextMaxLength)
            text.chop(1);
        else if (text == QLatin1String("."))
            text.clear();
        else if (text.count(QLatin1Char('.')) > 1)
            text.remove(text.lastIndexOf(QLatin1Char('.')), 1);
        else
            return text;
    }
}

}  // namespace z62
