#pragma once
#include <cstdint>

#include "cells/ImageLists.h"

class datCh;
class indEditedRadio;

// The copy buffer holds a conventional channel as its entry's bytes; pasting
// takes from them only what the channel record decodes.
constexpr int32_t kChannelCopyLength = kConvChannels.size;

void CopyChannel(indEditedRadio& radio, const datCh& record);
// The record's fields from the copy buffer, when it holds a channel.
void PasteChannel(const indEditedRadio& radio, datCh& record);
