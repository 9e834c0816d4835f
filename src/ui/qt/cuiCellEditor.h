#pragma once
#include <QLineEdit>
#include <functional>

// The sheet's in-place editor: a borderless line of at most 64 characters
// over the edited cell. The keys that end an edit (Enter, Up, Down, Escape,
// Page Up, Page Down) go to OnKey instead of the line; losing the focus to
// another control of the application calls OnLeave.
class cuiCellEditor : public QLineEdit {
 public:
  static constexpr int kMaxLength = 64;

  explicit cuiCellEditor(QWidget* parent);

  std::function<void(int key)> OnKey;
  std::function<void()> OnLeave;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
