/*
 * Opens the fleet window on request: the constructor installs a hook in the window's commands, and
 * a call of it reaches Show, which builds and places the window once and afterwards only brings it
 * forward.
 */
#include "app/fleet/qt/indWindowFleet.h"

#include <QScreen>
#include <algorithm>

#include "app/fleet/qt/indFleetWindow.h"
#include "app/qt/indWindowCommands.h"

namespace {
// Room for the frame the window manager adds around the window.
constexpr int kFrameAllowance = 40;
}  // namespace

indWindowFleet::indWindowFleet(QWidget& window, indMain& main, indEnviron& environ,
                               indWindowCommands& commands)
    : window_(window), main_(main), environ_(environ) {
  commands.FleetHook = [this] { Show(); };
}

// Defined here because deleting fleet_ needs the full type, which the header only declares.
indWindowFleet::~indWindowFleet() = default;

void indWindowFleet::Show() {
  if (!fleet_) {
    fleet_ = std::make_unique<indFleetWindow>(main_, environ_, &window_);
    PlaceOverWindow();
  }
  fleet_->show();
  fleet_->raise();
  fleet_->activateWindow();
}

// Centred on the main window, and whole on its screen.
void indWindowFleet::PlaceOverWindow() {
  // resize below sets the size without the frame, so the allowance comes off the height first:
  // 1040 leaves 1000.
  const QRect area = window_.screen()->availableGeometry().adjusted(0, 0, 0, -kFrameAllowance);
  QRect place(QPoint(), fleet_->size().boundedTo(area.size()));
  place.moveCenter(window_.frameGeometry().center());
  place.moveLeft(std::clamp(place.left(), area.left(), area.right() - place.width()));
  place.moveTop(std::clamp(place.top(), area.top(), area.bottom() - place.height()));
  fleet_->resize(place.size());
  fleet_->move(place.topLeft());
}
