// What the reads and saves of every system share: the temporary file's name,
// the reasons of our own, and the record file read on top of the plain read.
#include "config/safe_file.h"

#include <random>

namespace z62 {
namespace {

// Empty unless a test sets it; RunBeforeReplaceHook then does nothing.
std::function<void()> beforeReplaceHook;

}  // namespace

namespace safe_file_detail {

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path) {
    std::random_device random;
    std::filesystem::path temp = path;
    // The suffix follows the whole name, so "radio.dat" becomes something like
    // "radio.dat.tmp48213" in the same folder, with a number below 1000000.
    temp += ".tmp" + std::to_string(random() % 1000000);
    return temp;
}

SaveResult Failure(const std::string& why) { return SaveResult{false, why}; }

std::string SizeText(std::size_t bytes) {
    // Exact multiples of 1024 * 1024 are given in MB: 1048576 gives "1 MB", 1000 gives "1000
    // bytes".
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MB" : std::to_string(bytes) + " bytes";
}

void RunBeforeReplaceHook() {
    if (beforeReplaceHook) beforeReplaceHook();
}

FileBytes KeepReadBytes(FileBytes result, std::size_t done, std::size_t maxBytes, WhenLonger longer) {
    if (done > maxBytes) {
        // A refusal carries no bytes, with `done` as its size.
        if (longer == WhenLonger::Refuse) return FileBytes{false, {}, kLargerThan + SizeText(maxBytes), false, done};
        // ReadStart keeps only the first maxBytes.
        done = maxBytes;
    }
    result.bytes.resize(done);
    result.ok = true;
    return result;
}

}  // namespace safe_file_detail

void SetBeforeReplaceHookForTests(std::function<void()> hook) { beforeReplaceHook = std::move(hook); }

FileBytes ReadRecordFile(const std::filesystem::path& path, std::size_t recordBytes) {
    FileBytes file = ReadRegularFile(path, recordBytes, WhenLonger::Refuse);
    // A file that is too long is told apart from other failures by its error starting with
    // kLargerThan.
    const bool tooLong = !file && file.error.rfind(kLargerThan, 0) == 0;
    // Missing and non-regular files pass through unchanged; a short file, say 600 bytes for a
    // 1024-byte record, becomes "holds 600 bytes, not 1024".
    if (tooLong || (file && file.bytes.size() != recordBytes)) {
        file.size = tooLong ? file.size : file.bytes.size();
        file.ok = false;
        file.wrongSize = true;
        file.bytes.clear();
        file.error = "holds " + std::to_string(file.size) + " bytes, not " + std::to_string(recordBytes);
    }
    return file;
}

}  // namespace z62
