#pragma once
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "overlay/cmcGTex.h"

// Values made from the text of one load of a text table, each by its name,
// made once: they are dropped when a value is asked of another table or of
// another load. The table is only compared, never reached through the
// cache, so a table that is gone does no harm.
template <typename Value>
class cmcLoadCache {
 public:
  // The value of name, made by make(table, name) unless it was made from
  // this load; valid until a value is asked of another table or load.
  template <typename Make>
  const Value& Get(cmcGTex& table, std::string_view name, Make make) {
    const uint64_t generation = table.Generation();
    if (table_ != &table || generation_ != generation) {
      values_.clear();
      names_.clear();
      table_ = &table;
      generation_ = generation;
    }
    auto it = values_.find(name);
    if (it == values_.end()) {
      Value value = make(table, std::string(name));
      const std::string& key = names_.emplace_front(name);
      it = values_.emplace(key, std::move(value)).first;
    }
    return it->second;
  }

 private:
  const cmcGTex* table_ = nullptr;
  uint64_t generation_ = 0;
  std::forward_list<std::string> names_;  // the keys' texts, which never move
  std::unordered_map<std::string_view, Value> values_;
};
