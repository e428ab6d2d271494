// Open and Save of the alignment file.
#include "service/alignment_file.h"

#include <cstring>

namespace z62 {

bool LoadAlignmentFile(const std::filesystem::path& path, AlignmentRecord& record) {
    const auto bytes = ReadFilePrefix(path, kAlignmentRecordSize);
    if (!bytes) return false;
    std::memcpy(AlignmentBytes(record), bytes->data(), bytes->size());
    return true;
}

SaveResult SaveAlignmentFile(const std::filesystem::path& path, const AlignmentRecord& record) {
    return SaveFileSafely(path, {AlignmentBytes(record), kAlignmentRecordSize});
}

}  // namespace z62
