/*
 * Reads a file into memory up to a size limit, turning each failure it detects into a ContentError
 * whose message is composed once, at construction.
 */
#include "engine/io/content_error.h"

#include <array>
#include <fstream>
#include <system_error>
#include <utility>

namespace {
std::string Describe(const std::string& file, int line, const std::string& problem) {
    if (line == 0) return file + ": " + problem;
    return file + ":" + std::to_string(line) + ": " + problem;
}

// Whole multiples of 1 MiB are shortened, so 2097152 gives "2 MiB"; 1500000 stays "1500000 bytes".
std::string Size(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}
}  // namespace

// The base class is initialised first, so Describe reads both strings before they are moved from.
ContentError::ContentError(std::string file, int line, std::string problem)
    : std::runtime_error(Describe(file, line, problem)),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)) {}

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& name,
                          std::size_t maxBytes) {
    std::error_code ignored;
    // The error_code overload does not throw; a status that fails for another reason than absence
    // falls through to the open below.
    const std::filesystem::file_status status = std::filesystem::status(path, ignored);
    if (status.type() == std::filesystem::file_type::not_found) {
        throw ContentError(name, 0, "file is missing");
    }
    if (std::filesystem::is_directory(status))
        throw ContentError(name, 0, "is a folder, not a file");
    // Read in chunks, never by the size the file claims: a device or a pipe claims none.
    // istream::read turns a failing read into badbit rather than letting the stream buffer's
    // exception out.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(name, 0, "cannot be read");
    std::string text;
    std::array<char, 16384> chunk;
    // The last, short chunk makes read() fail yet still delivers bytes, so gcount() keeps the loop
    // going for it.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        // Checked before appending: a file of exactly maxBytes passes, one byte more throws.
        if (text.size() + got > maxBytes) {
            throw ContentError(name, 0,
                               "is larger than " + Size(maxBytes) + ", the most the game reads");
        }
        text.append(chunk.data(), got);
    }
    // Reaching the end sets eofbit and failbit too; badbit alone tells a failed read.
    if (in.bad()) throw ContentError(name, 0, "cannot be read");
    return text;
}
