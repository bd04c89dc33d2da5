#pragma once

#include <optional>
#include <string>

/// The desktop's keyring through libsecret. Each call gives up after `timeout` seconds, so that a
/// session bus without a keyring, or with one that hangs, costs no more than that. The caller
/// serialises access.
namespace Engine::Keyring {

/// False when no session bus is there to ask, without asking it.
bool MayAnswer();

enum class Outcome { Done, Missing, NoAnswer };

/// `scope` keeps the secrets of two installs apart.
Outcome Store(const std::string& scope, const std::string& key, const std::string& value,
              double timeout);
Outcome Lookup(const std::string& scope, const std::string& key, std::string& value,
               double timeout);
Outcome Clear(const std::string& scope, const std::string& key, double timeout);

}  // namespace Engine::Keyring
