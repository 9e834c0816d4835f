#include "app/qt/indInstanceChannel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>
#include <algorithm>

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

std::optional<std::pair<quint64, quint64>> FileIdentity(const QString& path) {
  struct stat status {};
  if (path.isEmpty() || lstat(QFile::encodeName(path).constData(), &status) != 0)
    return std::nullopt;
  return std::make_pair(static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino));
}
}  // namespace

QString indInstanceChannel::ServerName(const std::string& mutex_name) {
  QString name = indEnviron::LockFileName(mutex_name);
  if (name.endsWith(".lock")) name.chop(5);
  return name + ".socket";
}

bool indInstanceChannel::Listen(const QString& name, Request on_request) {
  name_ = name;
  on_request_ = std::move(on_request);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
  QObject::connect(&watch_, &QTimer::timeout, &server_, [this] { KeepListening(); });
  watch_.start(kWatchMs);
  return Open();
}

bool indInstanceChannel::Open() {
  server_.close();
  socket_file_.reset();
  if (!server_.listen(name_)) {
    // Only the holder of the instance lock listens, so a socket left behind
    // by an instance that died is stale.
    QLocalServer::removeServer(name_);
    if (!server_.listen(name_)) return false;
  }
  socket_file_ = FileIdentity(server_.fullServerName());
  return true;
}

// QLocalServer stops for good after an accept error (EMFILE closes it), and
// a socket whose file was removed or replaced can no longer be reached.
void indInstanceChannel::KeepListening() {
  if (server_.isListening() && socket_file_ &&
      FileIdentity(server_.fullServerName()) == socket_file_)
    return;
  Open();
}

void indInstanceChannel::Accept() {
  while (QLocalSocket* peer = server_.nextPendingConnection()) {
    if (!IsThisUsersPeer(peer->socketDescriptor())) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    if (peers_.size() >= kMaxPeers) Drop(peers_.front());
    peers_.push_back(peer);
    QObject::connect(peer, &QLocalSocket::disconnected, &server_, [this, peer] {
      Forget(peer);
      peer->deleteLater();
    });
    QObject::connect(peer, &QLocalSocket::readyRead, &server_, [this, peer] { Read(*peer); });
    QTimer::singleShot(kPeerTimeoutMs, peer, [this, peer] { Drop(peer); });
    Read(*peer);  // a request that arrived with the connection
  }
}

void indInstanceChannel::Read(QLocalSocket& peer) {
  const QByteArray count = peer.peek(kCountBytes);
  if (count.size() < kCountBytes) return;
  const qint64 size = qFromBigEndian<quint32>(count.constData());
  if (size > kMaxRequest || peer.bytesAvailable() > kCountBytes + size) {
    Drop(&peer);
    return;
  }
  if (peer.bytesAvailable() < kCountBytes + size) return;
  if (!Forget(&peer)) return;  // answered already
  peer.skip(kCountBytes);
  const std::optional<std::string> path = CheckedPath(peer.read(size));
  peer.putChar(path ? kAccepted : kRefused);
  peer.disconnectFromServer();
  if (path && on_request_) on_request_(*path);
}

// Takes the peer off the list of those still to send a request; false when
// it was not on it.
bool indInstanceChannel::Forget(QLocalSocket* peer) {
  const auto held = std::find(peers_.begin(), peers_.end(), peer);
  if (held == peers_.end()) return false;
  peers_.erase(held);
  return true;
}

void indInstanceChannel::Drop(QLocalSocket* peer) {
  if (!Forget(peer)) return;
  peer->abort();
  peer->deleteLater();
}

indInstanceChannel::HandOverResult indInstanceChannel::HandOver(const QString& name,
                                                                const std::string& path,
                                                                int timeout_ms) {
  const std::optional<QByteArray> request = EncodeRequest(path);
  if (!request) return HandOverResult::Unsendable;
  const QDeadlineTimer deadline(timeout_ms);
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeout_ms)) return HandOverResult::NoAnswer;
  socket.write(*request);
  while (socket.bytesAvailable() == 0 &&
         socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
  }
  const QByteArray answer = socket.read(1);
  if (answer == QByteArray(1, kAccepted)) return HandOverResult::Accepted;
  if (answer == QByteArray(1, kRefused)) return HandOverResult::Refused;
  return HandOverResult::NoAnswer;
}
