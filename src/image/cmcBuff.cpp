/*
 * Keeps the content as a window in a vector: start_ is its first byte, capacity_ the room from
 * there to the vector's end. Copying in goes through Put and SetLength, which calls Reallocate
 * when the window is too small; PopFront only moves the window's start. The room left in front
 * comes back when Reallocate copies the content to the start of a new vector.
 */
#include "image/cmcBuff.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/FatalError.h"

// size must not be below length_, as the whole content is copied.
void cmcBuff::Reallocate(size_t size) {
  std::vector<uint8_t> fresh(std::max<size_t>(size, 1), kFill);
  std::copy(Bytes(), Bytes() + length_, fresh.begin());
  storage_.swap(fresh);
  start_ = 0;
  capacity_ = static_cast<int32_t>(storage_.size());
}

void cmcBuff::SetLength(int32_t n) {
  n = std::max(n, 0);
  // Going from 100 bytes to 101 at a capacity of 100 allocates 101 + 25 = 126.
  if (n > capacity_)
    Reallocate(static_cast<size_t>(n) + static_cast<size_t>(length_ / 4));
  else if (n > length_)
    std::fill(Bytes() + length_, Bytes() + n, kFill);
  length_ = n;
}

bool cmcBuff::Owns(const uint8_t* p) const {
  // Unlike the built-in operator, std::less_equal also orders pointers into different arrays.
  const std::less_equal<const uint8_t*> le;
  return le(storage_.data(), p) && !le(storage_.data() + storage_.size(), p);
}

void cmcBuff::Put(int32_t at, const uint8_t* bytes, int32_t n) {
  n = std::max(n, 0);
  if (Owns(bytes) && at + n > capacity_) {
    // Growing would free the source: take it out first.
    const std::vector<uint8_t> source(bytes, bytes + n);
    SetLength(at + n);
    std::copy(source.begin(), source.end(), Bytes() + at);
    return;
  }
  SetLength(at + n);
  if (n > 0) std::memmove(Bytes() + at, bytes, static_cast<size_t>(n));
}

void cmcBuff::AssignBuff(const cmcBuff& other) {
  if (&other != this) AssignBytes(other.Bytes(), other.Length());
}

void cmcBuff::AppendBuff(const cmcBuff& other) { AppendBytes(other.Bytes(), other.Length()); }

void cmcBuff::AppendRepeated(uint8_t b, int32_t n) {
  const int32_t old = length_;
  SetLength(old + std::max(n, 0));
  std::fill(Bytes() + old, Bytes() + length_, b);
}

void cmcBuff::CheckIndex(int32_t i) const {
  if (i < 0 || i >= length_) FatalError("Out of cmcBuff element !");
}

uint8_t& cmcBuff::At(int32_t i) {
  CheckIndex(i);
  return Bytes()[i];
}

const uint8_t& cmcBuff::At(int32_t i) const {
  CheckIndex(i);
  return Bytes()[i];
}

int32_t cmcBuff::PopFront() {
  if (length_ == 0) return -1;
  const uint8_t first = *Bytes();
  ++start_;
  // Falls as start_ rises, so that both still add up to the storage size.
  --capacity_;
  --length_;
  return first;
}

void cmcBuff::Reset() {
  storage_.assign(1, kFill);
  storage_.shrink_to_fit();
  start_ = 0;
  length_ = 0;
  capacity_ = 1;
}

void cmcBuff::Compact() { Reallocate(static_cast<size_t>(length_)); }

void cmcBuff::FillAll(uint8_t b) { std::fill(Bytes(), Bytes() + length_, b); }
