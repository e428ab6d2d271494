// Open and Save of the alignment file.
#include "service/alignment_file.h"

#include <cstring>

#include "config/texts.h"

namespace z62 {

bool LoadAlignmentFile(const std::filesystem::path& path, AlignmentRecord& record, std::string* why) {
    // The expected size goes to the reader. A file of any other length comes back with wrongSize
    // set and its real size, which the message below reports. Any other failure carries the
    // reader's own error text.
    const FileBytes file = ReadRecordFile(path, kAlignmentRecordSize);
    if (!file) {
        if (why)
            *why = file.wrongSize ? FormatText(GetText(SelectTextTable(TextFamily::Program), own_text::NotAnAlignmentFile),
                                               {std::to_string(file.size)})
                                  : file.error;
        return false;
    }
    // Copying the raw bytes keeps the file's little-endian layout as the record's own.
    std::memcpy(AlignmentBytes(record), file.bytes.data(), kAlignmentRecordSize);
    return true;
}

SaveResult SaveAlignmentFile(const std::filesystem::path& path, const AlignmentRecord& record) {
    return SaveFileSafely(path, {AlignmentBytes(record), kAlignmentRecordSize});
}

}  // namespace z62
