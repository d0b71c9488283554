/*
 * Runs SQL on a connection the caller owns and turns what SQLite gives back into plain C++ values.
 * The two query functions each prepare a statement, step it, copy the text out and finalize it
 * before returning, so no statement outlives its call. Failures show in the return value, and
 * ErrorOf reads the reason from the same connection.
 */
#include "engine/io/sqlite_calls.h"

#include <sqlite3.h>

namespace sqlite_calls {
std::string ErrorOf(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The copy must come before the finalize below, which frees the bytes the view points to.
        result = std::string(ColumnText(stmt, 0));
    } else if (rc == SQLITE_DONE) {
        result = "";
    }
    sqlite3_finalize(stmt);
    return result;
}

std::optional<std::string> CheckResult(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string_view line = ColumnText(stmt, 0);
        if (line.starts_with("*** in database")) continue;
        result = std::string(line);
        break;
    }
    // A check that stops with an error has found damage it cannot describe further.
    if (!result && rc != SQLITE_DONE) result = ErrorOf(db);
    sqlite3_finalize(stmt);
    return result;
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its size: this call may convert the value, and the byte count
    // must be that of the converted text.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

std::string Quoted(std::string_view name) {
    std::string quoted = "'";
    // O'Brien becomes 'O''Brien'.
    for (const char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}
}  // namespace sqlite_calls
