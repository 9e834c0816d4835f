#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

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
      table_ = &table;
      generation_ = generation;
    }
    auto it = values_.find(name);
    if (it == values_.end()) {
      std::string key(name);
      Value value = make(table, key);
      it = values_.emplace(std::move(key), std::move(value)).first;
    }
    return it->second;
  }

 private:
  const cmcGTex* table_ = nullptr;
  uint64_t generation_ = 0;
  std::map<std::string, Value, std::less<>> values_;
};
