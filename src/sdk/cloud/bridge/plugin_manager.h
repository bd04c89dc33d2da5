#pragma once

#include <map>
#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"

/// The SDK's plug-ins by name. A plug-in joins the registry when it is made.
namespace Nimbra {

class PluginBase : public HelvarObject {
 public:
  /// Registers the plug-in under `name`, replacing one of the same name.
  explicit PluginBase(const std::string& name);

  virtual void Install() = 0;
  virtual std::string GetPluginName() { return name_; }
  virtual Ref<Object> CreateResponseInfo(std::int32_t action) {
    (void)action;
    return nullptr;
  }
  virtual Ref<Object> CreatePayResponseInfo(std::int32_t action) {
    (void)action;
    return nullptr;
  }
  virtual Ref<Object> CreatePayResponseAction(std::int32_t action) {
    (void)action;
    return nullptr;
  }

 private:
  std::string name_;
};

class PluginManager : public Object {
 public:
  static Ref<PluginManager> get_Instance();

  /// Fails for none or an empty name; replaces a plug-in of the same name.
  void Add(const Ref<PluginBase>& plugin);
  /// None for an empty or unknown name.
  Ref<PluginBase> GetPlugin(const std::string& name) const;
  /// The plug-in that the stored initialise record names.
  Ref<PluginBase> GetCurrentPlugin() const;

  std::map<std::string, Ref<PluginBase>> plugins;
};

}  // namespace Nimbra
