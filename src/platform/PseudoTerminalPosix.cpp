/*
 * Runs a pseudo-terminal pair through POSIX calls. Open builds it step by step and stores each
 * handle as soon as it exists, so that Fail can leave a half-built pair to Close. Read, Write and
 * LineSettings then work on this side's handle, while Unread asks the device side. With nothing
 * open, they return 0 or default settings.
 */
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/PseudoTerminal.h"

namespace {

struct BaudOf {
  speed_t constant;
  int32_t baud;
};
const BaudOf kBauds[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
                         {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};

// A speed_t constant need not equal the rate it names, hence the table; a speed outside it gives
// 0.
int32_t Baud(speed_t constant) {
  for (const BaudOf& b : kBauds)
    if (b.constant == constant) return b.baud;
  return 0;
}

int32_t DataBits(tcflag_t cflag) {
  switch (cflag & CSIZE) {
    case CS5:
      return 5;
    case CS6:
      return 6;
    case CS7:
      return 7;
    default:
      return 8;
  }
}

}  // namespace

bool PseudoTerminal::Fail(const std::string& what) {
  // The message is built before Close, whose calls may change errno.
  error_ = what + ": " + std::strerror(errno);
  Close();
  return false;
}

bool PseudoTerminal::Open(const std::string& link_path) {
  Close();
  // O_NONBLOCK lets Read and Write return 0 instead of waiting, and O_NOCTTY keeps the terminal
  // from becoming this process's controlling one.
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0) return Fail("cannot open a pseudo-terminal");
  handle_ = master;
  if (grantpt(master) != 0 || unlockpt(master) != 0)
    return Fail("cannot unlock the pseudo-terminal");
  char name[128];
  if (ptsname_r(master, name, sizeof name) != 0) return Fail("cannot name the pseudo-terminal");
  device_path_ = name;
  const int device = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (device < 0) return Fail("cannot open " + device_path_);
  device_handle_ = device;
  termios t{};
  if (tcgetattr(device, &t) != 0) return Fail("cannot read the line settings");
  // Raw mode turns off echo and line-end translation, which would alter the bytes passing through.
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  if (tcsetattr(device, TCSANOW, &t) != 0) return Fail("cannot set the line settings");
  if (!link_path.empty()) {
    struct stat st;
    // lstat looks at the link itself, so a link whose target is gone is found and replaced too.
    if (lstat(link_path.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) {
        // lstat succeeded, so Fail needs a reason set by hand.
        errno = EEXIST;
        return Fail("will not replace " + link_path);
      }
      unlink(link_path.c_str());
    }
    if (symlink(name, link_path.c_str()) != 0) return Fail("cannot make the link " + link_path);
    // Kept only once the link is made, so that a failed open does not make Close unlink the path.
    link_path_ = link_path;
  }
  return true;
}

// Also runs on a closed or half-open pair, so each step checks first and the handles go back to
// -1.
void PseudoTerminal::Close() {
  if (!link_path_.empty()) unlink(link_path_.c_str());
  link_path_.clear();
  if (device_handle_ >= 0) ::close(static_cast<int>(device_handle_));
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  device_handle_ = -1;
  handle_ = -1;
}

SerialDevice::LineSettings PseudoTerminal::LineSettings() const {
  SerialDevice::LineSettings settings;
  termios t{};
  if (!IsOpen() || tcgetattr(static_cast<int>(handle_), &t) != 0) return settings;
  settings.baud = Baud(cfgetospeed(&t));
  settings.data_bits = DataBits(t.c_cflag);
  settings.parity_check = (t.c_iflag & INPCK) != 0;
  // One stop bit is given as 0, not 1.
  settings.stop_bits = (t.c_cflag & CSTOPB) ? 2 : 0;
  return settings;
}

int32_t PseudoTerminal::Read(uint8_t* buffer, int32_t capacity) {
  if (!IsOpen() || capacity <= 0) return 0;
  const ssize_t n = ::read(static_cast<int>(handle_), buffer, static_cast<size_t>(capacity));
  // An error, such as nothing waiting, counts as 0 bytes.
  return n > 0 ? static_cast<int32_t>(n) : 0;
}

int32_t PseudoTerminal::Write(const uint8_t* bytes, int32_t count) {
  if (!IsOpen() || count <= 0) return 0;
  const ssize_t n = ::write(static_cast<int>(handle_), bytes, static_cast<size_t>(count));
  return n > 0 ? static_cast<int32_t>(n) : 0;
}

int32_t PseudoTerminal::Unread() const {
  int n = 0;
  // What this side wrote waits as input on the device side, so the count is asked there.
  if (device_handle_ < 0 || ioctl(static_cast<int>(device_handle_), FIONREAD, &n) != 0) return 0;
  return n;
}
