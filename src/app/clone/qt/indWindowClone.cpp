/*
 * Joins the clone commands to the main window: it connects manager, views, settings and backups,
 * and installs hooks through which the window's commands reach them. It also adds two entries to
 * the menu that holds the clone information command, one to switch verification and one to open
 * the backups folder. The verification switch lives in environ_.VerifyWrite, which the menu entry
 * mirrors and each write reads.
 */
#include "app/clone/qt/indWindowClone.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QUrl>

#include "app/edit/indEditCommands.h"
#include "app/indMain.h"
#include "app/qt/indMainWindow.h"
#include "app/qt/indWindowCommands.h"
#include "cells/CellIds.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtText.h"
#include "settings/indEnviron.h"
#include "ui/qt/cuiMenu.h"

// The constructor of commands_ registers its checks with manager_, so manager_ has to be
// constructed first; members are built in the order of their declaration, not of this list.
indWindowClone::indWindowClone(indMainWindow& window, indMain& main, indEnviron& environ,
                               cmcGTex& table, indWindowCommands& commands)
    : environ_(environ),
      table_(table),
      progress_(window, table),
      information_(window, table, main.ActiveCell(), &window.TreeImages()),
      backups_(indCloneBackups::DefaultFolder()),
      commands_(main, manager_) {
  manager_.SetView(&progress_);
  manager_.SetEnviron(&environ_);
  commands_.SetInformationView(&information_);
  commands_.SetBackups(&backups_);
  // The hooks keep this object's pointer, so they must not be called once it is gone.
  commands.CloneReadHook = [this] { commands_.CloneRead(); };
  commands.CloneWriteHook = [this] {
    // Read at each write, so a change of the setting applies to the next write without further
    // notice.
    commands_.SetVerify(environ_.VerifyWrite != 0);
    commands_.CloneWrite();
  };
  commands.CloneInfoHook = [this] { commands_.CloneInfo(); };
  commands.CompareWithRadioHook = [this, &main] {
    commands_.ReadToCompare(
        [&main](const cmcEeprom& image) { indEditCommands(main).CompareWithRadioImage(image); });
  };
}

// Finds the menu through the action itself: of the objects that hold the clone information action,
// the first that is a QMenu gets the new entries. The return after them keeps the entries from
// being added twice.
void indWindowClone::AddMenuCommands(cuiMenu& menu) {
  for (size_t i = 0; i < menu.Items().size(); ++i) {
    if (menu.CellOf(i).CellId != CL_Menu_Clone_Info) continue;
    QAction* info = menu.Items()[i];
    for (QObject* holder : info->associatedObjects()) {
      auto* clone_menu = qobject_cast<QMenu*>(holder);
      if (!clone_menu) continue;
      clone_menu->addSeparator();
      verify_ = clone_menu->addAction(QtText(table_.GetText("GI_AppInd_CloneMenu", 0)));
      verify_->setCheckable(true);
      // Set before the signal is connected, so building the menu does not write to the settings.
      verify_->setChecked(environ_.VerifyWrite != 0);
      QObject::connect(verify_, &QAction::toggled,
                       [this](bool on) { environ_.VerifyWrite = on ? 1 : 0; });
      open_backups_ = clone_menu->addAction(QtText(table_.GetText("GI_AppInd_CloneMenu", 1)));
      QObject::connect(open_backups_, &QAction::triggered, [this] { OpenBackupsFolder(); });
      return;
    }
  }
}

void indWindowClone::SettingsChanged() {
  // The entry exists only once AddMenuCommands has found its menu. A change of the check mark
  // fires toggled, which writes the setting back as 0 or 1: a stored 2 that switches the entry on
  // becomes 1. An unchanged mark fires nothing.
  if (verify_) verify_->setChecked(environ_.VerifyWrite != 0);
}

void indWindowClone::OpenBackupsFolder() const { OpenFolder(backups_.Folder()); }

void indWindowClone::OpenFolder(const std::string& folder) {
  const QString path = QString::fromStdString(folder);
  // Creates the folder with any missing parents, so there is something to open even before the
  // first backup. A folder that exists is left alone.
  QDir().mkpath(path);
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
