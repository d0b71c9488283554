#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A script drives a run: one command a line, `#` starts a comment. See docs/scripting.md.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Dump,
        Screenshot,
        Quit,
        Press,
        Move,
        Release,
        Drag,
        Click,
        Key,
        Pad,
        Stick,
        Background,
        Foreground
    };
    // What `pad` does with its button: a tap, or a hold that a later `pad NAME up` ends.
    enum class PadPress { Tap, Down, Up };
    Kind kind;
    uint64_t frames = 0;         // Frames, and Wait converted at 60 frames a second
    std::filesystem::path file;  // Dump, Screenshot
    float x = 0, y = 0;          // Press, Move (world units); Drag (the target cell); Stick
    int slot = 0;                // Drag
    std::string name;            // Click, Key, Pad
    PadPress padPress = PadPress::Tap;
    int line = 0;
};

// A line the reader does not understand; what() names the file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& fileName);
// Reads the file (a folder, an unreadable file or one past the read limit of 1 MiB is a
// ScriptError too) and parses it.
std::vector<ScriptCommand> LoadScript(const std::filesystem::path& file);

// Frames a wait of `seconds` takes at the fixed 1/60 s step: 0.45 s is exactly 27 frames.
uint64_t FramesForSeconds(double seconds);
