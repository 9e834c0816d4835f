/*
 * Open and save requests share one queue and one record, so answers must be queued in the order
 * the dialogs will appear.
 */
#pragma once
#include <deque>
#include <vector>

#include "platform/FileDialogs.h"

// Answers file dialogs from a queue (none: cancelled) and records each request.
class ScriptedFileDialogs : public FileDialogs {
 public:
  // Queue std::nullopt to cancel one dialog and still answer a later one.
  void QueueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
  const std::vector<Request>& Requests() const { return requests_; }

  std::optional<std::string> OpenFile(const Request& request) override { return Answer(request); }
  std::optional<std::string> SaveFile(const Request& request) override { return Answer(request); }

 private:
  std::optional<std::string> Answer(const Request& request) {
    // Recorded before the queue is looked at, so cancelled requests are listed too.
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
  }
  std::deque<std::optional<std::string>> answers_;
  std::vector<Request> requests_;
};
