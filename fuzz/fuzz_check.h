#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target holds its code to; a broken one is a crash libFuzzer keeps the input of.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
