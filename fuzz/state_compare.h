// Byte-for-byte comparison of the records a fuzz target hands to the code
// under test, so that "left as it was" is checked exactly.
#pragma once

#include <cstring>

#include "config/config_state.h"
#include "service/alignment_record.h"

namespace z62::fuzz {

inline bool SameLastProgramDate(const LastProgramDate& a, const LastProgramDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

// Everything of the state except the record and the current band.
inline bool SameSettingsBesideRecord(const ConfigState& a, const ConfigState& b) {
    return a.defaultBands == b.defaultBands && a.iniBands == b.iniBands && a.bandSelect == b.bandSelect &&
           a.language == b.language && a.comPort == b.comPort && a.autoSearchPort == b.autoSearchPort &&
           a.backupBeforeWrite == b.backupBeforeWrite && a.verifyAfterWrite == b.verifyAfterWrite &&
           a.previewBeforeWrite == b.previewBeforeWrite &&
           SameLastProgramDate(a.lastWrite, b.lastWrite);
}

inline bool SameRecord(const ConfigRecord& a, const ConfigRecord& b) {
    return std::memcmp(RecordBytes(a), RecordBytes(b), kConfigRecordSize) == 0;
}

inline bool SameState(const ConfigState& a, const ConfigState& b) {
    return SameRecord(a.record, b.record) && a.curBandMin == b.curBandMin && a.curBandMax == b.curBandMax &&
           SameSettingsBesideRecord(a, b);
}

inline bool SameAlignment(const AlignmentRecord& a, const AlignmentRecord& b) {
    return std::memcmp(AlignmentBytes(a), AlignmentBytes(b), kAlignmentRecordSize) == 0;
}

}  // namespace z62::fuzz
