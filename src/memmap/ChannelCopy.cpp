/*
 * Copies a channel as raw entry bytes and pastes it by decoding those bytes through the record.
 */
#include "memmap/ChannelCopy.h"

#include <vector>

#include "cells/datCh.h"
#include "image/cmcEeprom.h"
#include "memmap/indEditedRadio.h"

void CopyChannel(indEditedRadio& radio, const datCh& record) {
  radio.PutCopyBuffer(datCh::kConv, radio.Entry(kConvChannels, record.Row), kChannelCopyLength);
}

void PasteChannel(const indEditedRadio& radio, datCh& record) {
  // A scratch image lets Load decode the bytes at the row's usual offset, leaving the real image
  // untouched.
  std::vector<uint8_t> scratch(cmcEeprom::kImageSize);
  if (!kConvChannels.HasRow(record.Row) ||
      radio.GetCopyBuffer(datCh::kConv, scratch.data() + kConvChannels.EntryOffset(record.Row),
                          kChannelCopyLength) != 0)
    return;
  uint8_t* image = record.Image;
  record.SetImage(scratch.data());
  record.Load(datCh::kConv, record.Row);
  // The record must leave scratch before the vector is freed.
  record.SetImage(image);
}
