/*
 * Converts between Value and the enums, scalars, vectors and colours that fields hold. ReadValue
 * drops nulls before it calls these codecs, so none of them meets one that way. Vectors and
 * colours are written as maps with one-letter keys, which ReadNumbers takes back along with plain
 * lists; a lone value is a shorthand whose meaning differs by type.
 */
#include "engine/base/fields.h"

#include "engine/base/strings.h"

namespace sixkeys {
namespace {

// The numbers of [a, b, ...], or of {"a": ..., "b": ...} as JSON has them.
void ReadNumbers(const Value& value, std::string_view names, size_t fewest,
                 std::initializer_list<float*> numbers) {
  if (!value.is_map() && (value.items().size() < fewest || value.items().size() > numbers.size()))
    value.Reject(fmt::format("expected {} numbers", numbers.size()));
  int index = 0;
  for (float* number : numbers) {
    // One index serves both forms: for "xyz", 1 is the key y or the second item. ReadValue skips a
    // null, so that number keeps what it held.
    ReadValue(value.is_map() ? value[names.substr(index, 1)] : value[index], *number);
    ++index;
  }
}

Value WriteNumbers(std::string_view names, std::initializer_list<float> numbers) {
  Value out;
  for (size_t i = 0; i < names.size(); ++i) out.Set(names.substr(i, 1), numbers.begin()[i]);
  return out;
}

Color ReadHexColor(const Value& value) {
  const std::string& text = value.AsText();
  const bool hex = text.starts_with('#') && text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos;
  std::string digits;
  // Up to four digits are a short form, each one doubled: #f80 gives ff8800, then ff8800ff with
  // the opaque alpha, hence red 255, green 136, blue 0.
  for (size_t i = 1; i < text.size(); ++i) digits.append(text.size() <= 5 ? 2 : 1, text[i]);
  if (digits.size() == 6) digits += "ff";
  if (!hex || digits.size() != 8) value.Reject(fmt::format("'{}' is not a colour", text));
  const unsigned long rgba = std::stoul(digits, nullptr, 16);
  return Color::Hex(rgba >> 8, (rgba & 255) / 255.f);
}

}  // namespace

EnumInfo::EnumInfo(std::string_view name, std::string_view declaration) : name(name) {
  int next = 0;
  for (const std::string& member : Split(declaration, ",")) {
    const List<std::string> sides = Split(member, "=");
    // Counts on as the language does: `Calm, Cross = 5, Sad` gives 0, 5, 6. A given value must be
    // a plain decimal integer, as value() throws on anything else.
    if (sides.count() > 1) next = static_cast<int>(ParseInteger(Trim(sides[1])).value());
    if (!Trim(sides[0]).empty()) members.emplace_back(Trim(sides[0]), next++);
  }
}

int EnumInfo::Read(const Value& value) const {
  if (const int* number = members.Find(value.AsText())) return *number;
  // Member names are tried before digits. A number is taken even when no member has it, and NameOf
  // prints such a number as digits.
  if (!ParseInteger(value.AsText())) value.Reject(fmt::format("{} has no member '{}'", name, value.AsText()));
  return FromValue<int>(value);
}

std::string EnumInfo::NameOf(int number) const {
  const auto found = std::ranges::find(members, number, &std::pair<std::string, int>::second);
  return found == members.end() ? std::to_string(number) : found->first;
}

void Codec<bool>::Read(const Value& value, bool& out, const Reading&) { out = value.AsBool(); }
Value Codec<bool>::Write(const bool& in) { return in; }

void Codec<float>::Read(const Value& value, float& out, const Reading&) {
  // Compared as a double, before narrowing: 1e39 has no finite float.
  if (std::abs(value.AsNumber()) > std::numeric_limits<float>::max())
    value.Reject("the number is out of range");
  out = value.AsFloat();
}
Value Codec<float>::Write(const float& in) { return in; }

void Codec<double>::Read(const Value& value, double& out, const Reading&) { out = value.AsNumber(); }
Value Codec<double>::Write(const double& in) { return in; }

void Codec<std::string>::Read(const Value& value, std::string& out, const Reading&) { out = value.AsText(); }
Value Codec<std::string>::Write(const std::string& in) { return in; }

void Codec<Value>::Read(const Value& value, Value& out, const Reading&) { out = value; }
Value Codec<Value>::Write(const Value& in) { return in; }

void Codec<Vec2>::Read(const Value& value, Vec2& out, const Reading&) {
  if (value.is_scalar()) return void(out = {value.AsFloat(), value.AsFloat()});
  ReadNumbers(value, "xy", 2, {&out.x, &out.y});
}
Value Codec<Vec2>::Write(const Vec2& in) { return WriteNumbers("xy", {in.x, in.y}); }

void Codec<Vec3>::Read(const Value& value, Vec3& out, const Reading&) {
  // A lone number is z here, not every axis as in Vec2: 90 gives (0, 0, 90).
  if (value.is_scalar()) return void(out = {0, 0, value.AsFloat()});
  ReadNumbers(value, "xyz", 2, {&out.x, &out.y, &out.z});
}
Value Codec<Vec3>::Write(const Vec3& in) { return WriteNumbers("xyz", {in.x, in.y, in.z}); }

void Codec<Color>::Read(const Value& value, Color& out, const Reading&) {
  if (value.is_scalar()) return void(out = ReadHexColor(value));
  ReadNumbers(value, "rgba", 3, {&out.r, &out.g, &out.b, &out.a});
}
// Hex would lose values outside 0 to 1 and steps finer than 1/255.
Value Codec<Color>::Write(const Color& in) { return WriteNumbers("rgba", {in.r, in.g, in.b, in.a}); }

}  // namespace sixkeys
