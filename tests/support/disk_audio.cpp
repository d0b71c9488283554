#include "tests/support/disk_audio.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace {
// Milliseconds between two buffers: about ten times real time at the mixer's buffer size.
constexpr const char* kBufferDelayMs = "2";
// Far longer than any wait a test needs: reached only when the device stopped writing.
constexpr auto kLongestWait = std::chrono::seconds(20);
}  // namespace

DiskAudio::DiskAudio(std::filesystem::path file)
    : file_(std::move(file)),
      driver_("SDL_AUDIODRIVER", "disk"),
      output_("SDL_DISKAUDIOFILE", file_.string()),
      delay_("SDL_DISKAUDIODELAY", kBufferDelayMs) {}

std::vector<int16_t> DiskAudio::Samples() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The device writes the machine's own 16-bit samples, as the mixer was opened with.
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

size_t DiskAudio::SampleCount() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file_, ec);
    return ec ? 0 : static_cast<size_t>(bytes) / sizeof(int16_t);
}

bool DiskAudio::WaitForSamples(size_t count) const {
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    while (SampleCount() < count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
