#pragma once
#include <Qt>

// The decorations of a dialog: a title with its system menu and a close
// button, without the minimise and maximise buttons of a main window.
inline constexpr Qt::WindowFlags kQtDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                  Qt::WindowCloseButtonHint;
