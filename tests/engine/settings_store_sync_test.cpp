// When the settings store waits for the disk, counted at SQLite's file layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "tests/support/disk_probe.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// A fixture for counting syncs. The probe is declared first so that it is in place before the
// folder exists or a store opens there, and it goes last.
class SettingsStoreSyncTest : public ::testing::Test {
protected:
    SettingsStoreSyncTest() { log.SetEcho(false); }
    std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(dir.path(), log, clock); }
    // The syncs `act` makes.
    template <typename Act>
    int SyncsOf(Act act) {
        // Syncs from opening the store or from earlier saves are dropped, so only those of `act`
        // are counted.
        counter.Reset();
        act();
        return counter.syncs();
    }

    DiskProbe counter;
    TempDir dir;
    Log log;
    ManualClock clock{0};
};
}  // namespace

TEST_F(SettingsStoreSyncTest, ASaveWaitsForTheDiskUnlessToldNotToAndLandsEitherWay) {
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("waited", 1);
    // An ASSERT inside the lambda leaves just the lambda; the count is still taken and the test
    // goes on.
    EXPECT_GE(SyncsOf([&] { ASSERT_TRUE(store->Save()); }), 1);

    store->WaitForDisk(false);
    store->SetInt("unwaited", 2);
    EXPECT_EQ(SyncsOf([&] { ASSERT_TRUE(store->Save()); }), 0);
    store->WaitForDisk(true);
    store->SetInt("waited again", 3);
    EXPECT_GE(SyncsOf([&] { ASSERT_TRUE(store->Save()); }), 1) << "waiting comes back";

    // The store is closed first, so the values below come from the disk and not from its memory.
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("waited"), 1);
    EXPECT_EQ(reopened->GetInt("unwaited"), 2);
    EXPECT_EQ(reopened->GetInt("waited again"), 3);
}

TEST_F(SettingsStoreSyncTest, AKeptJournalCostsClosingNoSyncAndIsReadOnTheNextOpen) {
    {
        auto folding = Open();
        folding->SetInt("a", 1);
        ASSERT_TRUE(folding->Save());
        EXPECT_GE(SyncsOf([&] { folding.reset(); }), 1) << "folding the journal in on close syncs";
    }
    auto store = Open();
    // This has to come before the close, which would otherwise fold the journal in.
    store->KeepJournalOnClose();
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(SyncsOf([&] { store.reset(); }), 0);
    EXPECT_GT(fs::file_size(dir / "settings.db-wal"), 0u) << "the saves wait in the journal";

    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 1);
    EXPECT_EQ(reopened->GetInt("b"), 2);
    // A leftover journal is normal, so the reopen logs nothing.
    EXPECT_TRUE(log.Lines().empty());
}
