// The serial port over a pseudo-terminal.
#include <gtest/gtest.h>
#include <poll.h>

#include <string>
#include <vector>

#include "link/cmcComm.h"
#include "platform/PseudoTerminal.h"
#include "support/TestPlatform.h"

namespace {

// The expected values show how odd fields are settled: 9 data bits become 8 and 3 become 4, the
// nearest of the two bounds, instead of the whole text being refused.
TEST(CommModeTest, ModeTextsGiveTheirLineSettings) {
  const struct {
    const char* mode;
    int32_t baud;
    int32_t data_bits;
    bool parity_check;
    // A code, not a count: "1" gives 0, "1.5" gives 1 and "2" gives 2; a text that is no number,
    // such as "x", gives 0 like "1".
    int32_t stop_bits;
  } cases[] = {
      {"9600,N,8,1", 9600, 8, false, 0}, {"38400,n,8,1", 38400, 8, false, 0},
      {"9600,N,9,1", 9600, 8, false, 0}, {"9600,N,3,1", 9600, 4, false, 0},
      {"9600,M,8,2", 9600, 8, true, 2},  {"9600,o,7,1.5", 9600, 7, true, 1},
      {"9600,E,8,x", 9600, 8, false, 0},
  };
  for (const auto& c : cases) {
    const SerialDevice::LineSettings s = cmcComm::ParseMode(c.mode);
    EXPECT_EQ(s.baud, c.baud) << c.mode;
    EXPECT_EQ(s.data_bits, c.data_bits) << c.mode;
    EXPECT_EQ(s.parity_check, c.parity_check) << c.mode;
    EXPECT_EQ(s.stop_bits, c.stop_bits) << c.mode;
  }
}

// The port on virtual time, so that the line's own pace is under the test's control.
class CommTest : public PlatformTest {
 protected:
  // An ASSERT cannot be used in a constructor, so a line that fails to open is reported here but
  // does not keep the test body from running.
  CommTest() { EXPECT_TRUE(line.Open()) << line.Error(); }

  // What the other end has received, waiting up to patience_ms for count bytes.
  std::vector<uint8_t> Arrived(size_t count, int patience_ms = 5000) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    // A read may bring more than is still wanted, so the result can be longer than count; it is
    // shorter when the patience runs out first.
    while (bytes.size() < count) {
      const int32_t n = line.Read(chunk, sizeof chunk);
      if (n > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        continue;
      }
      pollfd none{};
      // With no descriptors to watch, poll is a plain sleep in real time. The virtual clock stands
      // still meanwhile, so waiting here lets no byte leave the port's simulated queue.
      if (poll(&none, 0, 20) < 0) break;  // give the line a moment, then look again
      // The waits add up over the whole call, not over each gap: a patience of 200 ends at the
      // eleventh wait, as 11 * 20 = 220.
      if (++waits_ * 20 > patience_ms) break;
    }
    waits_ = 0;
    return bytes;
  }

  PseudoTerminal line;
  cmcComm port;
  int waits_ = 0;
};

TEST_F(CommTest, OpensTheDeviceRawAtTheModesSpeed) {
  ASSERT_TRUE(port.Open(line.DevicePath(), "38400,N,8,1"));
  const SerialDevice::LineSettings s = line.LineSettings();
  EXPECT_EQ(s.baud, 38400);
  EXPECT_EQ(s.data_bits, 8);
  EXPECT_EQ(s.stop_bits, 0);
  // A port already open refuses a second Open and keeps both its device and its speed.
  EXPECT_FALSE(port.Open(line.DevicePath(), "9600,N,8,1"));
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(line.LineSettings().baud, 38400);
}

TEST_F(CommTest, SendTopsTheDeviceUpTo1024BytesOnceItsQueueHasFallenToHalf) {
  ASSERT_TRUE(port.Open(line.DevicePath(), "9600,N,8,1"));
  std::vector<uint8_t> message(3000);
  for (size_t i = 0; i < message.size(); ++i) message[i] = static_cast<uint8_t>(i * 31 + 7);
  port.Send(message.data(), static_cast<int32_t>(message.size()));
  // Send only queues the message; the device gets its first 1024 bytes when the timers due now
  // have run.
  pacer.RunFor(0);
  std::vector<uint8_t> received = Arrived(1024);
  EXPECT_EQ(received.size(), 1024u);
  EXPECT_EQ(port.Room(), 0);
  // Bytes handed to the device stay pending until the line has had time to carry them, so all 3000
  // still count although 1024 have reached the other end.
  EXPECT_EQ(port.Pending(), 3000);
  // A byte takes ten bits, so 9600 baud carries 960 bytes a second. After 500 ms 544 bytes remain,
  // still above half of 1024; after 560 ms 487 remain, below it.
  pacer.RunFor(500);  // 480 of the 1024 bytes have left at 9600 baud
  EXPECT_EQ(Arrived(1, 200).size(), 0u);
  pacer.RunFor(60);  // 537 have left: the device is topped up long before it runs empty
  // The difference is what the device has not been given yet. At most 1476 means that at least 500
  // bytes have followed the first 1024.
  EXPECT_LE(port.Pending() - port.OutQueue(), 3000 - 1024 - 500);
  EXPECT_GE(port.OutQueue(), 1000);
  EXPECT_LE(port.OutQueue(), cmcComm::kOutputQueueSize);
  // The cap on the turns ends the loop with a failed comparison, not a hang, if bytes go missing;
  // 40 turns are 4 s of line time, more than the 3.1 s the message needs.
  for (int turn = 0; turn < 40 && received.size() < message.size(); ++turn) {
    const std::vector<uint8_t> more = Arrived(1, 40);
    received.insert(received.end(), more.begin(), more.end());
    pacer.RunFor(100);
    EXPECT_LE(port.OutQueue(), cmcComm::kOutputQueueSize);
  }
  EXPECT_EQ(received, message);
  // The pseudo-terminal delivers faster than the simulated line, so the last bytes are here before
  // their time is up. A full queue of 1024 needs 1067 ms to drain.
  pacer.RunFor(1100);
  EXPECT_EQ(port.Pending(), 0);
  EXPECT_EQ(port.Room(), 1024);
}

TEST_F(CommTest, ReceiveReturnsAtOnceWithWhatHasArrived) {
  ASSERT_TRUE(port.Open(line.DevicePath(), "9600,N,8,1"));
  uint8_t buffer[16];
  EXPECT_EQ(port.Receive(buffer, sizeof buffer), 0);
  const uint8_t hello[] = {0xFE, 0xFE, 0xEF, 0xEE, 0xFD};
  ASSERT_EQ(line.Write(hello, sizeof hello), 5);
  int32_t n = 0;
  // The bytes cross the terminal in real time, so the test looks again every 20 ms, for about 5 s
  // at most.
  for (int tries = 0; tries < 250 && n == 0; ++tries) {
    n = port.Receive(buffer, sizeof buffer);
    if (n == 0) poll(nullptr, 0, 20);
  }
  ASSERT_EQ(n, 5);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 5), std::vector<uint8_t>(hello, hello + 5));
}

TEST_F(CommTest, AHeldDeviceIsBusyAndFreeAgainAtOnceOnceClosed) {
  ASSERT_TRUE(port.Open(line.DevicePath(), "9600,N,8,1"));
  cmcComm other;
  EXPECT_FALSE(other.Open(line.DevicePath(), "9600,N,8,1"));
  EXPECT_EQ(other.LastOpenFailure().kind, SerialDevice::Failure::Busy);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(other.Open(line.DevicePath(), "38400,N,8,1"));
}

// The other end closing stands for an adapter pulled out: whether the port
// reads or writes next, it notes the device gone, until it is closed.
TEST_F(CommTest, ADeviceWhoseOtherEndClosesIsLost) {
  for (const bool reading : {true, false}) {
    SCOPED_TRACE(reading ? "reading" : "writing");
    // The constructor opened the line for the first turn; that turn closes it, so the second has
    // to open it again.
    ASSERT_TRUE(line.IsOpen() || line.Open()) << line.Error();
    ASSERT_TRUE(port.Open(line.DevicePath(), "9600,N,8,1"));
    uint8_t buffer[16];
    EXPECT_EQ(port.Receive(buffer, sizeof buffer), 0);
    EXPECT_FALSE(port.IsLost()) << "nothing arrived is no loss";
    line.Close();
    if (reading) {
      EXPECT_EQ(port.Receive(buffer, sizeof buffer), 0);
    } else {
      port.Send(buffer, sizeof buffer);
      // A write meets the closed end only when the queued bytes are handed over, so the timers
      // must run before the loss can show.
      pacer.RunFor(0);
    }
    EXPECT_TRUE(port.IsLost());
    port.Close();
    EXPECT_FALSE(port.IsLost());
  }
}

TEST_F(CommTest, BytesNotYetHandedOverAreDroppedOnClose) {
  ASSERT_TRUE(port.Open(line.DevicePath(), "9600,N,8,1"));
  const std::vector<uint8_t> bytes(2000, 0x55);
  port.Send(bytes.data(), 2000);
  pacer.RunFor(0);
  port.Close();
  EXPECT_EQ(port.Pending(), 0);
  EXPECT_EQ(port.Room(), 0);
  // Asking for all 2000 makes the call wait out its patience, so a byte sent after the close would
  // be counted too. The 1024 already handed over still arrive; the other 976 are gone.
  EXPECT_EQ(Arrived(2000, 200).size(), 1024u);
}

TEST_F(CommTest, ADeviceThatIsNoTerminalOrMissingCannotBeOpened) {
  EXPECT_FALSE(port.Open(temp.Write("plain.txt", "x"), "9600,N,8,1"));
  EXPECT_EQ(port.LastOpenFailure().kind, SerialDevice::Failure::NotUsable);
  EXPECT_FALSE(port.Open(temp.File("absent"), "9600,N,8,1"));
  EXPECT_EQ(port.LastOpenFailure().kind, SerialDevice::Failure::NotPresent);
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
