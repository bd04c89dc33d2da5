// The game log: lines appended to files in the data folder's "NimbraLog" folder, a new file
// once one grows past its limit, and old files removed on request. Writes are synchronous and
// plain; the compressed and encrypted modes are refused, since this library carries out neither.

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "nimbracore/core_host.h"
#include "nimbracore/nimbracore_entries.h"

namespace {

namespace fs = std::filesystem;

// Indexed by priority, so `nimbra_log_logx` must reject anything outside 0 to 4 before it formats
// a line.
constexpr const char* kLevels[] = {"D", "I", "W", "E", "R"};

// All fields are guarded by the mutex, which the entries take; the helpers below expect it to be
// held already. `written` counts the bytes of the open file only.
struct GameLog {
  std::mutex mutex;
  bool started = false;
  int32_t level = 0;
  // 10 MiB, or 10,485,760 bytes.
  uint64_t maxFileSize = 10 << 20;
  bool stopWhenFull = false;  // "exceed_op" 1: no more lines once the file is full
  std::string prefix = "game";
  std::string folder;
  std::FILE* file = nullptr;
  std::string name;  // of the open file
  uint64_t written = 0;
  int opened = 0;
};

GameLog& The() {
  static GameLog& log = *new GameLog;
  return log;
}

std::string Stamp(const char* format) {
  const auto now = std::chrono::system_clock::now();
  // The format arrives as a parameter, so it cannot be checked at compile time and needs
  // `fmt::runtime`.
  return fmt::format(fmt::runtime(format),
                     fmt::localtime(std::chrono::system_clock::to_time_t(now)));
}

// A log that cannot be written loses its lines, and nothing else: the game goes on.
bool Writable(std::string_view action, const std::string& path) {
  try {
    Files::CheckWrite(action, path);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

// Does nothing when a file is already open, so it can be called before each line. The folder is
// created only when the first file needs it.
bool Open(GameLog& log) {
  if (log.file) return true;
  if (log.folder.empty()) return false;
  std::error_code error;
  if (!fs::is_directory(log.folder, error) && Writable("create", log.folder)) {
    fs::create_directories(log.folder, error);
  }
  // The counter keeps names apart when two files are opened within the same second.
  log.name = fmt::format("{}/{}_{}_{}.log", log.folder, log.prefix, Stamp("{:%Y%m%d_%H%M%S}"),
                         ++log.opened);
  if (!Writable("create", log.name)) return false;
  log.file = std::fopen(log.name.c_str(), "ab");
  log.written = 0;
  return log.file != nullptr;
}

// Clearing the pointer makes the next `Open` start a new file.
void CloseFile(GameLog& log) {
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
}

// Without slashes or dots a prefix cannot lead out of the log folder. At most 63 characters are
// accepted.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.size() < 64 &&
         name.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") ==
             std::string::npos;
}

}  // namespace

NATIVE_ENTRY void nimbra_log_init() {
  GameLog& log = The();
  const std::lock_guard lock(log.mutex);
  const std::string data = CoreHost::DataFolder();
  // Without a data folder the log stays unstarted and drops its lines. `native_library_start`
  // supplies the folder, so it has to come first; init may be called again afterwards.
  if (data.empty()) return;
  log.folder = data + "/NimbraLog";
  log.started = true;
}

NATIVE_ENTRY void nimbra_log_set_loglevel(int32_t level) {
  const std::lock_guard lock(The().mutex);
  // Lines below the level are dropped. As the highest priority is 4, level 5 silences the log.
  The().level = std::clamp(level, 0, 5);
}

NATIVE_ENTRY int32_t nimbra_log_get_loglevel() {
  const std::lock_guard lock(The().mutex);
  return The().level;
}

NATIVE_ENTRY bool nimbra_log_set_option_int(const char* key, int32_t value) {
  if (!key) return false;
  GameLog& log = The();
  const std::lock_guard lock(log.mutex);
  const std::string name = key;
  // Only the plain mode, 0, is accepted, and nothing needs storing for it.
  if (name == "mode") return value == 0;
  if (name == "max_file_size" && value > 0) {
    log.maxFileSize = static_cast<uint64_t>(value);
    return true;
  }
  if (name == "exceed_op" && (value == 0 || value == 1)) {
    log.stopWhenFull = value == 1;
    return true;
  }
  return false;
}

NATIVE_ENTRY bool nimbra_log_set_option_str(const char* key, const char* value) {
  if (!key || !value) return false;
  GameLog& log = The();
  const std::lock_guard lock(log.mutex);
  if (std::string(key) == "prefix" && IsPlainName(value)) {
    // The prefix is part of the file's name, so the current file is closed and the next line opens
    // one with the new prefix.
    CloseFile(log);
    log.prefix = value;
    return true;
  }
  return false;
}

NATIVE_ENTRY void nimbra_log_logx(int32_t priority, const char* text, const char* file,
                                  int32_t line, const char* function, const char* tag) {
  GameLog& log = The();
  const std::lock_guard lock(log.mutex);
  if (!log.started || priority < log.level || priority < 0 || priority > 4) return;
  // The size is checked before a line is written, so a file may pass the limit by its last line.
  // With a limit of 100 and 90 bytes written, a 30-byte line still goes in, and the next call
  // finds 120 and acts.
  if (log.file && log.written >= log.maxFileSize) {
    if (log.stopWhenFull) return;
    CloseFile(log);
  }
  if (!Open(log)) return;
  std::string body = text ? text : "";
  // One entry, one line.
  std::replace(body.begin(), body.end(), '\n', ' ');
  const std::string entry =
      fmt::format("[{}][{}][{}][{}:{} {}] {}\n", Stamp("{:%Y-%m-%d %H:%M:%S}"), kLevels[priority],
                  tag ? tag : "", file ? file : "", line, function ? function : "", body);
  // Checked for each line, not just on opening; a refusal loses this line but leaves the file
  // open.
  if (!Writable("write", log.name)) return;
  log.written += std::fwrite(entry.data(), 1, entry.size(), log.file);
  // Hands the line to the system at once, so it is not lost in the process's buffer after a crash.
  std::fflush(log.file);
}

NATIVE_ENTRY int32_t nimbra_log_remove_logfile(int32_t hoursAgo, int32_t logFileNumLimit) {
  GameLog& log = The();
  const std::lock_guard lock(log.mutex);
  if (log.folder.empty()) return 0;
  std::error_code error;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  // With the error-code form a folder that does not exist gives an empty loop, and the result is
  // 0.
  for (const auto& entry : fs::directory_iterator(log.folder, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".log") {
      files.emplace_back(entry.last_write_time(error), entry.path());
    }
  }
  // Newest first, so a file's index is the number of files kept ahead of it by the count rule.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::hours(std::max(hoursAgo, 0));
  int32_t removed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    // With a limit of 3, indexes 0 to 2 stay and the rest go. Either rule is enough to remove a
    // file, and a value of 0 or less turns its rule off.
    const bool tooMany = logFileNumLimit > 0 && i >= static_cast<size_t>(logFileNumLimit);
    const bool tooOld = hoursAgo > 0 && files[i].first < cutoff;
    if (!tooMany && !tooOld) continue;
    // The file being written stays open; a removal only unlinks it.
    if (Writable("remove", files[i].second) && fs::remove(files[i].second, error)) ++removed;
  }
  return removed;
}
