#include "base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/error.h"
#include "base/native_host.h"
#include "base/scope_exit.h"
#include "base/strings.h"

namespace Files {
namespace {

namespace fs = std::filesystem;

std::atomic<WriteFaults*> plannedFaults = nullptr;

[[noreturn]] void Fail(std::string_view action, const std::string& path, int code = errno) {
  throw FileError(
      fmt::format("cannot {} {}: {}", action, path, std::generic_category().message(code)), code);
}

// The system would cut such a path short and act on another file.
bool HasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

template <class Buffer>
Buffer Read(const std::string& path) {
  if (HasNul(path)) Fail("read", path, EINVAL);
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) Fail("read", path);
  const ScopeExit closeFile([&] { close(file); });

  struct stat status{};
  if (fstat(file, &status) != 0) Fail("read", path);
  if (!S_ISREG(status.st_mode)) Fail("read", path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

  // One byte to spare shows the end without growing; files under /proc report no size at all.
  Buffer content(static_cast<size_t>(status.st_size) + 1, 0);
  size_t size = 0;
  while (const ssize_t count = read(file, content.data() + size, content.size() - size)) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("read", path);
    size += count;
    if (size == content.size()) content.resize(size * 2 + 4096);
  }
  content.resize(size);
  return content;
}

void SyncFolder(const std::string& path) {
  const int folder = open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

}  // namespace

bool Exists(const std::string& path) { return !HasNul(path) && access(path.c_str(), F_OK) == 0; }

bool IsFile(const std::string& path) {
  std::error_code ignored;
  return !HasNul(path) && fs::is_regular_file(path, ignored);
}

std::string ReadText(const std::string& path) { return Read<std::string>(path); }

Bytes ReadBytes(const std::string& path) { return Read<Bytes>(path); }

void PlanWriteFaults(WriteFaults* plan) { plannedFaults.store(plan, std::memory_order_release); }

WriteFaults* PlannedWriteFaults() { return plannedFaults.load(std::memory_order_acquire); }

void CheckWrite(std::string_view action, const std::string& path) {
  WriteFaults* plan = plannedFaults.load(std::memory_order_acquire);
  if (!plan) return;
  const int64_t number = ++plan->writes;
  const int64_t failing = plan->failing;
  const bool fails = failing > 0 && (number == failing || (number > failing && plan->onward));
  if (plan->seen) plan->seen(number, std::string(action).c_str(), path.c_str(), fails);
  if (fails) Fail(action, path, plan->error);
}

void WriteAtomically(const std::string& path, std::string_view content, Access access) {
  if (HasNul(path)) Fail("write", path, EINVAL);
  const std::string folder = fs::path(path).parent_path();
  if (!folder.empty()) CreateFolders(folder);
  CheckWrite("write", path);

  std::string temporary = path + ".XXXXXX";
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) Fail("write", path);
  bool replaced = false;
  const ScopeExit cleanUp([&] {
    close(file);
    if (!replaced) unlink(temporary.c_str());
  });

  while (!content.empty()) {
    const ssize_t count = write(file, content.data(), content.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("write", path);
    content.remove_prefix(count);
  }
  if (access == Access::Everyone) fchmod(file, 0644);
  if (fsync(file) != 0 || rename(temporary.c_str(), path.c_str()) != 0) Fail("write", path);
  replaced = true;
  SyncFolder(folder);
}

void CreateFolders(const std::string& path) {
  if (HasNul(path)) Fail("create", path, EINVAL);
  std::error_code failure;
  if (fs::is_directory(path, failure)) return;
  CheckWrite("create", path);
  fs::create_directories(path, failure);
  if (failure) Fail("create", path, failure.value());
}

std::string SetAside(const std::string& path) {
  std::string aside = path + ".damaged";
  for (int n = 2; Exists(aside); ++n) aside = fmt::format("{}.damaged{}", path, n);
  CheckWrite("rename", path);
  if (rename(path.c_str(), aside.c_str()) != 0) Fail("rename", path);
  return aside;
}

bool StaysInside(std::string_view relativePath) {
  if (relativePath.starts_with('/') || HasNul(relativePath)) return false;
  if (Strings::Contains(relativePath, "\\")) return false;
  bool namesSomething = false;
  for (const std::string& part : Strings::Split(relativePath, "/")) {
    if (part == "..") return false;
    namesSomething |= !part.empty() && part != ".";
  }
  return namesSomething;
}

bool IsPlainName(std::string_view name) {
  return StaysInside(name) && !Strings::Contains(name, "/");
}

std::string JoinInside(std::string_view folder, std::string_view relativePath) {
  if (!StaysInside(relativePath)) {
    throw FileError(fmt::format("\"{}\" does not lie inside {}", relativePath, folder));
  }
  return fmt::format("{}{}{}", folder, folder.ends_with('/') ? "" : "/", relativePath);
}

std::string InstallFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

}  // namespace Files

// How the client hands its plan to a native library, whose copy of this file is its own.
NATIVE_ENTRY void files_plan_write_faults(Files::WriteFaults* plan) {
  Files::PlanWriteFaults(plan);
}
