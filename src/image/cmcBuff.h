#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A growable byte buffer with cheap removal from the front.
class cmcBuff {
 public:
  cmcBuff() { Reset(); }
  cmcBuff(const cmcBuff& other) : cmcBuff() { AssignBuff(other); }
  cmcBuff& operator=(const cmcBuff& other) {
    AssignBuff(other);
    return *this;
  }

  // Growing past the capacity reallocates with room for a quarter of the
  // length more; bytes added by growing hold the fill byte. Shortening keeps
  // the storage. A negative length counts as 0.
  void SetLength(int32_t n);
  int32_t Length() const { return length_; }
  int32_t Capacity() const { return capacity_; }
  uint8_t* Bytes() { return storage_.data() + start_; }
  const uint8_t* Bytes() const { return storage_.data() + start_; }

  void AssignBuff(const cmcBuff& other);
  void AppendBuff(const cmcBuff& other);
  void AppendByte(uint8_t b) { AppendRepeated(b, 1); }
  // The source may lie inside this buffer's own content.
  void AppendBytes(const uint8_t* bytes, int32_t n) { Put(length_, bytes, n); }
  void AppendRepeated(uint8_t b, int32_t n);
  void AssignBytes(const uint8_t* bytes, int32_t n) { Put(0, bytes, n); }

  // Content byte i; an index outside the content is fatal.
  uint8_t& At(int32_t i);
  const uint8_t& At(int32_t i) const;
  // The first byte (0 to 255), removed without copying; -1 when empty.
  int32_t PopFront();

  void Reset();
  // Reallocates to exactly the length (at least one byte).
  void Compact();
  void FillAll(uint8_t b);

 private:
  void Reallocate(size_t size);
  void Put(int32_t at, const uint8_t* bytes, int32_t n);
  bool Owns(const uint8_t* p) const;
  void CheckIndex(int32_t i) const;

  static constexpr uint8_t kFill = 0;

  std::vector<uint8_t> storage_;  // never empty
  int32_t start_ = 0;             // first content byte in the storage
  int32_t length_ = 0;
  int32_t capacity_ = 0;  // bytes from start_ to the end of the storage
};
