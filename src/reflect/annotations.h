#pragma once

/// Markers that the reflection generator reads from the headers. The compiler sees nothing of them.
///
///     class HOTFIXABLE FrameRateManager : public RuvuZuve::MonoSingleton<FrameRateManager> { ...
///     }; HOST_ONLY void Attach(NativeHandle* handle);       // not offered to scripts
///     JSON_PROP("link") std::optional<std::string> Link;  // a member of a JSON record
///     JSON_LIST_PROP("friends", FriendInfo) std::vector<Ref<FriendInfo>> Friends;
///     template <class T> GENERIC_HOOK(Engine::Component) Ref<T> getModule();
///
/// A member template of a `HOTFIXABLE` class has one slot for all its instances: `GENERIC_HOOK`
/// names the instance whose slot that is, and its body opens with
/// `HOTFIX_GENERIC(Class, operation<Instance>, arguments...)`.
/// A plain record that scripts pass as a table of its members (or get as a copy) opens with
/// `SCRIPT_RECORD;`:
///
///     struct LuaCore { SCRIPT_RECORD; Action Start; Action OnDestroy; };
///
/// Every class, record and enumeration declared in a header below src/ is reflected; `HOST_ONLY`
/// keeps a member, or a whole class, out of the registry.
#define SCRIPT_RECORD static constexpr bool kScriptRecord = true

#ifdef FARM_REFLECT
#define HOTFIXABLE [[clang::annotate("farm:hotfixable")]]
#define HOST_ONLY [[clang::annotate("farm:host_only")]]
#define JSON_PROP(key) [[clang::annotate("farm:json:" key)]]
#define JSON_LIST_PROP(key, element) [[clang::annotate("farm:json:" key)]]
#define GENERIC_HOOK(instance) [[clang::annotate("farm:generic:" #instance)]]
#else
#define HOTFIXABLE
#define HOST_ONLY
#define JSON_PROP(key)
#define JSON_LIST_PROP(key, element)
#define GENERIC_HOOK(instance)
#endif
