/*
 * Changes files and folders through POSIX calls and turns failures into `FileError` with the errno
 * value. Operations announce themselves to `Step` before touching the disk, so a test plan can
 * count them and make a chosen one fail. `WriteAtomically` joins the pieces: an `Appender` fills a
 * temporary file, `Rename` puts it in place and `SyncFolder` makes the new name durable. The fault
 * plan and the write allowance are shared by the whole process.
 */
#include "nimbra/porvin/disk.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "base/error.h"
#include "base/files.h"

namespace Disk {
namespace {

namespace fs = std::filesystem;

// The plan of nimbra_test_SetFault, in place of any that the client handed over.
Files::WriteFaults testFaults;
// Bytes that may still be written, or negative for no limit. With 100 left, a write of 60 leaves
// 40; a following write of 50 fails with ENOSPC before any byte is written.
std::atomic<int64_t> writeAllowance = -1;

[[noreturn]] void Fail(std::string_view action, const std::string& path, int code) {
  throw FileError(
      fmt::format("cannot {} {}: {}", action, path, std::generic_category().message(code)), code);
}

// Each step is a write of the test seam, counted on one plan with the process's other writes.
void Step(std::string_view action, const std::string& path) { Files::CheckWrite(action, path); }

void Sync(const std::string& path, int flags) {
  const int file = open(path.c_str(), flags | O_CLOEXEC);
  if (file < 0) Fail("sync", path, errno);
  const int result = fsync(file);
  // Saved first, because `close` may overwrite errno.
  const int code = errno;
  close(file);
  if (result != 0) Fail("sync", path, code);
}

}  // namespace

// Replaces an existing target. The new name survives a power loss only once the caller has synced
// the folder.
void Rename(const std::string& from, const std::string& to) {
  CreateFolders(fs::path(to).parent_path());
  Step("rename", from);
  if (rename(from.c_str(), to.c_str()) != 0) Fail("rename", from, errno);
}

void Remove(const std::string& path) {
  std::error_code failure;
  // The link itself is examined, so a dangling symlink is removed too. A missing path counts no
  // step.
  if (!fs::exists(fs::symlink_status(path, failure))) return;
  Step("remove", path);
  fs::remove_all(path, failure);
  if (failure) Fail("remove", path, failure.value());
}

// Readers see the old content or the new, not a mixture. The data is synced before the rename, or
// a crash could leave the final name on incomplete content. In an existing folder this takes five
// steps: open, write, sync, rename, sync.
void WriteAtomically(const std::string& path, std::string_view content) {
  const std::string temporary = path + ".new";
  {
    Appender file(temporary, true);
    file.Write(content.data(), content.size());
    file.Sync();
  }
  Rename(temporary, path);
  SyncFolder(fs::path(path).parent_path());
}

void CreateFolders(const std::string& path) {
  std::error_code failure;
  if (path.empty() || fs::is_directory(path, failure)) return;
  Step("create", path);
  fs::create_directories(path, failure);
  if (failure) Fail("create", path, failure.value());
}

void SyncFolder(const std::string& path) {
  Step("sync", path);
  Sync(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY);
}

void SyncFileSystem(const std::string& folder) {
  Step("sync", folder);
  const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) Fail("sync", folder, errno);
  const int result = syncfs(file);
  const int code = errno;
  close(file);
  if (result != 0) Fail("sync", folder, code);
}

Appender::Appender(const std::string& path, bool truncate) : path_(path) {
  CreateFolders(fs::path(path).parent_path());
  Step("open", path);
  file_ = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0644);
  if (file_ < 0) Fail("open", path, errno);
  // Without O_APPEND the position must be moved to the end; a kept file of 1000 bytes starts with
  // `size_` 1000.
  const off_t end = lseek(file_, 0, SEEK_END);
  size_ = end < 0 ? 0 : static_cast<uint64_t>(end);
}

Appender::~Appender() { close(file_); }

void Appender::Write(const void* data, size_t size) {
  Step("write", path_);
  if (writeAllowance >= 0) {
    if (static_cast<int64_t>(size) > writeAllowance) Fail("write", path_, ENOSPC);
    writeAllowance -= static_cast<int64_t>(size);
  }
  const auto* bytes = static_cast<const char*>(data);
  // `write` may take only part: of 10 bytes perhaps 6, then the remaining 4.
  while (size > 0) {
    const ssize_t count = write(file_, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("write", path_, errno);
    bytes += count;
    size -= count;
    size_ += count;
  }
}

void Appender::Truncate() {
  Step("truncate", path_);
  // `ftruncate` leaves the position alone; without the seek the next write would leave a gap of
  // zeros.
  if (ftruncate(file_, 0) != 0 || lseek(file_, 0, SEEK_SET) != 0) Fail("truncate", path_, errno);
  size_ = 0;
}

void Appender::Sync() {
  Step("sync", path_);
  if (fsync(file_) != 0) Fail("sync", path_, errno);
}

int64_t FileSize(const std::string& path) {
  struct stat status{};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return status.st_size;
}

int64_t Steps() {
  const Files::WriteFaults* plan = Files::PlannedWriteFaults();
  return plan ? plan->writes.load() : 0;
}

// A negative `error` means EIO with `onward` set. Counting restarts at 0.
void SetFault(int64_t step, int error) {
  testFaults.writes = 0;
  testFaults.failing = step;
  testFaults.onward = error < 0;
  testFaults.error = error < 0 ? EIO : error;
  Files::PlanWriteFaults(&testFaults);
}

void SetWriteLimit(int64_t bytes) { writeAllowance = bytes; }

void Revive() { testFaults.failing = 0; }

}  // namespace Disk
