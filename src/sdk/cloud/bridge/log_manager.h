#pragma once

#include <exception>
#include <string>
#include <vector>

#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"

/// The game-cloud binding's log: a level filter (`ADebug`) over a list of plug-ins that write the
/// lines (`LogManager`). The default plug-in writes to the engine log with the local time in
/// front. Main thread only.
namespace Nimbra {

/// A plug-in of the log. Plug-ins are peers of the object manager that no native callback
/// addresses.
class ILogger : public HelvarObject {
 public:
  ILogger(bool reflectible, bool acceptUpdates) : HelvarObject(reflectible, acceptUpdates) {}

  virtual void Log(const std::string& message) = 0;
  virtual void LogError(const std::string& message) = 0;
  HOST_ONLY virtual void LogException(const std::exception& exception) = 0;
};

class LogManager : public Object {
 public:
  static Ref<LogManager> get_Instance();

  /// A plug-in that is registered already is not added again.
  void Register(const Ref<ILogger>& plugin);
  /// Each plug-in in registration order; a failing one ends the round and the failure goes on.
  void Log(const std::string& message);
  void LogError(const std::string& message);
  HOST_ONLY void LogException(const std::exception& exception);

  std::vector<Ref<ILogger>> pluginCollection;
};

class ADebug {
 public:
  enum class LogPriority : std::int32_t { Info = 0, Event = 1, Error = 2, None = 3 };

  /// The default plug-in: the engine log, each line behind "[yyyy-MM-dd HH:mm:ss:fff] ". It
  /// registers itself with the log manager when made, and takes a step each frame that does
  /// nothing.
  class LogPluginNimbra : public ILogger {
   public:
    LogPluginNimbra();
    void Log(const std::string& message) override;
    void LogError(const std::string& message) override;
    HOST_ONLY void LogException(const std::exception& exception) override;
    static std::string formatMessage(const std::string& message);

    bool init = false;
  };

  /// An example of a plug-in of one's own: it registers itself and prints to the console that
  /// each of its operations is still to be written. Nothing makes one.
  class LogPluginSample : public ILogger {
   public:
    LogPluginSample();
    void Log(const std::string& message) override;
    void LogError(const std::string& message) override;
    HOST_ONLY void LogException(const std::exception& exception) override;
  };

  /// Lines below the level are dropped.
  inline static LogPriority Level = LogPriority::Info;
  /// The default plug-in, made with the log manager.
  static Ref<LogPluginNimbra> get_nimbraDefaultLogger();

  static void Log(const std::string& message);
  static void LogEvent(const std::string& message);
  static void LogError(const std::string& message);
  HOST_ONLY static void LogException(const std::exception& exception);
};

}  // namespace Nimbra
