#pragma once

#include <glm/vec4.hpp>

#include "base/event.h"
#include "reflect/annotations.h"

/// What the client asks of the device it runs on, and what the device tells it: the screen's safe
/// area, the refresh rate, vertical sync, the screen's sleep, vibration and network reachability.
/// Tests set what a desktop cannot report. Main thread, except `InternetReachability`.
namespace Engine {

/// How the device reaches the internet.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Device {
 public:
  /// The sleep time-out that keeps the screen on.
  static constexpr int kNeverSleep = -1;
  /// The sleep time-out that leaves the screen to the system's settings.
  static constexpr int kSystemSetting = -2;

  /// The part of the screen that no notch or rounded corner covers, in pixels: x and y of its
  /// lower left corner, then width and height. The whole screen unless insets were set.
  static glm::vec4 SafeArea();
  /// Pixels that the device covers at each edge; for tests and for back ends that know them.
  HOST_ONLY static void SetSafeAreaInsets(int left, int top, int right, int bottom);

  /// The screen's refresh rate in frames per second, as the back end reports it.
  static int RefreshRate();

  /// 0 leaves the frame rate to the target frame rate; 1 waits for every refresh. 1 until set.
  static int VSyncCount();
  static void SetVSyncCount(int count);

  /// Seconds without input before the screen sleeps, or one of the constants above.
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);

  /// Asks for a short vibration; a back end that has a vibrator subscribes to `Vibrated`.
  static void Vibrate();
  inline static Event<void()> Vibrated;

  /// How the internet is reached now: from the machine's network interfaces, unless set. A
  /// mobile-data interface counts as the carrier network only when no other one is up. Any thread.
  static NetworkReachability InternetReachability();
  /// Fixes the answer, for tests; `Reset` goes back to the interfaces.
  HOST_ONLY static void SetInternetReachability(NetworkReachability reachability);

  /// Forgets what was set.
  HOST_ONLY static void Reset();
};

}  // namespace Engine
