/*
 * Collects log lines from any thread in a bounded queue and answers readers with copies or counts.
 * `Start` hooks `Note` into the log's event, and each line it takes raises a revision number that
 * a reader can compare to learn whether anything changed. One mutex guards the queue, the
 * capacity, the listening flag and the revision.
 */
#include "engine/log_viewer/log_history.h"

#include <deque>
#include <mutex>

#include "engine/main_thread.h"
#include "engine/time.h"

namespace Engine {
namespace {

struct Book {
  std::mutex mutex;
  std::deque<LogRecord> records;
  size_t capacity = 1000;
  bool listening = false;
  std::uint64_t revision = 0;
};

Book& TheBook() {
  static Book& book = *new Book;
  return book;
}

// The caller must hold the book's mutex.
void Trim(Book& book) {
  while (book.records.size() > book.capacity) book.records.pop_front();
}

void Note(LogType type, const std::string& text) {
  const double time = MainThread::IsCurrent() ? Time::UnscaledTime() : -1;
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  book.records.push_back({type, text, time});
  ++book.revision;
  Trim(book);
}

// `Start` and `Stop` share this one object, so the listener removed is the one that was added.
const Callback<void(LogType, const std::string&)>& Listener() {
  static const Callback<void(LogType, const std::string&)> listener = &Note;
  return listener;
}

}  // namespace

void LogHistory::Start() {
  {
    Book& book = TheBook();
    const std::lock_guard lock(book.mutex);
    if (book.listening) return;
    // Checked and set under one lock, so of two threads calling at once only one adds the
    // listener.
    book.listening = true;
  }
  // Runs after the lock is let go, so the mutex is not held while calling into the event, whose
  // listener takes it too.
  Log::Received.Add(Listener());
}

void LogHistory::Stop() {
  {
    Book& book = TheBook();
    const std::lock_guard lock(book.mutex);
    if (!book.listening) return;
    book.listening = false;
  }
  Log::Received.Remove(Listener());
}

int LogHistory::Count() {
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  return static_cast<int>(book.records.size());
}

std::vector<std::string> LogHistory::Texts() {
  std::vector<std::string> texts;
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  for (const LogRecord& record : book.records) texts.push_back(record.text);
  return texts;
}

int LogHistory::CountOf(LogType type) {
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  int count = 0;
  for (const LogRecord& record : book.records) count += record.type == type ? 1 : 0;
  return count;
}

std::vector<LogRecord> LogHistory::Records() {
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  return {book.records.begin(), book.records.end()};
}

void LogHistory::Clear() {
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  book.records.clear();
  // Clearing counts as a change, so a viewer that compares revisions redraws itself empty.
  ++book.revision;
}

std::uint64_t LogHistory::Revision() {
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  return book.revision;
}

int LogHistory::Capacity() {
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  return static_cast<int>(book.capacity);
}

void LogHistory::SetCapacity(int lines) {
  Book& book = TheBook();
  const std::lock_guard lock(book.mutex);
  // Zero and negative numbers become 1, which also keeps a negative value from turning into a huge
  // `size_t`.
  book.capacity = lines > 1 ? static_cast<size_t>(lines) : 1;
  Trim(book);
}

}  // namespace Engine
