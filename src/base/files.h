#pragma once

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"

/// Whole-file access. Failures are `FileError`s that name the path.
namespace Files {

bool Exists(const std::string& path);
bool IsFile(const std::string& path);

std::string ReadText(const std::string& path);
Bytes ReadBytes(const std::string& path);

enum class Access { Everyone, OwnerOnly };

/// Replaces the file through a temporary one, fsync and rename: whatever happens, the path holds
/// the whole old content or the whole new one. Missing folders are created.
void WriteAtomically(const std::string& path, std::string_view content,
                     Access access = Access::Everyone);

/// Creates the folder and its missing parents.
void CreateFolders(const std::string& path);

/// Renames a damaged file to a free name beside it, and gives that name.
std::string SetAside(const std::string& path);

/// A test's plan of failing writes, the seam through which every change the client and its native
/// libraries make to the disk passes: a file replaced, created or opened for writing, a piece
/// written to it, a folder made, a name changed, a sync. Each such write calls `CheckWrite` first,
/// which counts it and, when the plan says so, fails it with a `FileError` as a broken or full
/// disk would: the write numbered `failing` alone, or with `onward` that one and every later one.
///
/// Only tests and farm-drive (`--fail-write`) set a plan; the shipped client never does, and
/// without a plan the check is one load of a null pointer. The plan belongs to whoever set it and
/// must outlive the writes. A native library carries its own copy of this file: the client hands
/// its plan to each library as it loads it, so a plan set before the first library loads counts
/// every write of the process in one sequence. Its fields may change while writes go on, from any
/// thread.
struct WriteFaults {
  /// The writes checked since the plan was set.
  std::atomic<int64_t> writes = 0;
  /// The number of the write to fail, counted from 1; 0 fails none and only counts.
  std::atomic<int64_t> failing = 0;
  std::atomic<bool> onward = false;
  /// The errno the failed writes report.
  std::atomic<int> error = EIO;
  /// When set, told of each write checked, with its number, and whether it fails; from the
  /// writing thread, so it must be quick and safe on any thread.
  void (*seen)(int64_t number, const char* action, const char* path, bool fails) = nullptr;
};

/// Sets the plan that `CheckWrite` follows in this module, or lifts it with null.
void PlanWriteFaults(WriteFaults* plan);
WriteFaults* PlannedWriteFaults();

/// Counts one write of `action` ("write", "create", "rename", ...) on `path`, and throws the
/// `FileError` that the plan gives it, if any.
void CheckWrite(std::string_view action, const std::string& path);

/// True for a path that names something below the folder it is joined to: not empty, not absolute,
/// with no ".." part, no backslash and no NUL.
bool StaysInside(std::string_view relativePath);

/// True for a path that stays inside and has a single part.
bool IsPlainName(std::string_view name);

/// `folder`/`relativePath`, or a `FileError` when the path would not stay inside.
std::string JoinInside(std::string_view folder, std::string_view relativePath);

/// The folder above the one that holds the running program; "lib" and "content" lie in it.
std::string InstallFolder();

}  // namespace Files
