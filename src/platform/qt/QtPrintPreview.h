#pragma once
#include <QDialog>
#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

// Qt's print preview of the pages that draw paints on the printer, in a
// dialog whose Print button accepts it: the printing itself stays with the
// caller, page by page.
class QtPrintPreview : public QDialog {
 public:
  struct Texts {
    QString caption;
    QString print;
    QString cancel;
  };
  QtPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& draw, const Texts& texts,
                 QWidget* parent = nullptr);

  QPrintPreviewWidget& Preview() const { return *preview_; }
  QPushButton& PrintButton() const { return *print_; }

 private:
  QPrintPreviewWidget* preview_;
  QPushButton* print_;
};
