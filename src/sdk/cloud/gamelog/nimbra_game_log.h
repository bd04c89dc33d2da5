#pragma once

#include <cstdint>
#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// The SDK's game-log writer: its level, its options, log lines and the removal of old files.
/// Plain forwarding to the core library; one per process, made on first use.
namespace Nimbra {

enum class ALogPriority : std::int32_t {
  Debug = 0,
  Info = 1,
  Warning = 2,
  Event = 3,
  Error = 4,
  None = 5
};

/// Values of the "mode" option.
enum class ALogMode : std::int32_t {
  SyncNoCompressNoEncryt = 0,
  AsyncCompressNoEncryt = 1,
  AsyncCompressEncryt = 2
};

/// Values of the "exceed_op" option.
enum class ALogExceedOp : std::int32_t { FileDelete = 0, NoAppend = 1 };

class NimbraGameLog : public Object {
 public:
  static Ref<NimbraGameLog> get_Instance();

  void Init();
  void SetLogLevel(ALogPriority logLevel);
  std::int32_t GetLogLevel();
  void SetOption(const std::string& key, std::int32_t value);
  void SetOption(const std::string& key, const std::string& value);
  void Log(ALogPriority pri, const std::string& log, const std::string& file, std::int32_t line,
           const std::string& function, const std::string& tag);
  /// How many files went.
  std::int32_t RemoveLogFile(std::int32_t hoursAgo, std::int32_t logFileNumLimit);
};

}  // namespace Nimbra
