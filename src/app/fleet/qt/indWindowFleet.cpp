#include "app/fleet/qt/indWindowFleet.h"

#include "app/fleet/qt/indFleetWindow.h"
#include "app/qt/indWindowCommands.h"

indWindowFleet::indWindowFleet(QWidget& window, indMain& main, indEnviron& environ,
                               indWindowCommands& commands)
    : window_(window), main_(main), environ_(environ) {
  commands.FleetHook = [this] { Show(); };
}

indWindowFleet::~indWindowFleet() = default;

void indWindowFleet::Show() {
  if (!fleet_) fleet_ = std::make_unique<indFleetWindow>(main_, environ_, &window_);
  fleet_->show();
  fleet_->raise();
  fleet_->activateWindow();
}
