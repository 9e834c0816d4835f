#pragma once
// A page of the project's overlay on the real sheet widget, in a pane of a
// top-level window of a fixed size, on one model's initial image.
#include <QTest>
#include <QVBoxLayout>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "overlay/cmcGTex.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtImageList.h"
#include "qt/QtTestSupport.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

// The pages of the tree that one model shows, maker pages included.
inline std::vector<std::string> TreePages(bool cps) {
  std::ifstream in(QX_SOURCE_DATA_DIR "/QX48DN.OVL");
  const std::regex page(R"(%CallSheet:(\w+)\))");
  std::vector<std::string> pages;
  bool body = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('#', 0) == 0) body = line == "#GI_Tree_Main_Body";
    std::smatch m;
    if (!body || !std::regex_search(line, m, page)) continue;
    const bool other_model = line.find(cps ? "(Flag2=1)" : "(Flag1=1)") != std::string::npos;
    if (!other_model) pages.push_back(m[1]);
  }
  return pages;
}

// The tree images: plain coloured squares, image 5 the warning mark.
inline std::unique_ptr<QtImageList> TestTreeImages() {
  auto images = std::make_unique<QtImageList>(16, 16);
  const QColor colours[] = {Qt::darkGreen, Qt::darkYellow, Qt::white,
                            Qt::lightGray, Qt::red,        Qt::red};
  for (const QColor& c : colours) {
    QPixmap p(16, 16);
    p.fill(c);
    images->Add(QIcon(p));
  }
  return images;
}

class SheetWidgetTest : public QtModelTest {
 protected:
  SheetWidgetTest() {
    window.resize(900, 600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    pane = new QWidget(&window);
    layout->addWidget(pane);
    new QVBoxLayout(pane);
    pane->layout()->setContentsMargins(0, 0, 0, 0);
    window.show();
    QApplication::setActiveWindow(&window);
  }
  ~SheetWidgetTest() override { sheet.reset(); }

  // Opens the page as the main window does, with the view it was left with.
  cuiSheet& Open(const std::string& name, const cuiSheetCore::SavedView* view = nullptr) {
    sheet.reset();
    sheet = std::make_unique<cuiSheet>(pane, cmcGTex::Global(), Main().ActiveCell(), name,
                                       images.get());
    pane->layout()->addWidget(sheet.get());
    if (view) sheet->SetSavedView(*view);
    sheet->Show(100);
    sheet->show();
    sheet->Grid().setFocus();
    Settle();
    return *sheet;
  }
  cuiGrid& Grid() { return sheet->Grid(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    Settle();
  }
  // Each character goes where the focus is then: after the first the editor has it.
  void Type(const std::string& text) {
    for (char ch : text) {
      QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
      Settle();
    }
  }
  // The text the page shows in a cell, as drawn.
  std::string TextAt(cuiCellPos cell) {
    RecordingCanvas canvas;
    return sheet->Core().DrawCell(cell.col, cell.row, {0, 0, 100, 20}, canvas).text;
  }

  QWidget window;
  QWidget* pane = nullptr;
  std::unique_ptr<QtImageList> images = TestTreeImages();
  std::unique_ptr<cuiSheet> sheet;
};
