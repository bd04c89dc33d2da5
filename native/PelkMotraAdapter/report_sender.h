#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// The library's own thread: runs what the entries hand it, in order, off the caller's thread. It
/// starts with the first job and is stopped and joined when the library is unloaded or the program
/// ends; jobs still waiting then are dropped.
class ReportSender {
 public:
  ReportSender() = default;
  ReportSender(const ReportSender&) = delete;
  ReportSender& operator=(const ReportSender&) = delete;
  ~ReportSender();

  void Post(std::function<void()> job);

  /// True once every posted job has run; for tests.
  bool Idle();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::thread thread_;
  bool stopping_ = false;
  bool busy_ = false;
};
