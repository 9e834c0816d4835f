#pragma once
#include <functional>

class QWidget;
class cmcPrinter;

// The printer set-up dialog and the print preview, owned by the main window.
class PrinterSetup {
 public:
  using Draw = std::function<void(cmcPrinter& printer)>;
  virtual ~PrinterSetup() = default;
  // Anything can be printed on: an installed printer or a file.
  virtual bool CanPrint() const = 0;
  // The set-up dialog: the printer chosen (owned here, valid until the next
  // Choose), or null when the user cancelled.
  virtual cmcPrinter* Choose(QWidget* owner) = 0;
  // Shows what draw prints on the printer last chosen; true when the user
  // asks to print it.
  virtual bool Preview(QWidget* owner, const Draw& draw) = 0;
};
