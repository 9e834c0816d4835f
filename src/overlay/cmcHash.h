#pragma once
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>
#include <vector>

// A string hash table with chained buckets; keys are compared exactly.
class cmcHash {
 public:
  struct Node {
    std::string key;
    int32_t value;
  };

  // A bucket count of 0 means 1031.
  explicit cmcHash(uint32_t buckets = 0);

  // Inserts the key at the head of its bucket; a key already present is fatal.
  void Add(const std::string& key, int32_t value);
  const Node* Find(std::string_view key) const;

  static uint32_t BucketOf(std::string_view key, uint32_t buckets);

 private:
  std::vector<std::forward_list<Node>> buckets_;
};
