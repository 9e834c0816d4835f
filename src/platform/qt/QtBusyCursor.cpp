/*
 * Qt stacks override cursors, so the shared flag passes on only changes of state and pairs each
 * restore with one set.
 */
#include "platform/qt/QtBusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
bool busy_set = false;
}

void QtBusyCursor::Set(bool busy) {
  if (busy == busy_set) return;
  busy_set = busy;
  if (busy)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

bool QtBusyCursor::IsSet() { return busy_set; }
