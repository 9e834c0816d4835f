// The Settings dialog driven with the mouse and keys, and the Port menu after it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/indMain.h"
#include "app/qt/indSettingsDialog.h"
#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "qt/QtTestSupport.h"
#include "settings/indEnviron.h"

namespace {

// Fills in the settings dialog with synthetic keys and clicks, presses Ok, and checks what reaches
// the stored settings and the Port menu. The constructor redirects the user's settings and runtime
// folder into the temporary folder, then builds one indEnviron that the main controller and the
// dialog share. The dialog gets a made-up list of one serial port, so no hardware is needed.
// Results are read back through a fresh QSettings rather than from the dialog, and the menu
// caption is obtained by passing a cell to the controller's handler.
class SettingsDialogTest : public QtModelTest {
 protected:
  SettingsDialogTest() {
    UseModel(true);
    // The path affects only QSettings objects created afterwards, so it has to be set before the
    // indEnviron is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(temp.File("config")));
    // Owner-only rights, as a runtime directory is expected to have.
    mkdir(temp.File("run").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", temp.File("run").c_str(), 1);
    environ =
        std::make_unique<indEnviron>("QX-48DN dialog test", indEnviron::kUserKey, QSize(1024, 768));
    Main().Environ = environ.get();
    dialog = std::make_unique<indSettingsDialog>(
        *environ, std::vector<SystemSerialPort>{{"/dev/ttyUSB0", "FT232R USB UART", true}});
    dialog->show();
    Settle();
  }
  ~SettingsDialogTest() override {
    // This body runs before the members are destroyed, and the controller in the base class
    // outlives them, so its pointer is cleared while the environment still exists.
    Main().Environ = nullptr;
    unsetenv("XDG_RUNTIME_DIR");
  }

  static void Type(QComboBox& box, const QString& text) {
    // Selecting everything first makes the typed text replace the current entry instead of being
    // added to it.
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), text);
  }
  // The caption the Port menu gives its item COM n.
  std::string PortItemCaption(int32_t port) {
    cmcCellObj cell;
    cell.Category = CT_Null;
    cell.CellId = CL_Menu_Port_Com;
    cell.Row = port;
    cell.SetCaption("COM&" + std::to_string(port));
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    // The handler rewrites the caption in the cell itself, so the local cell is both the question
    // and the answer.
    Main().ActiveCell().HandleCell(capsule, false);
    return cell.Caption;
  }
  static QVariant Stored(const char* key) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velk", "QX-48DN").value(key);
  }

  // Declared before the dialog, so it is destroyed after the dialog that was built on it.
  std::unique_ptr<indEnviron> environ;
  std::unique_ptr<indSettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, OkStoresTheChosenAndTypedDevicesAndThePortMenuNamesThem) {
  QComboBox& com1 = dialog->PortDevice(1);
  // One entry stands before the single port passed in, which puts the port at index 1, one Down
  // key from the start.
  ASSERT_EQ(com1.count(), 2);
  EXPECT_EQ(com1.itemText(1), "/dev/ttyUSB0  FT232R USB UART");
  com1.setFocus();
  QTest::keyClick(&com1, Qt::Key_Down);
  EXPECT_EQ(com1.currentText(), "/dev/ttyUSB0  FT232R USB UART");
  Type(dialog->PortDevice(3), "/dev/qx48dn-cable");
  dialog->Speed().setCurrentIndex(0);
  dialog->Verify().setFocus();
  QTest::keyClick(&dialog->Verify(), Qt::Key_Space);
  dialog->FontSize().selectAll();
  QTest::keyClicks(&dialog->FontSize(), "125");
  EXPECT_FALSE(dialog->BackupsFolder().text().isEmpty());
  QTest::keyClicks(&dialog->FrequencyPlan(), "146-174, 400-470");
  SaveScreenshot(*dialog, "settings-dialog");

  QTest::mouseClick(&dialog->Ok(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // Only the path is stored; the description shown after it in the list is dropped.
  EXPECT_EQ(Stored("Global/PortDevice1").toString(), "/dev/ttyUSB0");
  EXPECT_EQ(Stored("Global/PortDevice3").toString(), "/dev/qx48dn-cable");
  EXPECT_EQ(Stored("Global/ComSpeedHigh").toInt(), 0);
  EXPECT_EQ(Stored("Global/VerifyWrite").toInt(), 1);
  EXPECT_EQ(Stored("View Option/FontSize Percentage").toInt(), 125);
  EXPECT_EQ(Stored("Global/FrequencyPlan").toString(), "146-174, 400-470");
  EXPECT_EQ(PortItemCaption(3), "COM&3  /dev/qx48dn-cable");
}

TEST_F(SettingsDialogTest, AFaultIsShownAndTheDialogStaysWithNothingStored) {
  // Without a leading slash this is not a full path, so Ok must refuse it.
  Type(dialog->PortDevice(2), "ttyUSB7");
  QTest::mouseClick(&dialog->Ok(), Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->Fault().isVisible());
  EXPECT_EQ(dialog->Fault().text(), "COM2: the device must be a full path, such as /dev/ttyUSB0.");
  // The refusal leaves both the environment in memory and the stored settings untouched.
  EXPECT_TRUE(environ->PortDevices.empty());
  EXPECT_FALSE(Stored("Global/PortDevice2").isValid());

  // The same dialog is still usable: correcting the one field is enough for Ok to store and close.
  Type(dialog->PortDevice(2), "/dev/ttyUSB7");
  QTest::mouseClick(&dialog->Ok(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Stored("Global/PortDevice2").toString(), "/dev/ttyUSB7");
}

}  // namespace
