#pragma once
#include <QPainter>
#include <optional>
#include <string>

#include "platform/cmcPrinter.h"
#include "platform/qt/QtCanvas.h"

class QPagedPaintDevice;

// cmcPrinter on a Qt printer or PDF writer (not owned), laid out to its full
// page so that the canvas's origin is the paper's corner. Outside a document
// its canvas only measures.
class QtPrinter : public cmcPrinter {
 public:
  // The message box shown when the document cannot be started.
  struct Failure {
    std::string text;
    std::string caption;
  };
  QtPrinter(QPagedPaintDevice& device, Failure failure);

  int32_t Dpi() const override;
  int32_t PageWidth() const override;
  int32_t PageHeight() const override;
  bool BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  cmcCanvas& Canvas() override;

 private:
  QPagedPaintDevice& device_;
  Failure failure_;
  QPainter painter_;
  QtCanvas measuring_;
  std::optional<QtCanvas> drawing_;
};
