#pragma once
#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The way a second start of the program reaches the running one: a local
// socket beside the instance lock, open to this user only. The second start
// hands over the file it was given (or none) and ends; the running instance
// raises its window and opens that file.
//
// A request is the path's UTF-8 bytes after their count (4 bytes, big-endian);
// the answer is one byte. A peer that sends no whole request in time, or more
// than one, is dropped without an answer.
class indInstanceChannel {
 public:
  // path: an existing file's absolute path (UTF-8), or empty for none.
  using Request = std::function<void(const std::string& path)>;

  enum class HandOverResult {
    Accepted,    // the running instance took the request
    Refused,     // the running instance found no file at that path
    NoAnswer,    // nothing listened, or nothing answered in time
    Unsendable,  // the path cannot be named exactly (not UTF-8, a NUL, too long)
  };

  indInstanceChannel() = default;
  // Stops listening and removes the socket file.
  ~indInstanceChannel();
  indInstanceChannel(const indInstanceChannel&) = delete;
  indInstanceChannel& operator=(const indInstanceChannel&) = delete;

  // The socket's path for the instance lock of this mutex name.
  static QString ServerName(const std::string& mutex_name);

  // For the running instance, which holds the lock: listens for requests, and
  // listens again whenever the socket stops working (an accept error, its
  // file removed). False when it could not listen at once.
  bool Listen(const QString& name, Request on_request);
  // For a second start: hands the path (made absolute; empty for none) to the
  // running instance and waits for its answer.
  static HandOverResult HandOver(const QString& name, const std::string& path,
                                 int timeout_ms = 2000);

  // The longest path a request may name, in bytes.
  static constexpr qint64 kMaxRequest = 16 * 1024;
  // How long a peer has to send its whole request.
  static constexpr int kPeerTimeoutMs = 1500;
  // The most peers held at once; a new one drops the oldest.
  static constexpr size_t kMaxPeers = 8;
  // How often the running instance checks that its socket still works.
  static constexpr int kWatchMs = 1000;

 private:
  // A connected peer that has yet to send its whole request.
  struct Peer {
    Peer(int descriptor, uint64_t serial);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int fd;
    uint64_t id;
    QByteArray received;
    std::unique_ptr<QSocketNotifier> readable;
  };

  bool Open();
  void Close();
  void KeepListening();
  void Accept();
  void Read(uint64_t id);
  void Drop(uint64_t id);
  Peer* Find(uint64_t id);

  QString name_;
  Request on_request_;
  int listener_ = -1;
  std::unique_ptr<QSocketNotifier> incoming_;
  std::deque<std::unique_ptr<Peer>> peers_;
  uint64_t next_peer_ = 0;
  std::optional<std::pair<quint64, quint64>> socket_file_;  // device and inode
  QTimer watch_;
};
