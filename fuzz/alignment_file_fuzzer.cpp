// Fuzzes the .kvfa loader: the input is the file. What it loads must be the
// file's bytes (a short file replaces only its own), and a refusal changes
// nothing. The check before a write never fails on what was loaded.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "scratch_file.h"
#include "service/alignment_file.h"
#include "service/alignment_limits.h"
#include "unusual_paths.h"
#include "state_compare.h"

namespace {

// A record whose every byte is known, so that any byte the loader touches shows.
z62::AlignmentRecord MarkedRecord() {
    z62::AlignmentRecord record{};
    std::uint8_t* bytes = z62::AlignmentBytes(record);
    for (std::size_t i = 0; i < z62::kAlignmentRecordSize; ++i) bytes[i] = static_cast<std::uint8_t>(i * 11 + 3);
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    const AlignmentRecord before = MarkedRecord();

    for (const auto& path : fuzz::NotRegularFiles()) {
        AlignmentRecord record = before;
        std::string why;
        FUZZ_REQUIRE(!LoadAlignmentFile(path, record, &why), "a path that is not a regular file is refused");
        FUZZ_REQUIRE(fuzz::SameAlignment(record, before), "a refused load changes nothing");
        FUZZ_REQUIRE(!why.empty(), "a refused load says why");
    }

    const auto file = fuzz::Scratch().File("fuzz.kvfa");
    fuzz::WriteWholeFile(file, data, size);
    AlignmentRecord record = before;
    std::string why;
    if (!LoadAlignmentFile(file, record, &why)) {
        FUZZ_REQUIRE(fuzz::SameAlignment(record, before), "a refused load changes nothing");
        return 0;
    }
    const std::size_t loaded = std::min(size, kAlignmentRecordSize);
    const std::uint8_t* bytes = AlignmentBytes(record);
    FUZZ_REQUIRE(std::memcmp(bytes, data, loaded) == 0, "the record starts with the file's bytes");
    FUZZ_REQUIRE(std::memcmp(bytes + loaded, AlignmentBytes(before) + loaded, kAlignmentRecordSize - loaded) == 0,
                 "a short file replaces only its own bytes");

    // The check before a write takes any record; each problem it finds can be
    // told, and a record it accepts is saved and opened again unchanged.
    const std::vector<AlignmentProblem> problems = CheckAlignmentForRadio(record);
    for (const AlignmentProblem& problem : problems) {
        FUZZ_REQUIRE(problem.offset < kAlignmentRecordSize, "a problem names a place in the file");
        FUZZ_REQUIRE(!DescribeAlignmentProblem(problem).empty(), "a problem is described");
    }
    if (problems.empty()) {
        const auto copy = fuzz::Scratch().File("accepted.kvfa");
        FUZZ_REQUIRE(static_cast<bool>(SaveAlignmentFile(copy, record)), "an accepted alignment is saved");
        AlignmentRecord again = before;
        FUZZ_REQUIRE(LoadAlignmentFile(copy, again), "an accepted alignment opens again");
        FUZZ_REQUIRE(fuzz::SameAlignment(again, record), "an accepted alignment survives a save and an open");
        FUZZ_REQUIRE(CheckAlignmentForRadio(again).empty(), "an accepted alignment is accepted again");
    }
    return 0;
}
