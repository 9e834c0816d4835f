/*
 * Drives a serial device through termios and a non-blocking descriptor. Open passes the descriptor
 * through a terminal check, a lock, the exclusive mode and the line settings, stopping at the
 * first that fails; Fail stores the reason and Close then undoes what was set. Read and Write make
 * one system call each and hand any count that is not positive to NoteFailure, which decides
 * whether the device is lost.
 */
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SerialDevice.h"

namespace {

struct BaudConstant {
  int32_t baud;
  speed_t constant;
};
const BaudConstant kBauds[] = {
    {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

// Only the speeds in the table are accepted: 9600 gives B9600, while 14400 gives false and leaves
// constant unset.
bool SpeedOf(int32_t baud, speed_t& constant) {
  for (const BaudConstant& b : kBauds) {
    if (b.baud == baud) {
      constant = b.constant;
      return true;
    }
  }
  return false;
}

tcflag_t CharacterSize(int32_t data_bits) {
  // termios knows no 4-bit characters; the narrowest it has stands in.
  switch (data_bits) {
    case 4:
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

std::string ModeText(mode_t mode) {
  std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : "-";
  const char* letters = "rwxrwxrwx";
  // 0400 is the owner's read bit and each step moves one bit down, so 0660 gives "rw-rw----".
  for (int bit = 0; bit < 9; ++bit) text += (mode & (0400 >> bit)) ? letters[bit] : '-';
  return text;
}

std::string UserName(uid_t uid) {
  const passwd* p = getpwuid(uid);
  return p ? std::string(p->pw_name) : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* g = getgrgid(gid);
  return g ? std::string(g->gr_name) : std::to_string(gid);
}

SerialDevice::Failure FailureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return SerialDevice::Failure::NotPresent;
    case EBUSY:
    case EWOULDBLOCK:
      return SerialDevice::Failure::Busy;
    case EACCES:
    case EPERM:
      return SerialDevice::Failure::PermissionDenied;
    default:
      return SerialDevice::Failure::NotUsable;
  }
}

bool SetLine(int fd, const SerialDevice::LineSettings& settings) {
  speed_t speed;
  if (!SpeedOf(settings.baud, speed)) {
    errno = EINVAL;
    return false;
  }
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  // tcgetattr returns what the device was last set to, so old size, parity, stop bit and flow
  // control flags are cleared first; CSIZE is a mask of several bits, and a new size set over an
  // old one would mix with it.
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD | CharacterSize(settings.data_bits);
  // One flag stands for more than one stop bit, so the settings 1 and 2 both set it.
  if (settings.stop_bits != 0) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  if (settings.parity_check) t.c_iflag |= INPCK;
  // With both at zero, a read of an empty queue can return 0 at once, so a zero count alone does
  // not mean that the device is gone.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

// The failure is replaced whole, so no owner or mode of an earlier one remains. If stat fails too,
// those fields stay empty and only the kind and reason are known.
void SerialDevice::Fail(Failure kind, const std::string& path, int error) {
  failure_ = OpenFailure{};
  failure_.kind = kind;
  failure_.reason = std::strerror(error);
  struct stat st;
  if (kind == Failure::PermissionDenied && stat(path.c_str(), &st) == 0) {
    failure_.owner = UserName(st.st_uid);
    failure_.group = GroupName(st.st_gid);
    failure_.mode = ModeText(st.st_mode);
  }
}

bool SerialDevice::Open(const std::string& path, const LineSettings& settings) {
  if (IsOpen()) Close();
  failure_ = OpenFailure{};
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(FailureOf(errno), path, errno);
    return false;
  }
  // Stored before the checks, because Close does nothing while handle_ is negative and could not
  // release the descriptor after a failure.
  handle_ = fd;
  // Another program of ours holds it through the lock; the exclusive mode
  // keeps out everybody else that is not privileged.
  if (!isatty(fd)) {
    Fail(Failure::NotUsable, path, ENOTTY);
  } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    Fail(FailureOf(errno), path, errno);
  } else if (ioctl(fd, TIOCEXCL) != 0) {
    Fail(Failure::NotUsable, path, errno);
  } else {
    exclusive_ = true;
    if (!SetLine(fd, settings)) Fail(Failure::NotUsable, path, errno);
  }
  if (failure_.kind != Failure::None) {
    Close();
    return false;
  }
  // A device without modem lines (a pseudo-terminal) refuses these; it needs none.
  int dtr = TIOCM_DTR;
  int rts = TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &dtr);
  ioctl(fd, TIOCMBIS, &rts);
  tcflush(fd, TCIOFLUSH);
  return true;
}

void SerialDevice::Close() {
  if (!IsOpen()) return;
  const int fd = static_cast<int>(handle_);
  if (exclusive_) ioctl(fd, TIOCNXCL);
  exclusive_ = false;
  flock(fd, LOCK_UN);
  ::close(fd);
  handle_ = -1;
  lost_ = false;
}

void SerialDevice::NoteFailure(ssize_t n) {
  // The errors excepted here are passing states of a non-blocking call, so they go on to the poll
  // instead of marking the loss themselves.
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    lost_ = true;
    return;
  }
  // A hung-up device reads as empty; only its poll tells it apart.
  pollfd p{static_cast<int>(handle_), POLLIN, 0};
  // The zero timeout keeps this from waiting, and the three loss flags are reported without being
  // asked for.
  if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) lost_ = true;
}

int32_t SerialDevice::Read(uint8_t* buffer, int32_t capacity) {
  if (!IsOpen() || capacity <= 0) return 0;
  const ssize_t n = ::read(static_cast<int>(handle_), buffer, static_cast<size_t>(capacity));
  if (n > 0) return static_cast<int32_t>(n);
  NoteFailure(n);
  return 0;
}

int32_t SerialDevice::Write(const uint8_t* bytes, int32_t count) {
  if (!IsOpen() || count <= 0) return 0;
  const ssize_t n = ::write(static_cast<int>(handle_), bytes, static_cast<size_t>(count));
  if (n > 0) return static_cast<int32_t>(n);
  NoteFailure(n);
  return 0;
}

int32_t SerialDevice::InQueue() const {
  int n = 0;
  if (!IsOpen() || ioctl(static_cast<int>(handle_), FIONREAD, &n) != 0) return 0;
  return n;
}

int32_t SerialDevice::OutQueue() const {
  int n = 0;
  if (!IsOpen() || ioctl(static_cast<int>(handle_), TIOCOUTQ, &n) != 0) return 0;
  return n;
}
