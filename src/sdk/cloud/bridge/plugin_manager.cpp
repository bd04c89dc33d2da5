/*
 * Files a plug-in under its name in one shared map while its base constructor runs, then finds it
 * again by name or through the initialise record that NimbraCommon holds.
 */
#include "sdk/cloud/bridge/plugin_manager.h"

#include "base/error.h"
#include "sdk/cloud/facade/nimbra_common.h"

namespace Nimbra {

PluginBase::PluginBase(const std::string& name) : name_(name) {
  // The manager holds the plug-in, so counting it here cannot delete it.
  PluginManager::get_Instance()->Add(RefTo(this));
}

Ref<PluginManager> PluginManager::get_Instance() {
  static const Ref<PluginManager> instance = New<PluginManager>();
  return instance;
}

void PluginManager::Add(const Ref<PluginBase>& plugin) {
  // When the base constructor makes this call, the virtual resolves to PluginBase's own
  // GetPluginName, so the key is the constructor's name even if a subclass overrides the method.
  if (!plugin || plugin->GetPluginName().empty()) {
    throw ArgumentError("Plugin Name and plugin instance could not be empty or null");
  }
  plugins[plugin->GetPluginName()] = plugin;
}

Ref<PluginBase> PluginManager::GetPlugin(const std::string& name) const {
  const auto found = plugins.find(name);
  return found != plugins.end() ? found->second : nullptr;
}

Ref<PluginBase> PluginManager::GetCurrentPlugin() const {
  const Ref<InitializeInfo> info = NimbraCommon::initInfo;
  return info ? GetPlugin(info->PluginName) : nullptr;
}

}  // namespace Nimbra
