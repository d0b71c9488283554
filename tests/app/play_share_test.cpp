#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;
// Long enough for the share's check every 0.05 s of real time to come round several times.
constexpr int kPatientFrames = 30;

LosePopupControl& Popup() {
    return *LosePopupControl::instance;
}

// The picture as a decoder sees it: the size its header gives and its pixels, unfiltered.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rows;  // each row: a filter byte, then RGBA
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

// Fails the test (and returns an empty picture) when the file is not a PNG it can read.
Picture ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    Picture pic;
    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 33 || !std::equal(signature.begin(), signature.end(), png.begin())) {
        ADD_FAILURE() << file << " is not a PNG";
        return pic;
    }
    std::vector<uint8_t> packed;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = U32(png, at);
        if (at + 12 + length > png.size()) break;
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        if (type == "IHDR") pic.width = U32(png, at + 8), pic.height = U32(png, at + 12);
        if (type == "IDAT") {
            packed.insert(packed.end(), png.begin() + static_cast<long>(at) + 8,
                          png.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    pic.rows.resize((size_t{pic.width} * 4 + 1) * pic.height);
    uLongf size = pic.rows.size();
    if (uncompress(pic.rows.data(), &size, packed.data(), packed.size()) != Z_OK ||
        size != pic.rows.size()) {
        ADD_FAILURE() << file << " holds no " << pic.width << " x " << pic.height << " picture";
    }
    return pic;
}

class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A screen of its own size, so the picture's size shows it is this screen's.
        h.screen = {360, 640};
        // No square of two fits on the checkerboard: the game ends as it is restored.
        h.Plant({.rows = kCheckerboard, .ids = {kSquare2, kSquare2, kSquare2}, .score = 120});
        h.Launch();
        h.RunToPlayScreen();
        h.WaitForLosePopup();
        picture = h.dataDir() / "screenShot.png";
    }

    nlohmann::ordered_json Shares() { return h.Dump()["share"]["requests"]; }
    void WaitForShares(size_t count) {
        h.FramesUntil([this, count] { return Shares().size() >= count; }, kPatientFrames);
    }

    GameHarness h;
    std::filesystem::path picture;
};

TEST_F(ShareTest, TheShareWaitsForThePictureOfTheFrameAndThenOffersIt) {
    Popup().bShareClick();
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    // Asked for, but written only once the frame is drawn.
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_TRUE(Shares().empty());
    EXPECT_EQ(h.Dump()["share"]["captures"], nlohmann::ordered_json::array({picture.string()}));

    h.Frames(1);
    ASSERT_TRUE(std::filesystem::is_regular_file(picture));
    // The share looks again only 0.05 s of real time after its last look.
    EXPECT_TRUE(Shares().empty());
    const Picture pic = ReadPng(picture);
    EXPECT_EQ(pic.width, 360u);
    EXPECT_EQ(pic.height, 640u);
    // A picture of the popup over the board, not a blank one.
    std::set<uint32_t> colours;
    for (size_t at = 1; at + 4 <= pic.rows.size(); at += 4 * 97) colours.insert(U32(pic.rows, at));
    EXPECT_GT(colours.size(), 20u);

    WaitForShares(1);
    const nlohmann::ordered_json expected =
        nlohmann::ordered_json::array({{{"path", picture.string()},
                                        {"mime", "image/png"},
                                        {"text", "Tessaro"},
                                        {"subject", ""},
                                        {"chooser", true}}});
    EXPECT_EQ(Shares(), expected);
    h.Frames(kPatientFrames);
    EXPECT_EQ(Shares().size(), 1u) << "one click, one share";
}

TEST_F(ShareTest, TheShareButtonSharesAndASecondShareWaitsForItsOwnPicture) {
    h.Click("bShareClick");
    WaitForShares(1);
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    ASSERT_TRUE(std::filesystem::exists(picture));

    // The first picture goes at once: the second share must not find it and attach it.
    Popup().bShareClick();
    EXPECT_FALSE(std::filesystem::exists(picture));
    h.Frames(1);
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(Shares().size(), 1u);
    WaitForShares(2);
    EXPECT_EQ(Shares()[1]["path"], picture.string());
    EXPECT_EQ(h.Dump()["share"]["captures"].size(), 2u);
}

TEST_F(ShareTest, HidingThePopupEndsAShareStillWaitingForItsPicture) {
    h.FramesUntil([] { return Popup().canReplay(); }, 300);
    Popup().bShareClick();
    Popup().bPlayClick();
    h.Frames(kPatientFrames);
    // The picture was taken, but the share that waited for it went with the popup.
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_TRUE(Shares().empty());
}

TEST_F(ShareTest, AFolderOfThePicturesNameIsKeptAndTheShareWaitsWithoutCrashing) {
    std::filesystem::create_directory(picture);
    std::ofstream(picture / "keep.txt") << "the player's";

    Popup().bShareClick();
    h.Frames(kPatientFrames);
    EXPECT_TRUE(h.game().log().Contains(
        "share: " + picture.string() +
        " is a folder, so no picture can be written there; it is left as it is"));
    const std::vector<std::string>& lines = h.game().log().Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "screenshot: the capture asked for was not written: cannot write " +
                             picture.string()),
              1)
        << "said once, not at every look";
    EXPECT_TRUE(std::filesystem::exists(picture / "keep.txt"));
    EXPECT_TRUE(Shares().empty());

    // Still looking: a picture that turns up after all is shared.
    std::filesystem::remove_all(picture);
    std::ofstream(picture, std::ios::binary) << "late";
    WaitForShares(1);
    EXPECT_EQ(Shares()[0]["path"], picture.string());
}
}  // namespace
