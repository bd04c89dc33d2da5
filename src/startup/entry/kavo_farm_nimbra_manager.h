#pragma once

#include <cstdint>
#include <string>

#include "core/services/mono_singleton.h"

/// Starts the game-cloud SDK for this game: the core library, then the facade with the game's id
/// and key (settings of the build, from the deployment file), the core's log level and a logger
/// at debug priority with no receiver. The start screen's launch runs it each time it builds a
/// start screen; the SDK takes a second start in its stride. A scene singleton; main thread.
class KavoFarmNimbraManager : public RuvuZuve::MonoSingleton<KavoFarmNimbraManager> {
 public:
  /// The game's numeric id in the game-cloud service.
  static std::int32_t get_GameID();
  /// The game's key in that service: 32 lowercase hexadecimal digits.
  static std::string get_GameKey();

  /// The results of the calls are not looked at.
  void Init();
};
