// One line of a script, read from left to right.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/base/log.h"

namespace sixkeys::playtest {

// Why a command failed.
class Failure : public std::runtime_error {
 public:
  template <class... Args>
  explicit Failure(fmt::format_string<Args...> format, Args&&... args)
      : runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

// The readers throw a Failure that names `what` when it is missing or malformed.
class Words {
 public:
  // Drops the comment: from a # that begins a word, outside double quotes.
  explicit Words(std::string_view line);

  bool empty() const { return rest_.empty(); }
  // Up to the next blank outside double quotes, without the quotes.
  std::string Next(std::string_view what);
  // Not negative.
  float Number(std::string_view what);
  int Count(std::string_view what);
  // Takes the next word if it is this one.
  bool Accept(std::string_view word);
  void Expect(std::string_view word);
  // All that is left, as written.
  std::string Rest(std::string_view what);
  // The same, but if it is in double quotes it is read as a JSON string.
  std::string Text(std::string_view what);
  void ExpectEnd() const;

 private:
  std::string rest_;
};

}  // namespace sixkeys::playtest
