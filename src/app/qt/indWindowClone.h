#pragma once
#include "app/indCloneBackups.h"
#include "app/indCloneCommands.h"
#include "app/indCloneMan.h"
#include "app/qt/cuiCloneProgress.h"
#include "app/qt/cuiInformation.h"

class cmcGTex;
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

  indCloneMan& Manager() { return manager_; }
  indCloneCommands& Commands() { return commands_; }
  cuiCloneProgress& Progress() { return progress_; }

 private:
  indEnviron& environ_;
  indCloneMan manager_;
  cuiCloneProgress progress_;
  cuiInformationWindows information_;
  indCloneBackups backups_;
  indCloneCommands commands_;
};
