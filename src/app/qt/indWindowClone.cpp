/*
 * Connects the clone manager, its views and the backups, then fills the window's clone hooks with
 * calls into the commands. The hooks capture this, so the object must stay at its address for as
 * long as they can be called.
 */
#include "app/qt/indWindowClone.h"

#include "app/indMain.h"
#include "app/qt/indMainWindow.h"
#include "app/qt/indWindowCommands.h"
#include "settings/indEnviron.h"

indWindowClone::indWindowClone(indMainWindow& window, indMain& main, indEnviron& environ, cmcGTex& table,
                               indWindowCommands& commands)
    : environ_(environ),
      progress_(window, table),
      information_(window, table, main.ActiveCell(), &window.TreeImages()),
      backups_(indCloneBackups::DefaultFolder()),
      commands_(main, manager_) {
  manager_.SetView(&progress_);
  manager_.SetEnviron(&environ_);
  commands_.SetInformationView(&information_);
  commands_.SetBackups(&backups_);
  commands.CloneReadHook = [this] { commands_.CloneRead(); };
  commands.CloneWriteHook = [this] {
    // Read at each write, so a changed setting applies to the next one.
    commands_.SetVerify(environ_.VerifyWrite != 0);
    commands_.CloneWrite();
  };
  commands.CloneInfoHook = [this] { commands_.CloneInfo(); };
}
