#include "app/qt/indInstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "settings/indEnviron.h"

namespace {
constexpr qint64 kCountBytes = 4;
constexpr char kAccepted = '1';
constexpr char kRefused = '0';

// Bytes that name exactly one file as Qt names it: valid UTF-8 without a NUL.
bool IsExactName(const QByteArray& bytes) {
  return !bytes.contains('\0') && QString::fromUtf8(bytes).toUtf8() == bytes;
}

std::optional<QByteArray> EncodeRequest(const std::string& path) {
  const QByteArray given = QByteArray::fromStdString(path);
  if (!IsExactName(given)) return std::nullopt;
  const QByteArray absolute =
      given.isEmpty() ? given : QFileInfo(QString::fromUtf8(given)).absoluteFilePath().toUtf8();
  if (absolute.size() > indInstanceChannel::kMaxRequest) return std::nullopt;
  QByteArray request(kCountBytes, '\0');
  qToBigEndian(static_cast<quint32>(absolute.size()), request.data());
  return request + absolute;
}

// What a peer's request may name: none (empty), or an existing file by its
// absolute path; nothing for anything else.
std::optional<std::string> CheckedPath(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::string();
  if (!IsExactName(bytes)) return std::nullopt;
  const QFileInfo file(QString::fromUtf8(bytes));
  if (!file.isAbsolute() || !file.isFile()) return std::nullopt;
  return QDir::cleanPath(file.absoluteFilePath()).toStdString();
}

// The socket permissions already keep other users out; the peer's user is
// checked as well.
bool IsThisUsersPeer(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == geteuid();
}

std::optional<sockaddr_un> SocketAddress(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof address.sun_path)
    return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
  return address;
}

const sockaddr* AsSockaddr(const sockaddr_un& address) {
  return reinterpret_cast<const sockaddr*>(&address);
}

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
  pollfd ready{fd, events, 0};
  for (;;) {
    const int waited = poll(&ready, 1, static_cast<int>(deadline.remainingTime()));
    if (waited >= 0 || errno != EINTR) return waited == 1;
  }
}

// Connects to the socket at address, retrying while its queue of waiting
// connections is full; false when nothing listens there.
bool ConnectBy(int fd, const sockaddr_un& address, const QDeadlineTimer& deadline) {
  constexpr int kRetryMs = 10;
  while (connect(fd, AsSockaddr(address), sizeof address) != 0) {
    if (errno != EAGAIN && errno != EINTR) return false;
    if (deadline.hasExpired()) return false;
    poll(nullptr, 0, kRetryMs);
  }
  return true;
}

bool SendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n =
        send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
      continue;
    }
    const bool full = n < 0 && (errno == EAGAIN || errno == EINTR);
    if (!full || !WaitFor(fd, POLLOUT, deadline)) return false;
  }
  return true;
}

// Stops a notifier and deletes it once its signal, which may be the one
// being handled, has returned. This runs when an accept found no descriptor
// free, and a sanitizer's check of a call's dynamic type probes the object's
// memory through a pipe: without a descriptor it would report the notifier
// as invalid.
__attribute__((no_sanitize("vptr"))) void Retire(std::unique_ptr<QSocketNotifier>& notifier) {
  notifier->setEnabled(false);
  notifier.release()->deleteLater();
}

std::optional<std::pair<quint64, quint64>> FileIdentity(const QString& path) {
  struct stat status {};
  if (path.isEmpty() || lstat(QFile::encodeName(path).constData(), &status) != 0)
    return std::nullopt;
  return std::make_pair(static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino));
}
}  // namespace

QString indInstanceChannel::ServerName(const std::string& mutex_name) {
  QString name = indEnviron::LockFileName(mutex_name);
  // The 5 is the length of ".lock": "x.lock" becomes "x.socket".
  if (name.endsWith(".lock")) name.chop(5);
  return name + ".socket";
}

indInstanceChannel::Peer::Peer(int descriptor, uint64_t serial)
    : fd(descriptor),
      id(serial),
      readable(std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read)) {}

indInstanceChannel::Peer::~Peer() {
  Retire(readable);
  close(fd);
}

indInstanceChannel::~indInstanceChannel() { Close(); }

bool indInstanceChannel::Listen(const QString& name, Request on_request) {
  name_ = name;
  on_request_ = std::move(on_request);
  QObject::connect(&watch_, &QTimer::timeout, &watch_, [this] { KeepListening(); });
  watch_.start(kWatchMs);
  return Open();
}

bool indInstanceChannel::Open() {
  Close();
  const std::optional<sockaddr_un> address = SocketAddress(name_);
  if (!address) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The mode of a socket not yet bound is the one its file is made with:
  // other users never see the file open to them.
  fchmod(fd, S_IRWXU);
  if (bind(fd, AsSockaddr(*address), sizeof *address) != 0) {
    // Only the holder of the instance lock listens, so a socket left behind
    // by an instance that died is stale.
    unlink(address->sun_path);
    if (bind(fd, AsSockaddr(*address), sizeof *address) != 0) {
      close(fd);
      return false;
    }
  }
  constexpr int kBacklog = 50;
  if (listen(fd, kBacklog) != 0) {
    close(fd);
    unlink(address->sun_path);
    return false;
  }
  listener_ = fd;
  socket_file_ = FileIdentity(name_);
  incoming_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(incoming_.get(), &QSocketNotifier::activated, incoming_.get(),
                   [this] { Accept(); });
  return true;
}

// Stops listening; the socket file goes too while it is still this one's.
void indInstanceChannel::Close() {
  if (listener_ < 0) return;
  Retire(incoming_);
  close(listener_);
  listener_ = -1;
  if (socket_file_ && FileIdentity(name_) == socket_file_) QFile::remove(name_);
  socket_file_.reset();
}

// A socket whose file was removed or replaced can no longer be reached, and
// one whose accept failed (EMFILE) was closed.
void indInstanceChannel::KeepListening() {
  if (listener_ >= 0 && socket_file_ && FileIdentity(name_) == socket_file_) return;
  Open();
}

void indInstanceChannel::Accept() {
  for (;;) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      if (error == EINTR || error == ECONNABORTED) continue;
      // Failing again at once would keep the notifier firing: the watch
      // listens again later.
      if (error != EAGAIN) Close();
      return;
    }
    if (!IsThisUsersPeer(fd)) {
      close(fd);
      continue;
    }
    if (peers_.size() >= kMaxPeers) Drop(peers_.front()->id);
    const uint64_t id = next_peer_++;
    peers_.push_back(std::make_unique<Peer>(fd, id));
    QSocketNotifier* readable = peers_.back()->readable.get();
    QObject::connect(readable, &QSocketNotifier::activated, readable, [this, id] { Read(id); });
    QTimer::singleShot(kPeerTimeoutMs, readable, [this, id] { Drop(id); });
    Read(id);  // a request that arrived with the connection
  }
}

void indInstanceChannel::Read(uint64_t id) {
  Peer* peer = Find(id);
  if (!peer) return;
  bool ended = false;
  char chunk[4096];
  for (;;) {
    const ssize_t got = recv(peer->fd, chunk, sizeof chunk, 0);
    if (got > 0) {
      peer->received.append(chunk, got);
      if (peer->received.size() > kCountBytes + kMaxRequest) break;
      continue;
    }
    ended = got == 0 || (errno != EAGAIN && errno != EINTR);
    if (got == 0 || errno != EINTR) break;
  }
  const QByteArray& received = peer->received;
  const qint64 size =
      received.size() >= kCountBytes ? qFromBigEndian<quint32>(received.constData()) : 0;
  if (size > kMaxRequest || received.size() > kCountBytes + size) {
    Drop(id);
    return;
  }
  if (received.size() < kCountBytes + size) {
    if (ended) Drop(id);  // the peer went away without its whole request
    return;
  }
  const std::optional<std::string> path = CheckedPath(received.mid(kCountBytes));
  const char answer = path ? kAccepted : kRefused;
  send(peer->fd, &answer, 1, MSG_NOSIGNAL);
  Drop(id);
  if (path && on_request_) on_request_(*path);
}

indInstanceChannel::Peer* indInstanceChannel::Find(uint64_t id) {
  const auto held = std::find_if(peers_.begin(), peers_.end(),
                                 [id](const std::unique_ptr<Peer>& p) { return p->id == id; });
  return held == peers_.end() ? nullptr : held->get();
}

// Closes the connection of a peer still on the list; nothing when it is not.
void indInstanceChannel::Drop(uint64_t id) {
  peers_.erase(std::remove_if(peers_.begin(), peers_.end(),
                              [id](const std::unique_ptr<Peer>& p) { return p->id == id; }),
               peers_.end());
}

indInstanceChannel::HandOverResult indInstanceChannel::HandOver(const QString& name,
                                                                const std::string& path,
                                                                int timeout_ms) {
  const std::optional<QByteArray> request = EncodeRequest(path);
  if (!request) return HandOverResult::Unsendable;
  const std::optional<sockaddr_un> address = SocketAddress(name);
  if (!address) return HandOverResult::NoAnswer;
  const QDeadlineTimer deadline(timeout_ms);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return HandOverResult::NoAnswer;
  char answer = 0;
  const bool answered = ConnectBy(fd, *address, deadline) && SendAll(fd, *request, deadline) &&
                        WaitFor(fd, POLLIN, deadline) && recv(fd, &answer, 1, 0) == 1;
  close(fd);
  if (answered && answer == kAccepted) return HandOverResult::Accepted;
  if (answered && answer == kRefused) return HandOverResult::Refused;
  return HandOverResult::NoAnswer;
}
