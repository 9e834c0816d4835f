#pragma once
#include "app/clone/indCloneBackups.h"
#include "app/clone/indCloneCommands.h"
#include "app/clone/indCloneMan.h"
#include "app/clone/qt/cuiCloneProgress.h"
#include "app/clone/qt/cuiInformation.h"

class QAction;
class cmcGTex;
class cuiMenu;
class indEnviron;
class indMain;
class indMainWindow;
class indWindowCommands;

// The clone commands of the window: the manager with its progress window,
// the information window, the backups, and the window's clone hooks.
class indWindowClone {
 public:
  indWindowClone(indMainWindow& window, indMain& main, indEnviron& environ, cmcGTex& table,
                 indWindowCommands& commands);

  // The clone menu's own two commands after Radio Information: whether a
  // write is read back and compared ("VerifyWrite"), and the backups folder
  // opened in the desktop's file manager. Once the window's menu is built.
  void AddMenuCommands(cuiMenu& menu);
  // The settings were changed elsewhere: the menu item shows them again.
  void SettingsChanged();
  // Shows the folder in the desktop's file manager, made first when missing.
  static void OpenFolder(const std::string& folder);
  QAction* VerifyCommand() const { return verify_; }
  QAction* BackupsCommand() const { return open_backups_; }

  indCloneMan& Manager() { return manager_; }
  indCloneCommands& Commands() { return commands_; }
  cuiCloneProgress& Progress() { return progress_; }

 private:
  void OpenBackupsFolder() const;

  indEnviron& environ_;
  cmcGTex& table_;
  QAction* verify_ = nullptr;
  QAction* open_backups_ = nullptr;
  indCloneMan manager_;
  cuiCloneProgress progress_;
  cuiInformationWindows information_;
  indCloneBackups backups_;
  indCloneCommands commands_;
};
