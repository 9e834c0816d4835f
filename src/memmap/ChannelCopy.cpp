#include "memmap/ChannelCopy.h"

#include <vector>

#include "app/indMain.h"
#include "cells/datCh.h"
#include "image/cmcEeprom.h"

namespace {
constexpr int32_t kChannels = 0x260;

int32_t Entry(int32_t row) { return kChannels + kChannelCopyLength * row; }
}  // namespace

void CopyChannel(const datCh& record) {
  indMain::Global().PutCopyBuffer(datCh::kConv, record.Image + Entry(record.Row),
                                  kChannelCopyLength);
}

void PasteChannel(datCh& record) {
  std::vector<uint8_t> scratch(cmcEeprom::kImageSize);
  if (indMain::Global().GetCopyBuffer(datCh::kConv, scratch.data() + Entry(record.Row),
                                      kChannelCopyLength) != 0)
    return;
  uint8_t* image = record.Image;
  record.SetImage(scratch.data());
  record.Load(datCh::kConv, record.Row);
  record.SetImage(image);
}
