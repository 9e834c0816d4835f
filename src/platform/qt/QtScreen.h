#pragma once
#include "platform/datRect.h"

class QWidget;

// The desktop as Qt reports it, in the coordinates windows are placed in.

// The available geometry (the work area: the screen less task bars and docks)
// of the screen the widget is on; the primary screen's for none.
datRect QtWorkArea(const QWidget* widget);
// The widget's rectangle in screen coordinates (a window: its frame).
datRect QtScreenRect(const QWidget* widget);
// Moves the window centred over the control, inside the control's work area.
void QtCentreOver(QWidget& window, const QWidget& control);
