#pragma once
#include <cstdint>
#include <vector>

// One memory image: the radio's configuration memory byte for byte.
class cmcEeprom {
 public:
  // Frees the bytes, then allocates size bytes (none for 0 or less), all zero.
  // The bytes are cleared even when the size does not change.
  void SetSize(int32_t size);
  int32_t Size() const { return static_cast<int32_t>(data_.size()); }
  bool IsValidAddress(int32_t address) const { return address >= 0 && address < Size(); }
  void Fill(uint8_t value);
  // An address outside the image is fatal.
  void SetByte(int32_t address, uint8_t value);
  uint8_t GetByte(int32_t address) const;
  // Copy count bytes in or out; a range not wholly inside the image does nothing.
  void SetBlock(int32_t address, const uint8_t* source, int32_t count);
  void GetBlock(int32_t address, uint8_t* destination, int32_t count) const;
  cmcEeprom& Assign(const cmcEeprom& other);
  bool Equals(const cmcEeprom& other) const { return data_ == other.data_; }
  bool Differs(const cmcEeprom& other) const { return !Equals(other); }

  // The bytes themselves, for the codecs; null for an empty image. They stay
  // where they are for as long as the size does not change.
  uint8_t* Data() { return data_.empty() ? nullptr : data_.data(); }
  const uint8_t* Data() const { return data_.empty() ? nullptr : data_.data(); }

  static constexpr int32_t kImageSize = 0x2000;

 private:
  bool InRange(int32_t address, int32_t count) const {
    return address >= 0 && address < Size() && count > 0 && count <= Size() - address;
  }
  std::vector<uint8_t> data_;
};
