// What the programs share on their command lines: a mistake said in one line
// with a pointer to --help, and whole numbers read within a range.
#pragma once

#include <iostream>
#include <optional>
#include <string>

namespace z62 {

// Says what was wrong and where to read more; returns the exit status of a usage error.
inline int SayUsageError(const char* program, const std::string& problem) {
    std::cerr << program << ": " << problem << "\n"
              << "Try '" << program << " --help' for more information.\n";
    return 2;
}

// A whole decimal number within [low, high], or nothing.
inline std::optional<long> WholeNumberIn(const std::string& text, long low, long high) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long value = std::stol(text);
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace z62
