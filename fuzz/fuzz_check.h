// What the fuzz targets share: stopping at a broken invariant with a message
// that says which one, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts (and libFuzzer saves the input) when `condition` does not hold.
#define FUZZ_REQUIRE(condition, what)                                                            \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "broken invariant: %s\n  (%s at %s:%d)\n", what, #condition,    \
                         __FILE__, __LINE__);                                                    \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
