// Paths that are not regular files (missing, a folder, a pipe), made once per
// fuzzing process: a loader must refuse each at once and change nothing.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "scratch_file.h"

namespace z62::fuzz {

inline const std::vector<std::filesystem::path>& NotRegularFiles() {
    static const std::vector<std::filesystem::path> paths = [] {
        const auto folder = Scratch().File("a-folder");
        std::filesystem::create_directory(folder);
        const auto pipe = Scratch().File("a-pipe");
        FUZZ_REQUIRE(::mkfifo(pipe.c_str(), 0600) == 0, "a pipe can be made");
        return std::vector<std::filesystem::path>{Scratch().File("missing"), folder, pipe};
    }();
    return paths;
}

}  // namespace z62::fuzz
