// Paints the game's icon into a hicolor theme folder at build time:
// tessaro_icon FOLDER NAME SIZE... writes FOLDER/hicolor/NxN/apps/NAME.png for each size, and
// FOLDER/hicolor/scalable/apps/NAME.svg from the same shapes.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/png_writer.h"
#include "tools/icon/icon_shapes.h"
#include "tools/icon/icon_svg.h"

namespace {
constexpr int kLargestSide = 4096;

bool WriteSvg(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Flushing before the test brings out write errors that would otherwise be lost in the
    // destructor. A file that did not open ends here too, as its stream has already failed.
    if (out.flush()) return true;
    error = "cannot write " + file.string();
    return false;
}

// A side in pixels, 1 to kLargestSide; anything else is nothing.
std::optional<int> ParseSide(const char* text) {
    const std::string_view view(text);
    int side = 0;
    // Parsing stops at the first character that does not fit, so "64px" gives 64 with `end` short
    // of the text, and the comparison below turns it away. A number too large for an int comes
    // back as a fault.
    const auto [end, fault] = std::from_chars(view.data(), view.data() + view.size(), side);
    if (fault != std::errc() || end != view.data() + view.size()) return std::nullopt;
    if (side < 1 || side > kLargestSide) return std::nullopt;
    return side;
}

// Stops at the first picture that fails and leaves those already written. `sides` must not be
// empty, since its largest element is dereferenced; main makes sure of one by its argument count.
bool WriteIcons(const std::filesystem::path& theme, const std::string& name,
                const std::vector<int>& sides, std::string& error) {
    std::error_code ec;
    for (int side : sides) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path folder = theme / size / "apps";
        // A folder that already exists is no error, so the tool can run again over the same theme.
        std::filesystem::create_directories(folder, ec);
        const Pixmap icon = PaintIcon(IconShapes(side), side);
        if (!WritePng(folder / (name + ".png"), side, side, icon.bytes().data(), side * 4, error)) {
            return false;
        }
    }
    // In the units of the largest picture, the scalable icon is that picture's very drawing.
    const int svgSide = *std::max_element(sides.begin(), sides.end());
    const std::filesystem::path scalable = theme / "scalable" / "apps";
    std::filesystem::create_directories(scalable, ec);
    return WriteSvg(scalable / (name + ".svg"), IconSvg(IconShapes(svgSide), svgSide), error);
}
}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means bad arguments, 1 a file that could not be written.
    if (argc < 4) {
        std::fputs("usage: tessaro_icon FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    const std::string name = argv[2];
    // The name becomes the last part of a path, and a slash would move the file to another folder.
    if (name.empty() || name.find('/') != std::string::npos) {
        std::fprintf(stderr, "tessaro_icon: '%s' is not a file name\n", argv[2]);
        return 2;
    }
    std::vector<int> sides;
    // All sizes are parsed before anything is written, so a bad one leaves no half-made set.
    for (int i = 3; i < argc; ++i) {
        const std::optional<int> side = ParseSide(argv[i]);
        if (!side) {
            std::fprintf(
                stderr, "tessaro_icon: a size is a whole number of pixels from 1 to %d, not '%s'\n",
                kLargestSide, argv[i]);
            return 2;
        }
        sides.push_back(*side);
    }
    std::string error;
    if (!WriteIcons(std::filesystem::path(argv[1]) / "hicolor", name, sides, error)) {
        std::fprintf(stderr, "tessaro_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
