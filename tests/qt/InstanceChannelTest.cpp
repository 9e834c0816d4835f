// The hand-over socket between a second start and the running instance: a
// request names exactly one file, idle or foreign peers cannot shut it, and
// the running instance listens again after its socket stopped working.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/qt/indInstanceChannel.h"
#include "qt/QtTestSupport.h"

namespace {

using Result = indInstanceChannel::HandOverResult;

// A peer that speaks plain POSIX to the socket, so that it can stay idle.
class RawPeer {
 public:
  explicit RawPeer(const std::string& socket_path)
      : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RawPeer() {
    if (fd_ >= 0) close(fd_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool Connected() const { return fd_ >= 0; }
  // The server has closed its end: the read sees the end of the stream.
  bool ClosedByServer() const {
    char byte = 0;
    const ssize_t got = recv(fd_, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno == ECONNRESET);
  }

 private:
  int fd_;
};

// Lowers the limit of open descriptors for the test's time.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t soft) {
    getrlimit(RLIMIT_NOFILE, &old_);
    rlimit lowered = old_;
    lowered.rlim_cur = soft;
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &old_); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  rlimit old_{};
};

// Takes every free descriptor but a few, closing them again at the end.
class DescriptorFiller {
 public:
  explicit DescriptorFiller(size_t left_free) {
    for (int fd = dup(STDERR_FILENO); fd >= 0; fd = dup(STDERR_FILENO)) taken_.push_back(fd);
    for (size_t i = 0; i < left_free && !taken_.empty(); ++i) {
      close(taken_.back());
      taken_.pop_back();
    }
  }
  ~DescriptorFiller() {
    for (const int fd : taken_) close(fd);
  }
  DescriptorFiller(const DescriptorFiller&) = delete;
  DescriptorFiller& operator=(const DescriptorFiller&) = delete;

 private:
  std::vector<int> taken_;
};

// One above the highest descriptor this process has open.
rlim_t DescriptorsInUse() {
  int highest = 0;
  for (const QString& entry : QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System))
    highest = std::max(highest, entry.toInt());
  return static_cast<rlim_t>(highest) + 1;
}

class InstanceChannelTest : public QtTest {
 protected:
  InstanceChannelTest() {
    channel_.Listen(Name(), [this](const std::string& path) { requests.push_back(path); });
  }

  QString Name() const { return QString::fromStdString(socket_path); }

  // Hands the path over from another thread while this one runs the
  // running instance's event loop.
  Result HandOver(const std::string& path) const { return HandOverTo(Name(), path); }
  Result HandOverTo(const QString& name, const std::string& path) const {
    std::atomic<bool> done{false};
    Result result = Result::NoAnswer;
    std::thread second([&] {
      result = indInstanceChannel::HandOver(name, path);
      done = true;
    });
    WaitFor([&] { return done.load(); }, 10000);
    second.join();
    Settle();
    return result;
  }

  std::string socket_path = temp.File("instance.socket");
  std::vector<std::string> requests;

 private:
  indInstanceChannel channel_;
};

TEST_F(InstanceChannelTest, IdlePeerIsDroppedAndARequestAfterItStillOpensItsFile) {
  const std::string file = temp.Write("radio.zcf", "x");
  const RawPeer idle(socket_path);
  ASSERT_TRUE(idle.Connected());
  EXPECT_TRUE(
      WaitFor([&] { return idle.ClosedByServer(); }, 3 * indInstanceChannel::kPeerTimeoutMs));
  EXPECT_EQ(HandOver(file), Result::Accepted);
  EXPECT_EQ(requests, std::vector<std::string>{file});
}

TEST_F(InstanceChannelTest, HoldsAtMostItsPeersAndANewRequestStillGoesThrough) {
  const std::string file = temp.Write("radio.zcf", "x");
  const size_t held = indInstanceChannel::kMaxPeers;
  std::vector<std::unique_ptr<RawPeer>> idle;
  for (size_t i = 0; i < 3 * held; ++i) {
    idle.push_back(std::make_unique<RawPeer>(socket_path));
    ASSERT_TRUE(idle.back()->Connected());
  }
  const auto closed = [&] {
    size_t count = 0;
    for (const auto& peer : idle) count += peer->ClosedByServer() ? 1 : 0;
    return count;
  };
  // Well before any peer's time is up, only the newest are still held.
  EXPECT_TRUE(
      WaitFor([&] { return closed() == 2 * held; }, indInstanceChannel::kPeerTimeoutMs / 2));
  EXPECT_FALSE(idle.back()->ClosedByServer());
  EXPECT_EQ(HandOver(file), Result::Accepted);
  EXPECT_EQ(requests, std::vector<std::string>{file});
}

TEST_F(InstanceChannelTest, ListensAgainAfterItsSocketFileIsRemoved) {
  const std::string file = temp.Write("radio.zcf", "x");
  ASSERT_TRUE(QFile::remove(Name()));
  EXPECT_TRUE(WaitFor([&] { return QFile::exists(Name()); }, 3 * indInstanceChannel::kWatchMs));
  EXPECT_EQ(HandOver(file), Result::Accepted);
  EXPECT_EQ(requests, std::vector<std::string>{file});
}

TEST_F(InstanceChannelTest, KeepsListeningAfterAnAcceptFailsForWantOfDescriptors) {
  const std::string file = temp.Write("radio.zcf", "x");
  {
    const DescriptorLimit limit(DescriptorsInUse() + 16);
    const DescriptorFiller filler(8);
    // The last descriptors taken by waiting connections, so that the
    // server's accept finds none.
    std::vector<std::unique_ptr<RawPeer>> peers;
    while (peers.size() < 16) {
      peers.push_back(std::make_unique<RawPeer>(socket_path));
      if (!peers.back()->Connected()) break;
    }
    ASSERT_FALSE(peers.back()->Connected());
    QElapsedTimer waited;
    waited.start();
    WaitFor([&] { return waited.elapsed() > 2 * indInstanceChannel::kWatchMs; }, 10000);
  }
  // The descriptors are back: the next hand-over gets through, at the latest
  // once the server has noticed its socket stopped.
  Result result = Result::NoAnswer;
  EXPECT_TRUE(WaitFor([&] { return (result = HandOver(file)) == Result::Accepted; },
                      3 * indInstanceChannel::kWatchMs));
  EXPECT_EQ(requests, std::vector<std::string>{file});
}

TEST_F(InstanceChannelTest, TheSocketFileIsOpenToItsOwnerOnly) {
  struct stat status {};
  ASSERT_EQ(lstat(socket_path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
  EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u);
  EXPECT_EQ(status.st_uid, geteuid());
}

// A socket file left behind by an instance that died is taken over.
TEST_F(InstanceChannelTest, ListensInPlaceOfAStaleSocketFile) {
  const std::string stale_path = temp.File("stale.socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, stale_path.c_str(), sizeof address.sun_path - 1);
  const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(stale);
  indInstanceChannel channel;
  std::vector<std::string> taken;
  ASSERT_TRUE(channel.Listen(QString::fromStdString(stale_path),
                             [&taken](const std::string& path) { taken.push_back(path); }));
  const std::string file = temp.Write("radio.zcf", "x");
  EXPECT_EQ(HandOverTo(QString::fromStdString(stale_path), file), Result::Accepted);
  EXPECT_EQ(taken, std::vector<std::string>{file});
}

struct ExactNameCase {
  const char* name;
  const char* decoy;  // a file whose name the request's may be mistaken for
};

TEST_F(InstanceChannelTest, RequestOpensExactlyTheFileItNames) {
  const ExactNameCase cases[] = {
      {"nl\nevil.zcf", "nl"},
      {"trailing ", "trailing"},
      {"tab\t", "tab"},
      {"cr\r", "cr"},
  };
  for (const ExactNameCase& c : cases) {
    temp.Write(c.decoy, "decoy");
    const std::string file = temp.Write(c.name, "x");
    requests.clear();
    EXPECT_EQ(HandOver(file), Result::Accepted) << c.decoy;
    EXPECT_EQ(requests, std::vector<std::string>{file}) << c.decoy;
  }
}

struct RefusedCase {
  std::string path;
  Result result;
};

TEST_F(InstanceChannelTest, PathThatNamesNoFileExactlyIsRefused) {
  temp.Write("a", "where a NUL would cut the name");
  const RefusedCase cases[] = {
      {temp.File("bad\xff"), Result::Unsendable},
      {temp.File(std::string("a\0b", 3)), Result::Unsendable},
      {"/" + std::string(indInstanceChannel::kMaxRequest, 'x'), Result::Unsendable},
      {temp.File("missing.zcf"), Result::Refused},
      {temp.Path(), Result::Refused},
  };
  for (const RefusedCase& c : cases) {
    EXPECT_EQ(HandOver(c.path), c.result) << c.path.size();
    EXPECT_EQ(requests, std::vector<std::string>{}) << c.path.size();
  }
}

// The request of another user's process, let in by permissions opened up
// for the test, is not served.
TEST_F(InstanceChannelTest, AnotherUsersPeerIsNotServed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string file = temp.Write("radio.zcf", "x");
  ASSERT_EQ(chmod(temp.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(socket_path.c_str(), 0777), 0);
  QByteArray request(4, '\0');
  qToBigEndian(static_cast<quint32>(file.size()), request.data());
  request += QByteArray::fromStdString(file);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);

  const pid_t child = fork();
  if (child == 0) {
    // Exit 0: connected, sent, and dropped without an answer; 1: could not
    // connect; 2: answered; 3: neither answered nor dropped.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(1);
    if (write(fd, request.constData(), request.size()) != request.size()) _exit(1);
    pollfd answered{fd, POLLIN, 0};
    if (poll(&answered, 1, 5000) != 1) _exit(3);
    char answer = 0;
    _exit(read(fd, &answer, 1) == 1 ? 2 : 0);
  }
  ASSERT_GT(child, 0);
  int status = -1;
  if (!WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  Settle();
  EXPECT_TRUE(requests.empty());
}

}  // namespace
