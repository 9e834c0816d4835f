#pragma once
#include <QLocalServer>
#include <QString>
#include <functional>
#include <string>

// The way a second start of the program reaches the running one: a local
// socket beside the instance lock, open to this user only. The second start
// hands over the file it was given (or none) and ends; the running instance
// raises its window and opens that file.
class indInstanceChannel {
 public:
  // path: an existing file's absolute path (UTF-8), or empty for none.
  using Request = std::function<void(const std::string& path)>;

  // The socket's name for the instance lock of this mutex name.
  static QString ServerName(const std::string& mutex_name);

  // For the running instance, which holds the lock: listens for requests.
  bool Listen(const QString& name, Request on_request);
  // For a second start: hands the path (made absolute; empty for none) to the
  // running instance. False when it could not be reached in time.
  static bool HandOver(const QString& name, const std::string& path, int timeout_ms = 2000);

  // The longest request a peer may send.
  static constexpr qint64 kMaxRequest = 16 * 1024;

 private:
  void Accept();

  QLocalServer server_;
  Request on_request_;
};
