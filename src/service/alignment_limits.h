// What an alignment must be for the radio to take it, checked before an
// alignment write opens the port: every value within what the alignment
// dialog accepts. The table below is the one place these ranges are declared;
// the dialog's editors take theirs from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "service/alignment_record.h"

namespace z62 {

enum class AlignmentRangeKind {
    Number,          // min..max
    PointFrequency,  // 0 (a point not used) or min..max MHz
    Frequency,       // Hz within what the radio can hold, on the 5 kHz or 6.25 kHz channel grid
};

// One field of the record, or `count` like fields `stride` bytes apart.
struct AlignmentLimit {
    const char* caption;   // as the dialog shows it (its captions are Chinese in every language);
                           // a field without an editor is named as in the record
    std::size_t offset;    // of the first value in the record
    int width;             // bytes: 1, 2 or 4, little-endian
    bool isSigned;         // a two's complement byte
    int count;
    std::size_t stride;
    AlignmentRangeKind kind;
    long min;
    long max;
};

// The table. Not in it, because any value is accepted:
// - chipStatus: the radio's last status reply, only shown;
// - rows 13..19 of both squelch-offset arrays and chipVolume[0]: no editor,
//   they travel in the file only;
// - the RSSI reference of each point: never sent to the radio, and the defaults
//   themselves store 0 there;
// - the one-byte fields whose editor takes every byte (0..255) and that have
//   no visible editor: middle power and tune of each point, the DTMF and 1750 Hz
//   amplitudes, xtalOffset, battWait[1..2], battTx[1..2], battHigh, battTable,
//   battPowerOn, moduTh, pkdetTh, pkdetThNar, chipVolume[1..9].
std::span<const AlignmentLimit> AlignmentLimits();

// The entry that holds the value at `offset` of the record, or nullptr.
const AlignmentLimit* FindAlignmentLimit(std::size_t offset);

// Whether `value` is one the entry accepts.
bool AlignmentValueAccepted(const AlignmentLimit& limit, long value);

struct AlignmentProblem {
    std::string caption;    // the entry's caption, with the point or row number for a repeated field
    std::size_t offset = 0; // of the value in the record and the file
    std::string value;      // as the dialog shows it
    int reasonText = 0;     // own_text index of the reason
    std::string accepted;   // the accepted range, for a reason with %1
};

// Every value of the record the dialog would not accept, in the table's order.
std::vector<AlignmentProblem> CheckAlignmentForRadio(const AlignmentRecord& record);

// "宽带频偏 300 (byte 35 of the file): outside 0 - 255" in the current language.
std::string DescribeAlignmentProblem(const AlignmentProblem& problem);

// A heading saying that nothing was written, then one line per problem.
std::string DescribeAlignmentProblems(const std::vector<AlignmentProblem>& problems);

}  // namespace z62
