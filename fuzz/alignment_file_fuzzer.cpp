// Fuzzes the .kvfa loader: the input is the file. Only a file of exactly the
// record's size loads, and then as its bytes; a refusal changes nothing. The
// check before a write never fails on what was loaded.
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
    const bool loaded = LoadAlignmentFile(file, record, &why);
    FUZZ_REQUIRE(loaded == (size == kAlignmentRecordSize), "a file of another size is refused, the record's size loads");
    if (!loaded) {
        FUZZ_REQUIRE(fuzz::SameAlignment(record, before), "a refused load changes nothing");
        FUZZ_REQUIRE(!why.empty(), "a refused load says why");
        return 0;
    }
    FUZZ_REQUIRE(std::memcmp(AlignmentBytes(record), data, kAlignmentRecordSize) == 0, "the record is the file's bytes");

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
