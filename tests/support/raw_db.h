#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// A second, independent connection to the file: what any other program (or the next launch)
// sees of it.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    // The first column of the first row, or nullopt when there is no row.
    std::optional<std::string> Query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
        std::optional<std::string> result;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        sqlite3_finalize(stmt);
        return result;
    }
    // "integer:7", "text:abc": the stored type and value of a key.
    std::optional<std::string> Stored(const std::string& key) {
        return Query("SELECT typeof(value) || ':' || value FROM settings WHERE key = '" + key +
                     "'");
    }
    std::string Count() { return Query("SELECT count(*) FROM settings").value_or("?"); }

private:
    sqlite3* db_ = nullptr;
};

// Garbles the head of the root page of `table`, in the file itself: its pages can no longer be
// read, and nothing else in the file is touched. No other connection may have the file open.
inline void DamageRootPage(const std::filesystem::path& file, const std::string& table) {
    size_t page = 0, pageSize = 0;
    {
        RawDb raw(file);
        page =
            std::stoul(raw.Query("SELECT rootpage FROM sqlite_schema WHERE name = '" + table + "'")
                           .value_or("0"));
        pageSize = std::stoul(raw.Query("PRAGMA page_size").value_or("0"));
    }
    ASSERT_GT(page, 0u);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>((page - 1) * pageSize));
    bytes << std::string(64, '\xa5');
    bytes.close();
    ASSERT_NE(RawDb(file).Query("PRAGMA quick_check"), "ok");
}
