/*
 * Runs a print document on a Qt paged device. BeginDoc starts the painter and creates the drawing
 * canvas, NewPage advances the device, and EndDoc takes both down again; Canvas returns the
 * measuring canvas whenever no drawing canvas exists.
 */
#include "platform/qt/QtPrinter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

#include "platform/MessageBox.h"
#include "platform/Platform.h"

QtPrinter::QtPrinter(QPagedPaintDevice& device, Failure failure)
    : device_(device), failure_(std::move(failure)), measuring_(device) {
  QPageLayout layout = device_.pageLayout();
  layout.setMode(QPageLayout::FullPageMode);
  device_.setPageLayout(layout);
}

int32_t QtPrinter::Dpi() const { return device_.logicalDpiY(); }
int32_t QtPrinter::PageWidth() const { return device_.width(); }
int32_t QtPrinter::PageHeight() const { return device_.height(); }

bool QtPrinter::BeginDoc() {
  if (!painter_.begin(&device_)) {
    Platform::Messages().Show(nullptr, failure_.text, failure_.caption, MessageBox::Icon::Error,
                              MessageBox::Buttons::Ok);
    return false;
  }
  // Created only once the painter is active, so a failed start leaves Canvas measuring.
  drawing_.emplace(painter_);
  return true;
}

void QtPrinter::NewPage() { device_.newPage(); }

void QtPrinter::EndDoc() {
  // The canvas was built on the painter, so it goes first.
  drawing_.reset();
  painter_.end();
}

cmcCanvas& QtPrinter::Canvas() {
  return drawing_ ? static_cast<cmcCanvas&>(*drawing_) : measuring_;
}
