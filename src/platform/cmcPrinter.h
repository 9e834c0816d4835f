#pragma once
#include <cstdint>

class cmcCanvas;

// A printer as printing sees it: a document of pages drawn on one canvas, in
// printer pixels from the top-left corner of the paper.
class cmcPrinter {
 public:
  virtual ~cmcPrinter() = default;
  // The vertical resolution in dots per inch; printing uses it both ways.
  virtual int32_t Dpi() const = 0;
  virtual int32_t PageWidth() const = 0;
  virtual int32_t PageHeight() const = 0;
  // Starts a document on its first page; false when it cannot be started,
  // which the printer has reported itself.
  virtual bool BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  // The canvas of the page being printed; sheets are measured on it too.
  virtual cmcCanvas& Canvas() = 0;
};
