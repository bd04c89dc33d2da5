#include "core/services/module_manager.h"

#include "reflect/hotfix.h"

Ref<Engine::Component> ModuleManager::getModule(const std::string& name) {
  // Named by its type: a template of the same name keeps `HOTFIX` from picking the overload.
  FARM_HOTFIX_BODY((static_cast<Ref<Engine::Component> (ModuleManager::*)(const std::string&)>(
                       &ModuleManager::getModule)),
                   this, name);
  const auto found = moduleDic.find(name);
  return found == moduleDic.end() ? nullptr : found->second;
}

void ModuleManager::RemoveModule(const std::string& name) {
  HOTFIX(RemoveModule, name);
  moduleDic.erase(name);
}
