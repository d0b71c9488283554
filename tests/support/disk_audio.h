#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/scoped_env.h"

// SDL's disk audio driver for sound opened while this object lives: the device writes everything
// it plays to a file, in the format it was opened with: exactly what the mixer made of what it
// was asked to play. It writes a buffer every few milliseconds, faster than
// real time, so a test waits briefly for the sound it wants to read; the environment takes
// precedence over the dummy driver the test main asks for.
class DiskAudio {
public:
    explicit DiskAudio(std::filesystem::path file);

    // Everything written so far.
    std::vector<int16_t> Samples() const;
    size_t SampleCount() const;
    // Waits until at least `count` samples have been written; false if that never happens.
    bool WaitForSamples(size_t count) const;

private:
    std::filesystem::path file_;
    ScopedEnv driver_;
    ScopedEnv output_;
    ScopedEnv delay_;
};
