/*
 * Puts broken byte sequences into a setting's value, a setting's key and a log line, then checks
 * that StateDump turns them into text that can be serialised. Valid UTF-8 and values that are not
 * text must come through unchanged.
 */
#include "app/state_dump.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "tests/support/temp_dir.h"

namespace {
// A damaged record kept aside is whatever bytes were stored, and log lines quote keys and paths.
TEST(StateDumpTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    TempDir dir;
    Log log;
    log.SetEcho(false);
    ManualClock clock(638700000000000000);
    auto settings = SettingsStore::Open(dir.path(), log, clock);
    settings->SetString("odvuzhy.damaged",
                        "ok \xff\xfe \xc3\xa9 \xe2\x82 \xed\xa0\x80 \xf4\x90\x80\x80");
    settings->SetString("key \x80", "v");
    settings->SetValue("real", 2.5);
    settings->SetValue("null", nullptr);
    log.Write("cannot open /data/\xc0\xaf/settings.db");
    World world;
    RecordingPlatform platform(dir.path());

    const nlohmann::ordered_json dump = StateDump(world, log, *settings, platform, 1);
    std::string text;
    // nlohmann's dump throws by default on a string that is not UTF-8, so the replacing has to
    // happen before this call.
    ASSERT_NO_THROW(text = dump.dump(2));
    const auto& stored = dump["settings"];
    const std::string r = "\xef\xbf\xbd";
    // Each bad byte gives one replacement character: two for ff fe, two for the cut-off e2 82,
    // three for the encoded surrogate, four for the code point above U+10FFFF. The valid c3 a9
    // stays.
    EXPECT_EQ(stored["odvuzhy.damaged"],
              "ok " + r + r + " \xc3\xa9 " + r + r + " " + r + r + r + " " + r + r + r + r);
    EXPECT_EQ(stored["key " + r], "v");
    EXPECT_EQ(stored["real"], 2.5);
    EXPECT_TRUE(stored["null"].is_null());
    EXPECT_EQ(dump["log"].back(), "cannot open /data/" + r + r + "/settings.db");
}
}  // namespace
