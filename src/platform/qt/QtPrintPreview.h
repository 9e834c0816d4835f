#pragma once
#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

// Qt's print preview of the pages that draw paints on the printer, in a
// dialog whose Print button accepts it: the printing itself stays with the
// caller, page by page. Its tool bar moves between the pages (first,
// previous, next, last, "page n of m") and fits a page's width or the whole
// page; the dialog takes most of the available screen area and never more,
// so Print and Cancel stay on the screen.
class QtPrintPreview : public QDialog {
 public:
  struct Texts {
    QString caption;
    QString print;
    QString cancel;
    // First, previous, next and last page; "page %1 of %2"; fit width, fit page.
    QString first;
    QString previous;
    QString next;
    QString last;
    QString page_of;
    QString fit_width;
    QString fit_page;
  };
  QtPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& draw, const Texts& texts,
                 QWidget* parent = nullptr);

  QPrintPreviewWidget& Preview() const { return *preview_; }
  QPushButton& PrintButton() const { return *print_; }
  // The page shown, as the tool bar says it ("Page 2 of 28").
  QString PageText() const;
  enum class Command { First, Previous, Next, Last, FitWidth, FitPage };
  QAction& Action(Command command) const { return *actions_[static_cast<int>(command)]; }

  // Most of the work area, and never more than it.
  static QSize SizeFor(const QRect& available);

 private:
  void AddToolBar(const Texts& texts);
  void ShowPageNumber();

  QPrintPreviewWidget* preview_;
  QPushButton* print_ = nullptr;
  QLabel* page_ = nullptr;
  QString page_of_;
  QAction* actions_[6] = {};
};
