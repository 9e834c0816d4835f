/*
 * Holds the image in a vector that only SetSize resizes. Single-byte access outside the image is
 * fatal, while a block copy that does not fit leaves both sides untouched.
 */
#include "image/cmcEeprom.h"

#include <algorithm>

#include "platform/FatalError.h"

void cmcEeprom::SetSize(int32_t size) {
  if (size != Size()) {
    data_.clear();
    data_.shrink_to_fit();
    if (size > 0) data_.resize(static_cast<size_t>(size));
  }
  std::fill(data_.begin(), data_.end(), 0);
}

void cmcEeprom::Fill(uint8_t value) { std::fill(data_.begin(), data_.end(), value); }

void cmcEeprom::SetByte(int32_t address, uint8_t value) {
  if (!IsValidAddress(address)) FatalError("Out of EEPROM image address (SetByte).");
  data_[static_cast<size_t>(address)] = value;
}

uint8_t cmcEeprom::GetByte(int32_t address) const {
  if (!IsValidAddress(address)) FatalError("Out of EEPROM image address (GetByte).");
  return data_[static_cast<size_t>(address)];
}

void cmcEeprom::SetBlock(int32_t address, const uint8_t* source, int32_t count) {
  // InRange compares count with the room left instead of adding it to the address, so a large
  // count cannot overflow.
  if (InRange(address, count)) std::copy(source, source + count, data_.begin() + address);
}

void cmcEeprom::GetBlock(int32_t address, uint8_t* destination, int32_t count) const {
  if (InRange(address, count))
    std::copy(data_.begin() + address, data_.begin() + address + count, destination);
}

cmcEeprom& cmcEeprom::Assign(const cmcEeprom& other) {
  if (this == &other) return *this;
  // Must come before Data() is taken, since it may move the bytes.
  SetSize(other.Size());
  other.GetBlock(0, Data(), other.Size());
  return *this;
}
