#pragma once

#include <map>
#include <string>

/// The file form of the protected storage: every secret of the install in one owner-only file,
/// sealed with AES-256-GCM. The key is 32 random bytes made on first use and kept in an owner-only
/// file beside it; a file that is damaged or was sealed under another key is set aside and counts
/// as empty. The caller serialises access.
namespace Engine::SealedFile {

/// `folder`/secrets.sealed, opened with the key in `folder`/install.key.
std::map<std::string, std::string> Read(const std::string& folder);
void Write(const std::string& folder, const std::map<std::string, std::string>& secrets);

}  // namespace Engine::SealedFile
