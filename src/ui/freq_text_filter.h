// The key and change filters shared by the frequency edits of the channel grid
// and the band limits dialog: digits and one '.', nine characters at most.
#pragma once

#include <QString>

namespace z62 {

inline constexpr int kFreqTextMaxLength = 9;

// True when a typed character must be dropped: printable ASCII other than
// '0'..'9' and '.'. Control characters (Backspace, Enter), DEL and non-ASCII pass.
bool DiscardFreqKey(const QString& typed);

// The text the change filter leaves: cut back to nine characters, a lone '.'
// emptied, and of several '.' only the first kept.
QString CorrectFreqText(QString text);

}  // namespace z62
