// An SQLite file, opened by its first statement. Values reach it only as bound parameters.
#pragma once

#include <memory>
#include <string>

#include "engine/base/list.h"

struct sqlite3;

namespace sixkeys {

class Database {
 public:
  using Row = List<std::string>;

  // `schema` is run at each opening.
  Database(std::string path, std::string schema) : path_(std::move(path)), schema_(std::move(schema)) {}

  // Throws SceneError.
  List<Row> Run(const std::string& sql, const List<std::string>& parameters = {});

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  sqlite3* Connection();

  std::string path_, schema_;
  std::unique_ptr<sqlite3, Closer> connection_;
};

}  // namespace sixkeys
