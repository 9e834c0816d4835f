#pragma once
#include <string>

class QWidget;

// Modal message boxes, owned by a window of the application.
class MessageBox {
 public:
  enum class Icon { None, Information, Warning, Error, Question };
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
  enum class Answer { Ok, Cancel, Yes, No };

  virtual ~MessageBox() = default;
  // owner is the window the box belongs to; null for the application window.
  virtual Answer Show(QWidget* owner, const std::string& text, const std::string& caption,
                      Icon icon, Buttons buttons) = 0;
};
