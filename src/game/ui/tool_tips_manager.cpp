/*
 * Keeps the tip texts of UI nodes in two maps, one for messages and one for numbers, both keyed by
 * node. A third map lists the nodes by group and serves both kinds, so that the tips of a group
 * can be dropped together by its name. The methods here remove a tip only when its node is
 * unregistered or its group is cleared.
 */
#include "game/ui/tool_tips_manager.h"

#include <algorithm>

#include "core/services/farm_debugger.h"

namespace {

using Tips = std::unordered_map<Ref<Engine::Transform>, std::string>;
using Groups = OrderedMap<std::string, std::vector<Ref<Engine::Transform>>>;

// Sets the node's tip of one kind and lists the node in the group once; without a group nothing
// is stored and `refusal` is logged.
void Register(Tips& tips, Groups& groups, const Ref<Engine::Transform>& target,
              const std::string& tip, const std::string& group, const char* refusal) {
  // Both ways of removing a tip go through a group, so a tip without one could not be taken out
  // again.
  if (group.empty()) {
    FarmDebugger::LogError(refusal);
    return;
  }
  // A second registration replaces the text: a node has one tip of each kind, whatever the group.
  tips[target] = tip;
  std::vector<Ref<Engine::Transform>>& nodes = groups[group];
  if (std::find(nodes.begin(), nodes.end(), target) == nodes.end()) nodes.push_back(target);
}

}  // namespace

void ToolTipsManager::RegisterToolTips(const Ref<Engine::Transform>& target,
                                       const std::string& tips, const std::string& group) {
  HOTFIX(RegisterToolTips, target, tips, group);
  Register(tipsAndTransformDic, groupDic, target, tips, group, "RegisterToolTips Not group");
}

void ToolTipsManager::RegisterNumToolTips(const Ref<Engine::Transform>& target,
                                          const std::string& numTips, const std::string& group) {
  HOTFIX(RegisterNumToolTips, target, numTips, group);
  Register(numTipsAndTransformDic, groupDic, target, numTips, group,
           "RegisterNumToolTips Not group");
}

void ToolTipsManager::UnRegisterToolTips(const Ref<Engine::Transform>& target,
                                         const std::string& group) {
  HOTFIX(UnRegisterToolTips, target, group);
  const auto found = groupDic.find(group);
  if (found == groupDic.end()) {
    FarmDebugger::LogError("ClearGroupToolTips Not Found group " + group);
    return;
  }
  const std::vector<Ref<Engine::Transform>>& nodes = found->second;
  // A group that does not list the node removes nothing, even when the node has tips through
  // another group.
  if (std::find(nodes.begin(), nodes.end(), target) == nodes.end()) return;
  // Both kinds go at once, while the node stays listed in the group. Registering it again finds it
  // there and adds no duplicate, and clearing the group later erases keys already gone, which does
  // nothing.
  tipsAndTransformDic.erase(target);
  numTipsAndTransformDic.erase(target);
}

void ToolTipsManager::ClearGroupToolTips(const std::string& group) {
  HOTFIX(ClearGroupToolTips, group);
  const auto found = groupDic.find(group);
  if (found == groupDic.end()) {
    FarmDebugger::LogWarning("ClearGroupToolTips Not Found group " + group);
    return;
  }
  for (const Ref<Engine::Transform>& node : found->second) {
    tipsAndTransformDic.erase(node);
    numTipsAndTransformDic.erase(node);
  }
  // Comes last, because the loop reads the list that this entry owns.
  groupDic.erase(group);
}

std::optional<std::string> ToolTipsManager::GetTips(const Ref<Engine::Transform>& transform) {
  HOTFIX(GetTips, transform);
  const auto found = tipsAndTransformDic.find(transform);
  if (found == tipsAndTransformDic.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> ToolTipsManager::GetNumTips(const Ref<Engine::Transform>& transform) {
  HOTFIX(GetNumTips, transform);
  const auto found = numTipsAndTransformDic.find(transform);
  if (found == numTipsAndTransformDic.end()) return std::nullopt;
  return found->second;
}

std::string ToolTipsManager::GetAllTipsGroup() {
  HOTFIX(GetAllTipsGroup);
  std::string names;
  // The separator follows the last name too: groups "bag" and "shop" give "bag, shop, ".
  for (const auto& [name, nodes] : groupDic) names += name + ", ";
  return names;
}
