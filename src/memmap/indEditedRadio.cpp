/*
 * Hands out pointers into the radio's images, with every span checked first, and keeps the copy
 * buffer. Accessors of the current image record the span through NoteRead and then call Checked,
 * which gives a pointer into the image or passes the access on to Refused. Row accessors go
 * through CheckedEntry, which turns a row into an offset before the same check. Template accessors
 * share these checks but record nothing.
 */
#include "memmap/indEditedRadio.h"

#include <algorithm>
#include <string>

#include "cells/CodecHelpers.h"
#include "cells/MptNumbers.h"
#include "platform/FatalError.h"

indEditedRadio::indEditedRadio() {
  CurrentImage.SetSize(cmcEeprom::kImageSize);
  ReferenceImage.Assign(CurrentImage);
}

uint8_t* indEditedRadio::Checked(const cmcEeprom& image, int32_t offset, int32_t length) const {
  // The offset is subtracted from the size, not added to the length, so the test cannot overflow.
  // In an image of 8192 bytes, offset 8190 allows a length of 2 and refuses 3.
  if (offset >= 0 && length >= 0 && length <= image.Size() - offset)
    return const_cast<uint8_t*>(image.Data()) + offset;
  return Refused(std::to_string(length) + " bytes at " + std::to_string(offset), length);
}

uint8_t* indEditedRadio::Refused(const std::string& access, int32_t length) const {
#ifndef NDEBUG
  FatalError("Out of EEPROM image address (" + access + ").");
#else
  // Grown only for a longer access, so that what an earlier refusal handed
  // out stays where it is.
  const size_t size = static_cast<size_t>(std::max(length, cmcEeprom::kImageSize));
  if (refused_.size() < size) refused_.resize(size);
  // Cleared at each refusal, so a refused read gives zeros and not what an earlier refused write
  // left here.
  std::fill(refused_.begin(), refused_.end(), 0);
  return refused_.data();
#endif
}

std::string indEditedRadio::RowText(const ListTable& list, int32_t row) {
  return "row " + std::to_string(row) + " of the list at " + std::to_string(list.offset);
}

uint8_t* indEditedRadio::At(int32_t offset, int32_t length) {
  NoteRead(offset, length);
  return Checked(CurrentImage, offset, length);
}

const uint8_t* indEditedRadio::At(int32_t offset, int32_t length) const {
  NoteRead(offset, length);
  return Checked(CurrentImage, offset, length);
}

uint8_t* indEditedRadio::ImageAccessing(std::initializer_list<Access> accesses) {
  for (const Access& access : accesses) NoteRead(access.offset, access.length);
  return Checked(CurrentImage, 0, cmcEeprom::kImageSize);
}

const uint8_t* indEditedRadio::NumberingImage() const {
  for (const NumberingSpan& span : kNumberingBytes) NoteRead(span.offset, span.length);
  return Checked(CurrentImage, 0, cmcEeprom::kImageSize);
}

const uint8_t* indEditedRadio::TemplateAt(int32_t offset, int32_t length) const {
  return Checked(ReferenceImage, offset, length);
}

uint8_t* indEditedRadio::CheckedEntry(const cmcEeprom& image, const ListTable& list,
                                      int32_t row) const {
  // The row is tested before its offset is used, because the offset of a row outside the list
  // could still lie inside the image and reach bytes of something else.
  if (!list.HasRow(row)) return Refused(RowText(list, row), list.size);
  // The images are told apart by address, as their contents may be equal, which they are after
  // construction.
  if (&image == &CurrentImage) NoteRead(list.EntryOffset(row), list.size);
  return Checked(image, list.EntryOffset(row), list.size);
}

uint8_t* indEditedRadio::Entry(const ListTable& list, int32_t row) {
  return CheckedEntry(CurrentImage, list, row);
}

const uint8_t* indEditedRadio::Entry(const ListTable& list, int32_t row) const {
  return CheckedEntry(CurrentImage, list, row);
}

const uint8_t* indEditedRadio::TemplateEntry(const ListTable& list, int32_t row) const {
  return CheckedEntry(ReferenceImage, list, row);
}

uint32_t indEditedRadio::Word(int32_t offset) const { return ReadBigEndian(At(offset, 2), 2); }

void indEditedRadio::SetWord(int32_t offset, uint32_t value) {
  WriteBigEndian(At(offset, 2), 2, value);
}

void indEditedRadio::PutCopyBuffer(int32_t kind, const uint8_t* bytes, int32_t length) {
  copy_kind_ = kind;
  // A negative length stores an empty buffer; without the limit the range would end before it
  // begins.
  copy_bytes_.assign(bytes, bytes + std::max(length, 0));
}

bool indEditedRadio::CopyBufferMatches(int32_t kind, int32_t length) const {
  return copy_kind_ == kind && static_cast<int32_t>(copy_bytes_.size()) == length;
}

int indEditedRadio::GetCopyBuffer(int32_t kind, uint8_t* destination, int32_t length) const {
  // The length must match exactly, so destination needs room for just length bytes; on a mismatch
  // it is left untouched.
  if (!CopyBufferMatches(kind, length)) return 1;
  std::copy(copy_bytes_.begin(), copy_bytes_.end(), destination);
  return 0;
}
