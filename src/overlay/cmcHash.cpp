/*
 * Maps strings to integers through chained buckets. Add and Find reach the same chain because both
 * use BucketOf with the bucket count fixed at construction.
 */
#include "overlay/cmcHash.h"

#include "platform/FatalError.h"

cmcHash::cmcHash(uint32_t buckets) : buckets_(buckets == 0 ? 1031 : buckets) {}

uint32_t cmcHash::BucketOf(std::string_view key, uint32_t buckets) {
  const uint32_t half = buckets / 2;
  uint32_t h = 0;
  uint32_t d = half;
  for (size_t i = 0; i < key.size(); ++i) {
    const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(key[i])));
    // Bytes count as signed, so 0xE9 adds -23 modulo 2^32. With 1031 buckets, "ab" gives 612, then
    // 1837, hence bucket 806.
    h = 2 * h + d + c;
    const unsigned char next = i + 1 < key.size() ? static_cast<unsigned char>(key[i + 1]) : 0;
    if (next & 1) {
      d >>= 1;
      if (d == 0) d = half;
    }
  }
  return h % buckets;
}

void cmcHash::Add(const std::string& key, int32_t value) {
  if (Find(key) != nullptr) FatalError("Overlapped Hash table.");
  buckets_[BucketOf(key, static_cast<uint32_t>(buckets_.size()))].push_front(Node{key, value});
}

const cmcHash::Node* cmcHash::Find(std::string_view key) const {
  for (const Node& n : buckets_[BucketOf(key, static_cast<uint32_t>(buckets_.size()))])
    if (n.key == key) return &n;
  return nullptr;
}
