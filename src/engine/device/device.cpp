/*
 * Holds the device settings in file-level variables and works out the safe area and the
 * reachability anew at each request. The variables are plain ones for the main thread, except the
 * fixed reachability, which is atomic because that question may come from any thread.
 */
#include "engine/device/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <string_view>

#include "engine/screen.h"

namespace Engine {
namespace {

struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

Insets insets;
int vSyncCount = 1;
int sleepTimeout = Device::kSystemSetting;
// -1 means that nothing is fixed. `NotReachable` is 0, so it can be fixed like the other answers.
std::atomic<int> fixedReachability = -1;

// Goes by the start of the name: "rmnet_data0" is mobile data, "wlan0" is not.
bool IsMobileData(std::string_view name) {
  for (const std::string_view prefix : {"wwan", "rmnet", "ppp", "ccmni", "pdp"}) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

NetworkReachability FromInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool local = false;
  bool carrier = false;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An interface may be listed without an address, and reading its family would then follow a
    // null pointer.
    if (!entry->ifa_addr || !entry->ifa_name) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    // Loopback is left out because it is up even on a machine with no network.
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    (IsMobileData(entry->ifa_name) ? carrier : local) = true;
  }
  // The names and addresses read in the loop belong to this list, so it is freed only afterwards.
  freeifaddrs(list);
  if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                 : NetworkReachability::NotReachable;
}

}  // namespace

// The origin is the lower left corner, so y is the bottom inset. On a 1280 by 720 screen, insets
// of 40 at the left and 20 at the bottom give (40, 20, 1240, 700). Insets larger than the screen
// give a size of 0, not a negative one.
glm::vec4 Device::SafeArea() {
  const float width = static_cast<float>(Screen::Width() - insets.left - insets.right);
  const float height = static_cast<float>(Screen::Height() - insets.top - insets.bottom);
  return {static_cast<float>(insets.left), static_cast<float>(insets.bottom), width > 0 ? width : 0,
          height > 0 ? height : 0};
}

void Device::SetSafeAreaInsets(int left, int top, int right, int bottom) {
  insets = {left > 0 ? left : 0, top > 0 ? top : 0, right > 0 ? right : 0, bottom > 0 ? bottom : 0};
}

int Device::RefreshRate() { return Screen::RefreshRate(); }

int Device::VSyncCount() { return vSyncCount; }
void Device::SetVSyncCount(int count) { vSyncCount = count < 0 ? 0 : count; }

int Device::SleepTimeout() { return sleepTimeout; }
void Device::SetSleepTimeout(int seconds) { sleepTimeout = seconds; }

void Device::Vibrate() { Vibrated(); }

NetworkReachability Device::InternetReachability() {
  const int fixed = fixedReachability.load(std::memory_order_relaxed);
  return fixed >= 0 ? static_cast<NetworkReachability>(fixed) : FromInterfaces();
}

void Device::SetInternetReachability(NetworkReachability reachability) {
  fixedReachability.store(static_cast<int>(reachability), std::memory_order_relaxed);
}

void Device::Reset() {
  insets = {};
  vSyncCount = 1;
  sleepTimeout = kSystemSetting;
  fixedReachability.store(-1, std::memory_order_relaxed);
}

}  // namespace Engine
