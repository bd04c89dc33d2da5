#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Every change that the updater makes to the disk goes through here, one step at a time, and
/// each step is a write of the test seam (`Files::CheckWrite`), so that a test can fail or "kill"
/// the process at any chosen step. Failures are `FileError`s carrying the errno. Usable from any
/// thread.
namespace Disk {

/// Renames within one file system; the target is replaced. Creates the target's folders.
void Rename(const std::string& from, const std::string& to);
/// Removes a file or a whole folder; a missing one is no failure.
void Remove(const std::string& path);
/// Replaces the file's content through a temporary file, fsync and rename.
void WriteAtomically(const std::string& path, std::string_view content);
void CreateFolders(const std::string& path);
/// Makes a renamed or removed entry of the folder durable.
void SyncFolder(const std::string& path);
/// Makes everything written so far on the file system that holds `folder` durable: one flush
/// for a whole set of files, in place of one for each.
void SyncFileSystem(const std::string& folder);

/// A file being downloaded, written at its end.
class Appender {
 public:
  /// Opens or creates the file; `truncate` empties it first.
  Appender(const std::string& path, bool truncate);
  Appender(const Appender&) = delete;
  Appender& operator=(const Appender&) = delete;
  ~Appender();

  void Write(const void* data, size_t size);
  /// Empties the file, when a server sends the whole of it after all.
  void Truncate();
  /// Flushes the content to the disk.
  void Sync();
  uint64_t Size() const { return size_; }

 private:
  std::string path_;
  int file_;
  uint64_t size_ = 0;
};

/// The size of a regular file, or -1 when there is none.
int64_t FileSize(const std::string& path);

// Test hooks, see nimbra_test_SetFault and nimbra_test_SetWriteLimit. `SetFault` plans the
// library's write faults: a negative error kills, failing that step and every later one.
int64_t Steps();
void SetFault(int64_t step, int error);
void SetWriteLimit(int64_t bytes);
/// Lifts a kill.
void Revive();

}  // namespace Disk
