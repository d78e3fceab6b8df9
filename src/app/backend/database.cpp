/*
 * Runs SQL against one SQLite file and hands results back as rows of strings. Run takes the handle
 * from Connection, which opens the file and runs the schema at first use, then prepares, binds,
 * steps and finalizes a single statement. Result codes pass through Check, which turns an
 * unexpected one into a failure, so both handles are given owners that release them when an
 * exception unwinds.
 */
#include "app/backend/database.h"

#include <sqlite3.h>

namespace sixkeys {
namespace {

// The code's own words, since a fuller message might quote a value.
void Check(int result, int expected = SQLITE_OK) {
  if (result != expected) Fail(fmt::format("the database failed: {}", sqlite3_errstr(result)));
}

Database::Row ReadRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL column gives a null pointer, which a string cannot be built from, so NULL and empty
    // text read alike.
    row.push_back(text ? text : "");
  }
  return row;
}

}  // namespace

void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

sqlite3* Database::Connection() {
  if (connection_) return connection_.get();
  sqlite3* handle = nullptr;
  const int opened = sqlite3_open(path_.c_str(), &handle);
  // SQLite can hand back a handle even when opening fails, so it gets its owner before the check.
  std::unique_ptr<sqlite3, Closer> connection(handle);
  Check(opened);
  Check(sqlite3_exec(handle, schema_.c_str(), nullptr, nullptr, nullptr));
  // Kept only after the schema has run, so a failed opening is tried again by the next statement.
  connection_ = std::move(connection);
  return handle;
}

List<Database::Row> Database::Run(const std::string& sql, const List<std::string>& parameters) {
  sqlite3_stmt* statement = nullptr;
  // No tail is asked for, so only the first statement in `sql` is compiled and run.
  Check(sqlite3_prepare_v2(Connection(), sql.c_str(), -1, &statement, nullptr));
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, sqlite3_finalize);
  // SQLite numbers parameters from 1. SQLITE_STATIC makes no copy of the text, so `parameters`
  // must outlive the statement, as it does here.
  for (int index = 0; index < parameters.count(); ++index)
    Check(sqlite3_bind_text(statement, index + 1, parameters[index].c_str(), -1, SQLITE_STATIC));
  List<Row> rows;
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ReadRow(statement));
  Check(result, SQLITE_DONE);
  return rows;
}

}  // namespace sixkeys
