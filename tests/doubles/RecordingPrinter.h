#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"
#include "platform/cmcPrinter.h"

// A printer that draws on a recording canvas and keeps where each page's
// calls begin; for tests.
class RecordingPrinter : public cmcPrinter {
 public:
  RecordingPrinter(RecordingCanvas& canvas, int32_t dpi, int32_t width, int32_t height)
      : canvas_(canvas), dpi_(dpi), width_(width), height_(height) {}

  int32_t Dpi() const override { return dpi_; }
  int32_t PageWidth() const override { return width_; }
  int32_t PageHeight() const override { return height_; }
  bool BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  cmcCanvas& Canvas() override { return canvas_; }

  // "Begin", "NewPage" and "End" in the order they came.
  const std::vector<std::string>& Events() const { return events_; }
  // The pages of the documents: one from each BeginDoc, one more per NewPage.
  int32_t Pages() const { return static_cast<int32_t>(page_starts_.size()); }
  // The canvas calls of page n (from 0).
  std::vector<std::string> PageCalls(int32_t n) const;
  void RefuseBegin() { refuse_begin_ = true; }

 private:
  RecordingCanvas& canvas_;
  int32_t dpi_;
  int32_t width_;
  int32_t height_;
  bool refuse_begin_ = false;
  std::vector<std::string> events_;
  std::vector<size_t> page_starts_;  // index of the page's first canvas call
};
