/*
 * Reads JSON text into a Value and writes a Value back as JSON. The parser reports each token to
 * JsonEvents, which passes it to a ValueBuilder that nests the lists and maps; ParseJson then
 * takes the finished result. Writing walks the Value recursively and appends to one string, with
 * no spaces between the parts.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/strings.h"
#include "engine/base/value_builder.h"

namespace sixkeys {
namespace {

class JsonEvents : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return Add({}); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return AddNumber(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return AddNumber(std::to_string(value)); }
  // The parsed double is ignored in favour of the source text, so 0.10 stays 0.10.
  bool number_float(number_float_t, const string_t& text) override { return AddNumber(text); }
  bool string(string_t& text) override { return Add(std::move(text)); }
  bool binary(binary_t&) override { return false; }
  bool key(string_t& text) override { return builder.Key(std::move(text)), true; }
  bool start_object(size_t) override { return builder.Open(Value::EmptyMap()), true; }
  bool start_array(size_t) override { return builder.Open(Value::EmptyList()), true; }
  bool end_object() override { return builder.Close(), true; }
  bool end_array() override { return builder.Close(), true; }
  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
    // Malformed text leaves sax_parse by this exception, which is why ParseJson does not look at
    // its result.
    throw DataError(fmt::format("not valid JSON at byte {}", position));
  }

  ValueBuilder builder;

 private:
  bool Add(Value value) { return builder.Add(std::move(value)), true; }
  bool AddNumber(std::string text) { return Add(Value::Scalar(Value::Kind::kNumber, std::move(text))); }
};

void WriteText(const std::string& text, std::string& out) {
  // Most need no escape, and are written as they are.
  if (std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; })) {
    out.append(1, '"').append(text).append(1, '"');
    return;
  }
  // The library escapes the rest and keeps UTF-8 as it is. With `replace`, malformed bytes become
  // U+FFFD, where the default handler would throw.
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Write(const Value& value, std::string& out);

void WriteList(const Value& list, std::string& out) {
  out += '[';
  for (const Value& item : list.items()) {
    // The first item is known by its address, so `item` must stay a reference.
    if (&item != list.items().data()) out += ',';
    Write(item, out);
  }
  out += ']';
}

void WriteMap(const Value& map, std::string& out) {
  out += '{';
  for (const Value::Entry& entry : map.entries()) {
    if (&entry != map.entries().data()) out += ',';
    WriteText(entry.key, out);
    out += ':';
    Write(entry.value, out);
  }
  out += '}';
}

void Write(const Value& value, std::string& out) {
  if (value.is_list()) return WriteList(value, out);
  if (value.is_map()) return WriteMap(value, out);
  if (value.is_null()) return void(out += "null");
  // A word goes bare only if it is valid JSON by itself: true and 12 do, Calm gets quotes. Text is
  // quoted even when it reads 12.
  const bool literal = value.kind() == Value::Kind::kWord ? nlohmann::json::accept(value.AsText())
                                                          : value.kind() != Value::Kind::kText;
  literal ? void(out += value.AsText()) : WriteText(value.AsText(), out);
}

}  // namespace

Value ParseJson(std::string_view text) {
  JsonEvents events;
  nlohmann::json::sax_parse(text, &events);
  // The move is spelled out because returning a member of a local would copy it.
  return std::move(events.builder.result);
}

std::string WriteJson(const Value& value) {
  std::string out;
  Write(value, out);
  return out;
}

}  // namespace sixkeys
