#pragma once

// A thread of its own that runs tasks in the order given, for the services whose work waits on
// the network or the resolver. It lives to the end of the process. Any thread may post.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class Background {
 public:
  void Post(std::function<void()> task) {
    {
      const std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::thread thread_;
};

namespace Net {

/// A small document over HTTPS, checked against the deployment's authority; none on any failure.
std::optional<std::string> FetchDocument(const std::string& url);

/// `text` escaped for a query part.
std::string Escape(const std::string& text);

}  // namespace Net
