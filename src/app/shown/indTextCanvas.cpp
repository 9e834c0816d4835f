/*
 * Hands over a drawn pattern text only once, so the next cell starts without it.
 */
#include "app/shown/indTextCanvas.h"

#include "cells/TextCodecs.h"

std::string indTextCanvas::TakeText(const std::string& display_text) {
  ClearCalls();
  if (!pattern_) return display_text;
  std::string text = TextCodecs::EscapeText(*pattern_);
  pattern_.reset();
  return text;
}
