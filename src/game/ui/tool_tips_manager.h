#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ordered_map.h"
#include "core/services/mono_singleton.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// The registry of tooltips: a message tip and a number tip per UI node, and named groups of
/// nodes so that a screen can drop its tips at once. A node has one tip of each kind whatever
/// groups list it. Entries of destroyed nodes stay until their group is cleared. Main thread.
class HOTFIXABLE ToolTipsManager : public RuvuZuve::MonoSingleton<ToolTipsManager> {
 public:
  ToolTipsManager() = default;

  void RegisterToolTips(const Ref<Engine::Transform>& target, const std::string& tips,
                        const std::string& group);
  void RegisterNumToolTips(const Ref<Engine::Transform>& target, const std::string& numTips,
                           const std::string& group);
  /// Drops both tips of the node; the group still lists it.
  void UnRegisterToolTips(const Ref<Engine::Transform>& target, const std::string& group);
  /// Drops the tips of every node of the group, and the group.
  void ClearGroupToolTips(const std::string& group);
  std::optional<std::string> GetTips(const Ref<Engine::Transform>& transform);
  std::optional<std::string> GetNumTips(const Ref<Engine::Transform>& transform);
  /// Every group name followed by ", ", in the order the groups were made.
  std::string GetAllTipsGroup();

  std::unordered_map<Ref<Engine::Transform>, std::string> tipsAndTransformDic;
  std::unordered_map<Ref<Engine::Transform>, std::string> numTipsAndTransformDic;
  OrderedMap<std::string, std::vector<Ref<Engine::Transform>>> groupDic;
};
