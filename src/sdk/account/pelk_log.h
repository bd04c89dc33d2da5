#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The account binding's logger: every line goes to the engine log with the prefix "Pelk : ",
/// filtered by `level`, and with sign-in tokens and confirmation codes masked, also inside
/// escaped JSON texts and texts that are not well-formed. Any thread.
namespace Nimbra::Pelk {

class PelkLog {
 public:
  enum class Level : int32_t { None = 0, Log = 1, Warning = 2, Error = 3 };

  inline static const std::string header = "Pelk : ";

  static void SetLevel(int32_t value);
  static int32_t GetLevel();
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  /// Ignores the level; writes pieces of 512 characters, never cutting a character.
  static void FullLog(const std::optional<std::string>& message);

  /// The text with the value of every member that holds a secret replaced by asterisks.
  static std::string Mask(const std::string& whole);

 private:
  inline static std::atomic<int32_t> level = 1;
};

}  // namespace Nimbra::Pelk
