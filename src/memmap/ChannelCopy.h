#pragma once
#include <cstdint>

class datCh;

// The copy buffer holds a conventional channel as its entry's bytes; pasting
// takes from them only what the channel record decodes.
constexpr int32_t kChannelCopyLength = 18;

void CopyChannel(const datCh& record);
// The record's fields from the copy buffer, when it holds a channel.
void PasteChannel(datCh& record);
