/*
 * Carries a file path from a second start of the program to the running one over a local socket.
 * HandOver sends a single line of UTF-8, and Accept reads one line per connection, checks it and
 * passes it to on_request_. An empty line is a valid request without a file. Both sides must use
 * the same socket name, which ServerName derives from the mutex name.
 */
#include "app/qt/indInstanceChannel.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include "settings/indEnviron.h"

namespace {
// What a peer's request may name: an existing file, by its absolute path.
std::string CheckedPath(const QByteArray& line) {
  const QString path = QString::fromUtf8(line);
  const QFileInfo file(path);
  // A refused path turns into an empty one, so the request still arrives, but as one without a
  // file.
  if (path.isEmpty() || !file.isAbsolute() || !file.isFile()) return {};
  return QDir::cleanPath(file.absoluteFilePath()).toStdString();
}
}  // namespace

QString indInstanceChannel::ServerName(const std::string& mutex_name) {
  QString name = indEnviron::LockFileName(mutex_name);
  // The 5 is the length of ".lock": "x.lock" becomes "x.socket".
  if (name.endsWith(".lock")) name.chop(5);
  return name + ".socket";
}

bool indInstanceChannel::Listen(const QString& name, Request on_request) {
  on_request_ = std::move(on_request);
  // The option takes effect only if set before listen.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
  if (server_.listen(name)) return true;
  // Only the holder of the instance lock listens, so a socket left behind by
  // an instance that died is stale.
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void indInstanceChannel::Accept() {
  // Several peers may be waiting by the time the signal is handled, so the queue is emptied.
  while (QLocalSocket* peer = server_.nextPendingConnection()) {
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
      // A line can arrive in pieces, so a partial one waits for more data, until over 16384 bytes
      // have come without a line end.
      if (peer->bytesAvailable() > kMaxRequest && !peer->canReadLine()) {
        peer->abort();
        return;
      }
      if (!peer->canReadLine()) return;
      const QByteArray line = peer->readLine(kMaxRequest).trimmed();
      // The peer is released before the request is handled, so it need not wait for that work.
      peer->disconnectFromServer();
      if (on_request_) on_request_(CheckedPath(line));
    });
  }
}

bool indInstanceChannel::HandOver(const QString& name, const std::string& path, int timeout_ms) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeout_ms)) return false;
  QByteArray line;
  // A relative path only makes sense in this process's working directory, which the running
  // instance need not share.
  if (!path.empty()) line = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toUtf8();
  socket.write(line + '\n');
  // Success means the line was written, not that the file was opened. Each of the three waits has
  // its own timeout, so the default 2000 ms can add up to about 6 seconds.
  const bool sent = socket.waitForBytesWritten(timeout_ms);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeout_ms);
  return sent;
}
