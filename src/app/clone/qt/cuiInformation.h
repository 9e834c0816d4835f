#pragma once
#include <QDialog>
#include <string>

#include "app/clone/indInformationView.h"
#include "platform/qt/QtWindowHold.h"
#include "ui/cuiCellHandler.h"

class cmcGTex;
class QtImageList;

// A small modeless window that shows one overlay sheet whole, with a single
// button (the default and the cancel button) that closes it. Its owner takes
// no input while it is open.
class cuiInformation : public QDialog {
 public:
  cuiInformation(QWidget& owner, const std::string& caption, cmcGTex& table, cuiCellHandler handler,
                 const std::string& sheet_name, const QtImageList* images);

 private:
  QtWindowHold hold_;
};

// Opens a cuiInformation over the main window for each request.
class cuiInformationWindows : public indInformationView {
 public:
  cuiInformationWindows(QWidget& owner, cmcGTex& table, cuiCellHandler handler,
                        const QtImageList* images)
      : owner_(owner), table_(table), handler_(std::move(handler)), images_(images) {}
  void ShowInformation(const std::string& caption, const std::string& sheet_name) override;

 private:
  QWidget& owner_;
  cmcGTex& table_;
  cuiCellHandler handler_;
  const QtImageList* images_;
};
