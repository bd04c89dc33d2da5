#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

/// A small map that keeps its entries in the order they were first added. Lookups are linear.
template <class Key, class Mapped>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Mapped;
  using value_type = std::pair<Key, Mapped>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) (*this)[key] = value;
  }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  auto find(const Key& key) { return std::find_if(begin(), end(), HasKey{key}); }
  auto find(const Key& key) const { return std::find_if(begin(), end(), HasKey{key}); }
  bool contains(const Key& key) const { return find(key) != end(); }
  size_t erase(const Key& key) { return std::erase_if(entries_, HasKey{key}); }

  Mapped& operator[](const Key& key) {
    const auto found = find(key);
    return found != end() ? found->second : entries_.emplace_back(key, Mapped()).second;
  }

  bool operator==(const OrderedMap&) const = default;

 private:
  struct HasKey {
    const Key& key;
    bool operator()(const value_type& entry) const { return entry.first == key; }
  };

  std::vector<value_type> entries_;
};
