/*
 * Checks how the colour-blind switch is read from and written to an in-memory settings store.
 * Reading goes through a table of stored values, comparing the result, the log and the key
 * afterwards; writing is checked by reading the value back. Only the integer 1 means on, and an
 * odd value is reported but not replaced.
 */
#include "playfield/colour_blind_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"

namespace {
struct Stored {
    const char* what;
    std::optional<SettingsStore::Value> value;  // none: the key is missing
    bool on;
    const char* said;  // the log line, or none
};

// The kind counts as well as the content: the text "1" is off. A missing key is silent, but a
// stored NULL is a value and gets a log line.
const Stored kStored[] = {
    {"missing", std::nullopt, false, nullptr},
    {"on", int64_t{1}, true, nullptr},
    {"off", int64_t{0}, false, nullptr},
    {"another integer", int64_t{2}, false,
     "display: the setting colourBlind holds the integer 2, which is neither 0 nor 1; the "
     "colour-blind mode is off"},
    {"a text", std::string("1"), false,
     "display: the setting colourBlind holds the text \"1\", which is neither 0 nor 1; the "
     "colour-blind mode is off"},
    {"a real number", 0.5, false,
     "display: the setting colourBlind holds the real number 0.5, which is neither 0 nor 1; the "
     "colour-blind mode is off"},
    {"NULL", nullptr, false,
     "display: the setting colourBlind holds NULL, which is neither 0 nor 1; the colour-blind mode "
     "is off"},
};

TEST(ColourBlindSettingTest, OnlyOneIsOnAndAValueOfAnotherKindIsSaidOnceAndKept) {
    for (const Stored& s : kStored) {
        SCOPED_TRACE(s.what);
        Log log;
        log.SetEcho(false);
        auto settings = SettingsStore::InMemory(log);
        if (s.value) settings->SetValue(kColourBlindKey, *s.value);

        EXPECT_EQ(StoredColourBlind(*settings), s.on);
        // This must come before ReadColourBlind, which may add a line to the same log.
        EXPECT_TRUE(log.Lines().empty()) << "the quiet reader says nothing";
        EXPECT_EQ(ReadColourBlind(*settings, log), s.on);
        const std::vector<std::string> said =
            s.said ? std::vector<std::string>{s.said} : std::vector<std::string>{};
        // Comparing the whole list also catches a line logged twice or an unexpected extra one.
        EXPECT_EQ(log.Lines(), said);
        EXPECT_EQ(settings->GetValue(kColourBlindKey), s.value) << "the key is left as it was";
    }
}

TEST(ColourBlindSettingTest, TheSwitchWritesOneOrZeroOverWhateverWasThere) {
    Log log;
    log.SetEcho(false);
    auto settings = SettingsStore::InMemory(log);
    // Starting from a text makes the first write replace a value of another kind; it is
    // overwritten before any read, so the log stays empty.
    settings->SetString(kColourBlindKey, "yes");
    for (const bool on : {true, false}) {
        StoreColourBlind(*settings, on);
        EXPECT_EQ(settings->GetValue(kColourBlindKey), SettingsStore::Value(int64_t{on ? 1 : 0}));
        EXPECT_EQ(ReadColourBlind(*settings, log), on);
    }
    EXPECT_TRUE(log.Lines().empty());
}
}  // namespace
