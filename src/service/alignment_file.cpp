// Open and Save of the alignment file.
#include "service/alignment_file.h"

#include <cstring>

namespace z62 {

bool LoadAlignmentFile(const std::filesystem::path& path, AlignmentRecord& record, std::string* why) {
    const FileBytes file = ReadRegularFile(path, kAlignmentRecordSize, WhenLonger::ReadStart);
    if (!file) {
        if (why) *why = file.error;
        return false;
    }
    std::memcpy(AlignmentBytes(record), file.bytes.data(), file.bytes.size());
    return true;
}

SaveResult SaveAlignmentFile(const std::filesystem::path& path, const AlignmentRecord& record) {
    return SaveFileSafely(path, {AlignmentBytes(record), kAlignmentRecordSize});
}

}  // namespace z62
