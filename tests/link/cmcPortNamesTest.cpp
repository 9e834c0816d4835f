/*
 * Checks how port numbers, counted from 1, are turned into device paths. The names are built from
 * settings and a list of system ports; a setting decides its own port, the sorted list serves the
 * others, and a number beyond the list gets a made-up USB name.
 */
#include <gtest/gtest.h>

#include "link/cmcPortNames.h"

namespace {

// Deliberately out of order, with ttyS10 ahead of ttyS2, so that both the sorting and the
// comparison of numbers by value show.
const std::vector<SystemSerialPort> kSystem = {
    {"/dev/ttyS10", "", false},
    {"/dev/ttyUSB1", "CP2102 USB to UART", true},
    {"/dev/ttyS2", "", false},
    {"/dev/ttyACM0", "", true},
    {"/dev/ttyUSB0", "FT232R USB UART", true},
};

TEST(PortNamesTest, UsbAdaptersComeFirstThenTheOthersInTheOrderOfTheirNames) {
  const cmcPortNames names({}, kSystem);
  const char* expected[] = {"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS2",
                            "/dev/ttyS10"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(names.Resolve(n).device, expected[n - 1]) << n;
  // Past the five listed ports the name is ttyUSB with n - 1, here 5, and the port counts as not
  // known.
  EXPECT_EQ(names.Resolve(6).device, "/dev/ttyUSB5");
  EXPECT_TRUE(names.Resolve(5).known);
  EXPECT_FALSE(names.Resolve(6).known);
  EXPECT_EQ(names.Resolve(2).description, "FT232R USB UART");
}

TEST(PortNamesTest, ASettingNamesTheDeviceOfItsPort) {
  // Port 2's device is in the system list and brings its description along; port 3's is not, so
  // its description stays empty.
  const cmcPortNames names({{2, "/dev/ttyUSB1"}, {3, "/home/me/radio"}}, kSystem);
  EXPECT_EQ(names.Resolve(1).device, "/dev/ttyACM0");
  EXPECT_EQ(names.Resolve(2).device, "/dev/ttyUSB1");
  EXPECT_EQ(names.Resolve(2).description, "CP2102 USB to UART");
  EXPECT_EQ(names.Resolve(3).device, "/home/me/radio");
  EXPECT_EQ(names.Resolve(3).description, "");
}

TEST(PortNamesTest, WithoutSystemPortsCOMnIsTtyUSBnMinus1) {
  const cmcPortNames names({}, {});
  EXPECT_EQ(names.Resolve(1).device, "/dev/ttyUSB0");
  EXPECT_EQ(names.Resolve(4).device, "/dev/ttyUSB3");
}

TEST(PortNamesTest, TheCaptionShowsPortDeviceAndDescription) {
  const cmcPortNames names({}, kSystem);
  EXPECT_EQ(names.Caption(2), "COM2  /dev/ttyUSB0  FT232R USB UART");
  EXPECT_EQ(names.Caption(4), "COM4  /dev/ttyS2");
}

}  // namespace
