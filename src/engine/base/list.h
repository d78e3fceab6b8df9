// The containers that game code uses: an index or key that is not there is a scene error.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace sixkeys {

// Tells operator[], which has no room for a second argument, its caller's line: the implicit
// conversion from an integer happens at the call, so the default argument records that place.
struct ListIndex {
  template <class Number>
    requires std::is_integral_v<Number>
  ListIndex(Number value, SourceLine line = SourceLine::current())
      : value(static_cast<long>(value)), line(line) {}
  long value;
  SourceLine line;
};

[[noreturn]] void FailIndex(ListIndex index, size_t size);

// Iterators and data() are the vector's own and go unchecked.
template <class T>
class List : public std::vector<T> {
  using Base = std::vector<T>;

 public:
  using Base::Base;
  List() = default;
  List(Base items) : Base(std::move(items)) {}

  int count() const { return static_cast<int>(this->size()); }
  bool HasIndex(long index) const { return index >= 0 && index < count(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const {
    const auto found = std::find(this->begin(), this->end(), item);
    return found == this->end() ? -1 : static_cast<int>(found - this->begin());
  }
  // Removes the first equal item, if there is one.
  void Remove(const T& item) {
    if (const int index = IndexOf(item); index >= 0) RemoveAt(index);
  }
  void RemoveAt(ListIndex index) { this->erase(this->begin() + Checked(index)); }

  // decltype(auto) passes on just what the vector returns, which for List<bool> is a proxy by
  // value and not a reference.
  decltype(auto) operator[](ListIndex index) { return Base::operator[](Checked(index)); }
  decltype(auto) operator[](ListIndex index) const { return Base::operator[](Checked(index)); }
  decltype(auto) front() { return (*this)[0]; }
  decltype(auto) front() const { return (*this)[0]; }
  // An empty list asks for index -1 here, which Checked refuses.
  decltype(auto) back() { return (*this)[count() - 1]; }
  decltype(auto) back() const { return (*this)[count() - 1]; }

 private:
  size_t Checked(ListIndex index) const {
    // Tested while still signed, before -1 could turn into a huge size_t.
    if (!HasIndex(index.value)) FailIndex(index, this->size());
    return index.value;
  }
};

// A small dictionary that keeps its keys in the order they were added, as the save files do.
template <class Key, class T>
class Map : public std::vector<std::pair<Key, T>> {
 public:
  using std::vector<std::pair<Key, T>>::vector;

  int count() const { return static_cast<int>(this->size()); }
  const T* Find(const Key& key) const {
    // A linear search. The inherited emplace_back does not look for duplicates; of equal keys, the
    // first is the one found.
    for (const auto& entry : *this)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  T* Find(const Key& key) { return const_cast<T*>(std::as_const(*this).Find(key)); }
  bool Contains(const Key& key) const { return Find(key) != nullptr; }
  const T& At(const Key& key, SourceLine line = SourceLine::current()) const {
    if (const T* found = Find(key)) return *found;
    Fail("no such key", line);
  }
  // Adds a missing key with a T{} value, so use Find or At to look without adding. An addition may
  // move the entries, which ends earlier references and pointers to them.
  T& operator[](const Key& key) {
    T* found = Find(key);
    return found ? *found : this->emplace_back(key, T{}).second;
  }
  void Remove(const Key& key) {
    std::erase_if(*this, [&](const auto& entry) { return entry.first == key; });
  }
};

}  // namespace sixkeys
