#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// The few SQLite calls the settings store and the score table share.
namespace sqlite_calls {
// The connection's last error, or "out of memory" when there is no connection.
std::string ErrorOf(sqlite3* db);
bool Exec(sqlite3* db, const char* sql);
// The first column of the first row of a query; nullopt when the query fails, "" with no row.
std::optional<std::string> QueryText(sqlite3* db, const char* sql);
// What a check pragma says: "ok", or its first finding (past the line naming the database that
// SQLite puts before the findings); nullopt when the check cannot run.
std::optional<std::string> CheckResult(sqlite3* db, const char* sql);
// A text column's bytes, valid until the statement steps again.
std::string_view ColumnText(sqlite3_stmt* stmt, int column);
// `name` as an SQL string literal, quotes doubled.
std::string Quoted(std::string_view name);
}  // namespace sqlite_calls
