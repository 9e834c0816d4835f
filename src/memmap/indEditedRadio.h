#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "cells/ImageLists.h"
#include "image/cmcEeprom.h"
#include "memmap/cmcFrequencyPlan.h"

// The radio being edited, as the memory map sees it: the image being edited,
// the model's template and the last saved state, the model variant, the
// identification block last received from a radio and the copy buffer. The
// cell handler works on the radio object it is handed, so several can be
// edited side by side.
class indEditedRadio {
 public:
  // CurrentImage holds 8192 zero bytes, ReferenceImage a copy of them and
  // SavedImage nothing.
  indEditedRadio();

  bool IsCps() const { return ModelIsCps != 0; }

  // The length bytes of the current image from offset. Offsets come from the
  // memory map's own tables, so an access outside the image is a programming
  // error: fatal in a debug build; a release build refuses it and hands out a
  // scratch area that belongs to no image.
  // A span of the current image that an accessor handed out.
  struct Access {
    int32_t offset;
    int32_t length;
  };

  uint8_t* At(int32_t offset, int32_t length = 1);
  const uint8_t* At(int32_t offset, int32_t length = 1) const;
  // The whole image, for the codecs that find their fields in it (recorded
  // as an access to all of it: which fields they read is not known here).
  uint8_t* Image() { return At(0, cmcEeprom::kImageSize); }
  const uint8_t* Image() const { return At(0, cmcEeprom::kImageSize); }
  // The whole image, for a codec that reads and writes only the bytes given
  // of it: those are recorded as its accesses.
  uint8_t* ImageAccessing(std::initializer_list<Access> accesses);
  // The whole image, for a codec that reads only the own numbering from it
  // (kNumberingBytes) and writes only through pointers it was handed.
  const uint8_t* NumberingImage() const;
  // The same bytes of the template.
  const uint8_t* TemplateAt(int32_t offset, int32_t length = 1) const;
  // The entry of a row of the list; a row outside the list is refused in the
  // same way.
  uint8_t* Entry(const ListTable& list, int32_t row);
  const uint8_t* Entry(const ListTable& list, int32_t row) const;
  const uint8_t* TemplateEntry(const ListTable& list, int32_t row) const;
  // The whole table of the list.
  uint8_t* Table(const ListTable& list) { return At(list.offset, list.Bytes()); }
  // The value of the list's count byte.
  int32_t Count(const CountedList& list) const { return *At(list.countByte); }
  // A 16-bit big-endian word.
  uint32_t Word(int32_t offset) const;
  void SetWord(int32_t offset, uint32_t value);

  // While set, every access to the current image through At, Entry, Table,
  // Word and Image (and every NoteRead) is appended to accesses. Copies of the
  // radio start without it.
  void RecordAccesses(std::vector<Access>* accesses) { recorder_.accesses = accesses; }
  // Records the bytes as read when the radio records its accesses: for the
  // codecs that read them through a pointer of their own.
  void NoteRead(int32_t offset, int32_t length) const {
    if (recorder_.accesses) recorder_.accesses->push_back({offset, length});
  }

  void PutCopyBuffer(int32_t kind, const uint8_t* bytes, int32_t length);
  bool CopyBufferMatches(int32_t kind, int32_t length) const;
  // 0 and the bytes copied when the buffer holds kind and length; 1 otherwise.
  int GetCopyBuffer(int32_t kind, uint8_t* destination, int32_t length) const;

  cmcEeprom CurrentImage;
  cmcEeprom ReferenceImage;
  cmcEeprom SavedImage;
  uint8_t ModelIsCps = 1;
  int32_t PrefixOffset = 0;
  uint8_t CloneInfoBlock[52] = {};
  // The frequencies the user's radios may use, which the application sets;
  // a used channel or block frequency outside it warns.
  cmcFrequencyPlan FrequencyPlan;
  // Fleet-size block ends that the user is being asked to confirm; while the
  // question is open, every cell of the blocks shows them.
  std::optional<std::array<int32_t, 3>> PendingBlockEnds;

  static constexpr int32_t kModelFlagOffset = 3513;
  // The image's data revision: the version of the program that wrote it.
  static constexpr int32_t kDataRevisionOffset = 4399;

 private:
  uint8_t* Checked(const cmcEeprom& image, int32_t offset, int32_t length) const;
  uint8_t* CheckedEntry(const cmcEeprom& image, const ListTable& list, int32_t row) const;
  uint8_t* Refused(const std::string& access, int32_t length) const;
  static std::string RowText(const ListTable& list, int32_t row);

  // Copied and assigned as none, so that a copy never records into the
  // recorder of the radio it was copied from.
  struct Recorder {
    Recorder() = default;
    Recorder(const Recorder&) {}
    Recorder& operator=(const Recorder& other) {
      if (this != &other) accesses = nullptr;
      return *this;
    }
    std::vector<Access>* accesses = nullptr;
  };

  Recorder recorder_;
  int32_t copy_kind_ = -1;
  std::vector<uint8_t> copy_bytes_;
  mutable std::vector<uint8_t> refused_;  // what a refused access reads and writes
};
