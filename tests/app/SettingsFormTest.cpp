/*
 * Checks how a settings form turns its fields into an environment's values and stored settings.
 * The fixture points the user's settings at a temporary folder, builds environ, and makes forms
 * from it with two fixed ports. A test fills in a form, asks Fault for the complaint, and calls
 * Apply, which carries accepted values into environ and on into the store. Stored then reads the
 * keys back apart from environ.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSettings>
#include <QSize>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/indSettingsForm.h"
#include "settings/indEnviron.h"
#include "support/TestPlatform.h"

namespace {

class SettingsFormTest : public PlatformTest {
 protected:
  SettingsFormTest() {
    UseProjectOverlay();
    // QSettings::setPath affects only the QSettings objects made after it, so it has to run before
    // environ is built.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(temp.File("config")));
    // The XDG rules want the runtime folder open to its owner alone, hence mode 0700.
    mkdir(temp.File("run").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", temp.File("run").c_str(), 1);
    environ =
        std::make_unique<indEnviron>("QX-48DN form test", indEnviron::kUserKey, QSize(1024, 768));
  }
  // The variable belongs to the whole process and would otherwise still name this test's folder in
  // the tests that follow.
  ~SettingsFormTest() override { unsetenv("XDG_RUNTIME_DIR"); }

  // The second port has no adapter name, so its label must be the bare path without trailing
  // blanks.
  indSettingsForm Form() const {
    return indSettingsForm(*environ,
                           {{"/dev/ttyUSB0", "FT232R USB UART", true}, {"/dev/ttyS0", "", false}});
  }
  static QVariant Stored(const char* key) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velk", "QX-48DN").value(key);
  }

  std::unique_ptr<indEnviron> environ;
};

TEST_F(SettingsFormTest, OffersTheSystemsPortsWithTheirAdapterNames) {
  const indSettingsForm form = Form();
  ASSERT_EQ(form.Choices().size(), 2u);
  EXPECT_EQ(form.Choices()[0].label, "/dev/ttyUSB0  FT232R USB UART");
  EXPECT_EQ(form.Choices()[0].device, "/dev/ttyUSB0");
  EXPECT_EQ(form.Choices()[1].label, "/dev/ttyS0");
}

TEST_F(SettingsFormTest, AChosenLabelStandsForItsDeviceAndATypedPathForItself) {
  indSettingsForm form = Form();
  // A listed label reads back as its device. Text that matches no label is kept as a path, with
  // the blanks around it trimmed.
  form.SetDevice(1, "/dev/ttyUSB0  FT232R USB UART");
  form.SetDevice(2, "  /dev/qx48dn-cable ");
  form.SetDevice(3, "");
  EXPECT_EQ(form.Device(1), "/dev/ttyUSB0");
  EXPECT_EQ(form.Device(2), "/dev/qx48dn-cable");
  EXPECT_EQ(form.Device(3), "");
}

TEST_F(SettingsFormTest, RefusesWhatCannotNameADeviceOrAFontSize) {
  struct Case {
    const char* device;
    int32_t font_size;
    const char* fault;
  };
  // An empty fault marks an accepted row. 25 and 1000 are the accepted ends of the range, 24 and
  // 1001 the nearest refused values.
  const Case cases[] = {
      {"/dev/ttyUSB1", 100, ""},
      {"", 25, ""},
      {"", 1000, ""},
      {"ttyUSB1", 100, "COM4: the device must be a full path, such as /dev/ttyUSB0."},
      {"/dev/tty\x01", 100, "COM4: the device path holds a control character."},
      {"/dev/", 100, "COM4: the device path names a folder."},
      {"", 24, "The font size must lie between 25 and 1000 %."},
      {"", 1001, "The font size must lie between 25 and 1000 %."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.font_size));
    indSettingsForm form = Form();
    form.SetDevice(4, c.device);
    form.FontSize = c.font_size;
    EXPECT_EQ(form.Fault(), c.fault);
    // The rows share environ, so the 1000 that an accepted row leaves must not reach the next one.
    environ->FontSizePercentage = 100;
    EXPECT_EQ(form.Apply(*environ), std::string(c.fault).empty());
    // A refused Apply must leave the 100 set above. The rows with 24 and 1001 show this, as the
    // device faults carry 100 themselves.
    EXPECT_EQ(environ->FontSizePercentage, c.fault[0] ? 100 : c.font_size);
  }
}

TEST_F(SettingsFormTest, ApplyStoresTheValuesAndSavesThemAtOnce) {
  environ->PortDevices = {{2, "/dev/old"}, {12, "/dev/ttyACM3"}};
  indSettingsForm form = Form();
  EXPECT_EQ(form.Device(2), "/dev/old");
  // An empty device removes the entry for COM2 from the map instead of leaving an empty string
  // there.
  form.SetDevice(2, "");
  form.SetDevice(5, "/dev/qx48dn-cable");
  form.HighSpeed = false;
  form.VerifyWrite = true;
  form.FontSize = 150;
  ASSERT_TRUE(form.Apply(*environ));
  // COM12 lies beyond the dialog's entries and keeps its device.
  EXPECT_EQ(environ->PortDevices,
            (std::map<int32_t, std::string>{{5, "/dev/qx48dn-cable"}, {12, "/dev/ttyACM3"}}));
  EXPECT_EQ(environ->HighSpeed, 0);
  EXPECT_EQ(environ->VerifyWrite, 1);
  EXPECT_EQ(Stored("Global/PortDevice5").toString(), "/dev/qx48dn-cable");
  EXPECT_EQ(Stored("Global/VerifyWrite").toInt(), 1);
  EXPECT_EQ(Stored("Global/ComSpeedHigh").toInt(), 0);
  EXPECT_EQ(Stored("View Option/FontSize Percentage").toInt(), 150);
}

TEST_F(SettingsFormTest, TheFrequencyPlanIsCheckedAndStoredInItsOwnForm) {
  indSettingsForm form = Form();
  // A semicolon does not separate ranges, so the whole text is taken as one range and quoted in
  // the fault.
  form.FrequencyPlan = "146-174;400-470";
  EXPECT_EQ(form.Fault(),
            "Frequency plan: \"146-174;400-470\" is not a range such as 146-174 (MHz).");
  EXPECT_FALSE(form.Apply(*environ));
  EXPECT_EQ(environ->FrequencyPlan, "");
  form.FrequencyPlan = " 146 - 174,400-470.5 ";
  ASSERT_TRUE(form.Apply(*environ));
  EXPECT_EQ(environ->FrequencyPlan, "146-174, 400-470.5");
  EXPECT_EQ(Stored("Global/FrequencyPlan").toString(), "146-174, 400-470.5");
  form.FrequencyPlan = "";
  ASSERT_TRUE(form.Apply(*environ));
  // An empty plan removes its key: value() gives an invalid QVariant for a key that is absent.
  EXPECT_FALSE(Stored("Global/FrequencyPlan").isValid());
}

}  // namespace
