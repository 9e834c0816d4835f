/*
 * Sends the menu query of a serial port item to the active cell of an indMain and checks what
 * comes back. Query builds a cell for one port row, wraps it in a capsule and returns the cell
 * after HandleCell has changed it in place. The answer depends on the indEnviron shared with main:
 * a test sets PortDevices or ComPort first and queries afterwards.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QSize>
#include <memory>

#include "app/indMain.h"
#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "settings/indEnviron.h"
#include "support/TestPlatform.h"

namespace {

class PortMenuTest : public PlatformTest {
 protected:
  PortMenuTest() {
    UseProjectOverlay();
    // setPath does not affect QSettings objects that already exist, so it must come before the
    // indEnviron is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(temp.File("config")));
    settings = std::make_unique<indEnviron>("QX-48DN test", "Software\\Velk\\QX-48DN",
                                            QSize(1024, 768), indEnviron::Access::ReadOnly);
    main.Environ = settings.get();
  }
  // The capsule points to the local cell, so flags and caption set by the handler are in the
  // returned copy. Row 3 starts with the caption "COM&3".
  cmcCellObj Query(int32_t row, bool state_only = false) {
    cmcCellObj cell;
    cell.Category = CT_Null;
    cell.CellId = CL_Menu_Port_Com;
    cell.Row = row;
    cell.SetCaption("COM&" + std::to_string(row));
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.StateOnly = state_only;
    main.ActiveCell().HandleCell(capsule, false);
    return cell;
  }

  indMain main;
  std::unique_ptr<indEnviron> settings;
};

TEST_F(PortMenuTest, APortItemNamesTheDeviceThatStandsForIt) {
  settings->PortDevices[3] = "/dev/ttyRADIO";
  const cmcCellObj item = Query(3);
  EXPECT_TRUE(item.Flag(MenuFlag::NewCaption));
  EXPECT_EQ(item.Caption, "COM&3  /dev/ttyRADIO");
}

TEST_F(PortMenuTest, APortWithoutAKnownDeviceKeepsItsOwnCaption) {
  const cmcCellObj item = Query(99);  // no system reports 99 serial ports
  EXPECT_FALSE(item.Flag(MenuFlag::NewCaption));
  EXPECT_EQ(item.Caption, "COM&99");
}

// A tool button, or an item of a menu that is not open, asks only whether the
// port is the chosen one: the device is not looked up.
TEST_F(PortMenuTest, AStateOnlyQueryChecksThePortAndLeavesTheCaption) {
  settings->PortDevices[3] = "/dev/ttyRADIO";
  settings->ComPort = 3;
  const cmcCellObj item = Query(3, true);
  EXPECT_TRUE(item.Flag(MenuFlag::Checked));
  EXPECT_FALSE(item.Flag(MenuFlag::NewCaption));
  EXPECT_EQ(item.Caption, "COM&3");
}

}  // namespace
