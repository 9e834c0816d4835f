/*
 * Passes command calls on to the main window, to the print hook or to the desktop, which opens the
 * help file.
 */
#include "app/qt/indWindowCommands.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/qt/indMainWindow.h"

bool indWindowCommands::CanPrintCurrentSheet() { return window_.CanPrintSheet(); }

void indWindowCommands::PrintSheets(bool all) {
  if (PrintHook) PrintHook(all);
}

void indWindowCommands::ShowHelpContents(const std::string& help_file) {
  const QFileInfo file(QString::fromStdString(help_file));
  // A missing file opens nothing; the path is made absolute because a local file URL needs a full
  // path.
  if (file.isFile()) QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

// Closing may still be refused: the window asks first.
void indWindowCommands::CloseMainWindow() { window_.close(); }

void indWindowCommands::ToggleToolBar() { window_.ToggleToolBar(); }

void indWindowCommands::RefreshToolBar() { window_.RefreshToolBar(); }
