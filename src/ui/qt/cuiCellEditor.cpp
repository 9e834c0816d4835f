#include "ui/qt/cuiCellEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>

cuiCellEditor::cuiCellEditor(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setMaxLength(kMaxLength);
  setTextMargins(2, 0, 0, 0);
  hide();
}

void cuiCellEditor::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      event->accept();
      if (OnKey) OnKey(event->key());
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

// A menu or popup of the line itself, or another application taking the
// focus, does not end the edit.
void cuiCellEditor::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
  if (isVisible() && OnLeave) OnLeave();
}
