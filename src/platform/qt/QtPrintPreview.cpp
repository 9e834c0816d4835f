/*
 * Stacks Qt's preview widget above a Print and a Cancel button, which end the dialog as accepted
 * or rejected. The pages come from the draw callback, run whenever the widget requests them.
 */
#include "platform/qt/QtPrintPreview.h"

#include <QDialogButtonBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

QtPrintPreview::QtPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& draw,
                               const Texts& texts, QWidget* parent)
    : QDialog(parent), preview_(new QPrintPreviewWidget(&printer, this)) {
  setWindowTitle(texts.caption);
  // The lambda keeps its own copy of draw, since the widget can ask for pages after the
  // constructor has returned.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this,
          [draw](QPrinter* painted) { draw(*painted); });
  auto* buttons = new QDialogButtonBox(this);
  print_ = buttons->addButton(texts.print, QDialogButtonBox::AcceptRole);
  print_->setDefault(true);
  buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(preview_, 1);
  layout->addWidget(buttons);
  preview_->fitToWidth();
  resize(720, 860);
}
