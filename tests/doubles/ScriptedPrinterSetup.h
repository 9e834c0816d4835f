#pragma once
#include <deque>

#include "doubles/RecordingPrinter.h"
#include "platform/PrinterSetup.h"

// Answers the set-up dialog and the preview from queues (empty: OK), with a
// recording printer of A4 paper at 300 dpi; records the previews.
class ScriptedPrinterSetup : public PrinterSetup {
 public:
  bool can_print = true;
  std::deque<bool> choose_answers;
  std::deque<bool> preview_answers;
  int chosen = 0;
  int previews = 0;
  RecordingCanvas canvas;
  RecordingPrinter printer{canvas, 300, 2480, 3508};
  RecordingCanvas preview_canvas;
  RecordingPrinter preview_printer{preview_canvas, 300, 2480, 3508};

  bool CanPrint() const override { return can_print; }
  cmcPrinter* Choose(QWidget* owner) override {
    ++chosen;
    return Next(choose_answers) ? &printer : nullptr;
  }
  bool Preview(QWidget* owner, const Draw& draw) override {
    ++previews;
    draw(preview_printer);
    return Next(preview_answers);
  }

 private:
  static bool Next(std::deque<bool>& answers) {
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};
