// Looking a row up where a miss is no error.
#pragma once

#include "engine/base/list.h"

namespace sixkeys {

// A row of zeros when none matches.
template <class Row, class Test>
const Row& FirstRow(const List<Row>& rows, Test matches) {
  static const Row kNone;
  const auto found = std::ranges::find_if(rows, matches);
  return found == rows.end() ? kNone : *found;
}

template <class Row>
const Row& RowWithId(const List<Row>& rows, int id) {
  return FirstRow(rows, [id](const Row& row) { return row.ID == id; });
}

template <class Row, class Type>
const Row& RowOfType(const List<Row>& rows, Type type) {
  return FirstRow(rows, [type](const Row& row) { return row.Type == type; });
}

}  // namespace sixkeys
