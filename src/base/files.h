#pragma once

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
