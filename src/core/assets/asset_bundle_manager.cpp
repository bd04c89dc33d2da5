/*
 * Loads asset bundles by name, keeps the open ones in a table and hands out the assets inside
 * them. Initialize comes first: it makes the table and reads the manifest, from which module loads
 * learn their dependencies. LoadAssetBundleAsync answers at once for a bundle in the table and
 * otherwise starts a routine that loads what is needed, one bundle after another, and then runs
 * one of the two callbacks. Requests for the same hero or other bundle share one load through a
 * waiting list. Assets are addressed as "bundle#asset" and come from bundles already in the table.
 */
#include "core/assets/asset_bundle_manager.h"

#include <algorithm>

#include "base/files.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/net/http_driver.h"
#include "core/services/farm_debugger.h"
#include "engine/assets/load_request.h"

namespace {

// The table of loaded bundles, which the first `Initialize` makes.
std::map<std::string, Ref<Engine::Bundle>>& LoadedTable(AssetBundleManager& manager,
                                                        const char* operation) {
  if (!manager._LoadedAssetBundles) {
    throw InvalidOperationError(std::string(operation) +
                                ": the bundle manager is not initialised; call Initialize first");
  }
  return *manager._LoadedAssetBundles;
}

constexpr const char* kManifestBundle = "Android";
constexpr const char* kManifestAsset = "AssetBundleManifest";

// Forgets the callback before running it, so that it runs once even if it starts over.
void RunOnce(Action& held) {
  const Action call = std::move(held);
  held = nullptr;
  if (call) call();
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The arguments are taken by value because the routine goes on after its caller has returned;
// `self` keeps the manager alive until then.
Engine::Routine ServeRequest(Ref<AssetBundleManager> self, ABType type, std::string name,
                             Action successResponse, Action errorResponse) {
  // A module brings its missing dependencies, listed before the module itself. Any other kind is a
  // single bundle.
  const std::vector<std::string> names =
      type == ABType::Module ? self->_GetAllBundlesName(name) : std::vector<std::string>{name};
  bool failed = false;
  for (const std::string& each : names) {
    // Another request may have loaded it while this one waited.
    if (self->LoadedAssetBundles_Check(each)) continue;
    Engine::Routine load = self->_LoadAssetBundleAsync(type, each);
    co_await std::move(load);
    // LoadOne gives no result, so the table tells whether it worked. The loop goes on after a
    // failure: the remaining bundles are still loaded and stay in the table, though the request as
    // a whole ends in the error callback.
    if (!self->LoadedAssetBundles_Check(each)) failed = true;
  }
  if (failed) {
    if (errorResponse) errorResponse();
  } else if (successResponse) {
    successResponse();
  }
}

// Loads one bundle from a local file. Each failure is logged and ends the routine with nothing in
// the table, which is how ServeRequest notices it.
Engine::Routine LoadOne(Ref<AssetBundleManager> self, ABType type, std::string name) {
  FarmDebugger::Log("正在加载AB包 : " + name);
  std::string path;
  try {
    path = self->GetBundleFile(type, name);
  } catch (const FileError& refused) {
    FarmDebugger::LogError("AB " + name + " refused: " + refused.what());
    co_return;
  }
  if (!Files::Exists(path)) {
    FarmDebugger::LogError("AB " + name + " file not find");
    co_return;
  }
  // The bundle is open once the request is made; a damaged file gives none, after its error line.
  const Ref<Engine::LoadRequest> request = Engine::Bundle::LoadFromFileAsync(path);
  if (const Ref<Engine::Bundle> bundle = request->GetBundle()) {
    // Entered before the wait below, so a request made in the meantime already finds the bundle.
    self->LoadedAssetBundles_Add(name, bundle);
  }
  co_await Engine::UntilDone(request);
}

// The counterpart of LoadOne that fetches through HTTP. A refused path runs the error callback
// here; once the download has begun, that callback is in the HTTP driver's hands.
Engine::Routine Download(Ref<AssetBundleManager> self, ABType type, std::string name,
                         Action errorResponse) {
  FarmDebugger::Log("正在加载AB包 : " + name);
  std::string address;
  try {
    address = self->GetBundleFile(type, name);
  } catch (const FileError& refused) {
    FarmDebugger::LogError("AB " + name + " refused: " + refused.what());
    if (errorResponse) errorResponse();
    co_return;
  }
  // Made before the wait: this compiler destroys the temporaries of a co_await expression twice.
  const HttpDriver::BundleResponse enter = [self, name](const Ref<Engine::Bundle>& bundle) {
    // The captured reference keeps the manager alive until the answer comes. An answer without a
    // bundle leaves the table as it was.
    if (bundle) self->LoadedAssetBundles_Add(name, bundle);
  };
  Engine::Routine download =
      HttpDriver::One()->AssetBundleRequest_IEnumerator(address, enter, errorResponse, 20);
  co_await std::move(download);
}

// Holding the bundle by value keeps the object alive while the asset loads, even if its table
// entry is removed meanwhile.
Engine::Routine HandOver(Ref<Engine::Bundle> bundle, std::string name, std::string typeName,
                         AssetBundleManager::AssetResponse response) {
  const Ref<Engine::LoadRequest> request = bundle->LoadAssetAsync(name, typeName);
  co_await Engine::UntilDone(request);
  if (response) response(request->GetAsset());
}

}  // namespace

// The callbacks are stored before the work starts, because the other Initialize may run one of
// them before it returns. A new call replaces callbacks that have not run yet.
void AssetBundleManager::Initialize(const Action& onMainABComplete, const Action& onMainABError) {
  HOTFIX(Initialize, onMainABComplete, onMainABError);
  _onMainABComplete = onMainABComplete;
  _onMainABError = onMainABError;
  if (!_LoadedAssetBundles) _LoadedAssetBundles.emplace();
  Initialize();
}

void AssetBundleManager::Initialize() {
  HOTFIX(Initialize);
  // Called alone it makes the table too, so that an initialised manager always has one.
  if (!_LoadedAssetBundles) _LoadedAssetBundles.emplace();
  // The path is filled in after the manifest was read, so it doubles as the mark of a finished
  // start: a repeated call just reports success. After a failed start it is still empty, and the
  // next call tries again.
  if (!_BundlesPath.empty()) {
    RunOnce(_onMainABComplete);
    return;
  }
  // This load is not asynchronous: the manifest is read, and the callback run, before Initialize
  // returns.
  LoadMainABManifestFunc(
      Engine::Bundle::LoadFromFile(GetBundleFile(ABType::Module, kManifestBundle)));
}

void AssetBundleManager::LoadMainABManifestFunc(const Ref<Engine::Bundle>& main) {
  HOTFIX(LoadMainABManifestFunc, main);
  const Ref<Engine::BundleManifest> manifest =
      main ? main->Load<Engine::BundleManifest>(kManifestAsset) : nullptr;
  // The bundle is closed whether or not the manifest was found. `false` spares what was loaded
  // from it, since the manifest is still needed for every later module load.
  if (main) main->Unload(false);
  if (!manifest) {
    FarmDebugger::LogWarning("AB包初始化失败！");
    LoadMainABError();
    return;
  }
  // Manifest and path are set before the callback runs, so the callback can start loading modules
  // straight away.
  _Manifest = manifest;
  _BundlesPath = PersistentAssetsManager::One()->get_AssetBundlesPath();
  RunOnce(_onMainABComplete);
}

void AssetBundleManager::LoadMainABError() {
  HOTFIX(LoadMainABError);
  RunOnce(_onMainABError);
}

void AssetBundleManager::LoadAssetBundleAsync(ABType aBType, const std::string& abname,
                                              const Action& successResponse,
                                              const Action& errorResponse) {
  HOTFIX(LoadAssetBundleAsync, aBType, abname, successResponse, errorResponse);
  // Also the check that Initialize has run: without a table this throws, and neither callback is
  // called.
  if (LoadedTable(*this, "LoadAssetBundleAsync").contains(abname)) {
    if (successResponse) successResponse();
    return;
  }
  // Captured by the callbacks below, so the manager lives until the load has ended.
  const Ref<AssetBundleManager> self = RefTo(this);
  switch (aBType) {
    case ABType::Module:
      // Modules alone need the manifest, for their dependencies. They do not join the waiting
      // list; two overlapping requests are kept apart by the table check in ServeRequest.
      if (!_Manifest) {
        throw InvalidOperationError("LoadAssetBundleAsync: the bundle manifest was not read");
      }
      StartRoutine(_StartLoadAssetBundleAsync(aBType, abname, successResponse, errorResponse));
      return;
    case ABType::Hero:
    case ABType::Other:
      // The first request for a name gets false and starts the load. Later ones are put on the
      // waiting list and are answered when that load ends.
      if (CheckABOnLoading(abname, successResponse, errorResponse)) return;
      StartRoutine(_StartLoadAssetBundleAsync(
          aBType, abname,
          [self, abname, successResponse] {
            // Those waiting are served before the request that started the load. Success is 0 and
            // failure 1, as CallLoadABFunc expects.
            self->CallLoadABFunc(abname, 0);
            if (successResponse) successResponse();
          },
          [self, abname, errorResponse] {
            self->CallLoadABFunc(abname, 1);
            if (errorResponse) errorResponse();
          }));
      return;
  }
}

Engine::Routine AssetBundleManager::_StartLoadAssetBundleAsync(ABType aBType, std::string abname,
                                                               Action successResponse,
                                                               Action errorResponse) {
  // The hook runs here, before the routine begins; the routine itself has none.
  HOTFIX(_StartLoadAssetBundleAsync, aBType, abname, successResponse, errorResponse);
  // A plain function that returns the routine, so the manager's reference and the copied arguments
  // are handed over before anything is suspended.
  return ServeRequest(RefTo(this), aBType, std::move(abname), std::move(successResponse),
                      std::move(errorResponse));
}

// Gives the bundles still to load for a module, without repeats and with the module last. If
// "farm" depends on "ui", "font" and "ui" again, and "font" is already loaded, the result is "ui",
// "farm".
std::vector<std::string> AssetBundleManager::_GetAllBundlesName(const std::string& abname) {
  HOTFIX(_GetAllBundlesName, abname);
  if (!_Manifest)
    throw InvalidOperationError("_GetAllBundlesName: the bundle manifest was not read");
  std::vector<std::string> names;
  for (const std::string& dependency : _Manifest->GetAllDependencies(abname)) {
    if (!Holds(names, dependency) && !LoadedAssetBundles_Check(dependency)) {
      names.push_back(dependency);
    }
  }
  if (!Holds(names, abname)) names.push_back(abname);
  return names;
}

// Hands over to LoadOne. The returned routine carries no result, so the caller has to look in the
// table afterwards.
Engine::Routine AssetBundleManager::_LoadAssetBundleAsync(ABType aBType, std::string abName) {
  HOTFIX(_LoadAssetBundleAsync, aBType, abName);
  return LoadOne(RefTo(this), aBType, std::move(abName));
}

Engine::Routine AssetBundleManager::_WebGLLoadAssetBundleAsync(ABType aBType, std::string abName,
                                                               Action errorResponse) {
  HOTFIX(_WebGLLoadAssetBundleAsync, aBType, abName, errorResponse);
  return Download(RefTo(this), aBType, std::move(abName), std::move(errorResponse));
}

// True means that a load of this name is under way and the callbacks were queued. False means that
// the caller has just been entered as the loader: it must start the load and finish it with
// CallLoadABFunc, or later requests for the name would wait for good.
bool AssetBundleManager::CheckABOnLoading(const std::string& ABName, const Action& successResponse,
                                          const Action& errorResponse) {
  HOTFIX(CheckABOnLoading, ABName, successResponse, errorResponse);
  if (Holds(_loadingAB, ABName)) {
    // Empty callbacks are queued as well; CallLoadABFunc skips them.
    _loadingABSuccessFuncList[ABName].push_back(successResponse);
    _loadingABErrorFuncList[ABName].push_back(errorResponse);
    return true;
  }
  _loadingAB.push_back(ABName);
  return false;
}

void AssetBundleManager::CallLoadABFunc(const std::string& ABname, int type) {
  HOTFIX(CallLoadABFunc, ABname, type);
  // The name is struck off before any callback runs, so a callback that asks for the bundle again
  // is not queued behind a load that is already over.
  std::erase(_loadingAB, ABname);
  // Taken out first: a callback may start a new load of the same name.
  std::vector<Action> successes;
  std::vector<Action> errors;
  if (const auto found = _loadingABSuccessFuncList.find(ABname);
      found != _loadingABSuccessFuncList.end()) {
    // Both lists are emptied whatever the outcome, so the callbacks of the side that is not called
    // do not linger until the next load of this name.
    successes = std::move(found->second);
    _loadingABSuccessFuncList.erase(found);
  }
  if (const auto found = _loadingABErrorFuncList.find(ABname);
      found != _loadingABErrorFuncList.end()) {
    errors = std::move(found->second);
    _loadingABErrorFuncList.erase(found);
  }
  if (type != 0 && type != 1) return;
  for (const Action& call : type == 0 ? successes : errors) {
    if (call) call();
  }
}

void AssetBundleManager::LoadedAssetBundles_Add(const std::string& name,
                                                const Ref<Engine::Bundle>& assetBundle) {
  HOTFIX(LoadedAssetBundles_Add, name, assetBundle);
  if (!assetBundle) throw ArgumentError("LoadedAssetBundles_Add: no bundle for " + name);
  // A bundle added under a name already in use takes the place of the earlier entry.
  LoadedTable(*this, "LoadedAssetBundles_Add")[name] = assetBundle;
}

void AssetBundleManager::LoadedAssetBundles_Remove(const std::string& name, bool unloadAssets) {
  HOTFIX(LoadedAssetBundles_Remove, name, unloadAssets);
  auto& table = LoadedTable(*this, "LoadedAssetBundles_Remove");
  const auto found = table.find(name);
  if (found == table.end()) throw MissingKeyError("no loaded bundle is named " + name);
  // Moved out and erased before the unload, so the table does not offer a bundle that is being
  // closed. `unloadAssets` decides whether the assets already taken from it go too.
  const Ref<Engine::Bundle> bundle = std::move(found->second);
  table.erase(found);
  if (bundle) bundle->Unload(unloadAssets);
}

bool AssetBundleManager::LoadedAssetBundles_Check(const std::string& name) {
  HOTFIX(LoadedAssetBundles_Check, name);
  // Before Initialize this answers false, where LoadedAssetBundles_Get and
  // LoadedAssetBundles_Remove throw. That makes it the one to ask first.
  return _LoadedAssetBundles && _LoadedAssetBundles->contains(name);
}

Ref<Engine::Bundle> AssetBundleManager::LoadedAssetBundles_Get(const std::string& name) {
  HOTFIX(LoadedAssetBundles_Get, name);
  auto& table = LoadedTable(*this, "LoadedAssetBundles_Get");
  const auto found = table.find(name);
  if (found == table.end()) throw MissingKeyError("no loaded bundle is named " + name);
  return found->second;
}

std::string AssetBundleManager::GetBundleFile(ABType type, const std::string& abName) {
  HOTFIX(GetBundleFile, type, abName);
  return PersistentAssetsManager::One()->GetAssetBundleFilePath(type, abName);
}

// Cuts an address at each "#": "ui#icon" gives "ui" and "icon", "ui" gives one piece, and "ui#"
// gives "ui" and an empty piece. There is at least one piece, so callers may read the first
// without a check.
std::vector<std::string> AssetBundleManager::GetAssetName(const std::string& name) {
  HOTFIX(GetAssetName, name);
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type mark = name.find('#', start);
    // Without a further mark the length is far too large, and substr cuts it to the end of the
    // text. `start` is at most the text's length, so substr does not throw.
    pieces.push_back(name.substr(start, mark - start));
    if (mark == std::string::npos) return pieces;
    start = mark + 1;
  }
}

// The first two names are the bundle and the asset; further ones are ignored. Too few names or a
// bundle that is not loaded throw here, at the call, before there is a routine.
Engine::Routine AssetBundleManager::_LoadAssetAsync(std::vector<std::string> names,
                                                    std::string typeName,
                                                    AssetResponse successResponse) {
  HOTFIX(_LoadAssetAsync, names, typeName, successResponse);
  if (names.size() < 2) throw ArgumentError("_LoadAssetAsync needs a bundle and an asset name");
  return HandOver(LoadedAssetBundles_Get(names[0]), names[1], std::move(typeName),
                  std::move(successResponse));
}

// A name that is not loaded is logged and is no error; `onComplete` runs in both cases, before
// this returns.
void AssetBundleManager::AssetBundleDispose(const std::string& ABName, bool unloadAssets,
                                            bool resourcesUnLoadAndGC, const Action& onComplete) {
  HOTFIX(AssetBundleDispose, ABName, unloadAssets, resourcesUnLoadAndGC, onComplete);
  if (LoadedAssetBundles_Check(ABName)) {
    FarmDebugger::Log("卸载AB包 ABName " + ABName);
    LoadedAssetBundles_Remove(ABName, unloadAssets);
  } else {
    FarmDebugger::Log("没有找到需要卸载的AB包 ABName " + ABName);
  }
  if (onComplete) onComplete();
}

std::string AssetBundleManager::GetAllLoadedAssetBundles() {
  HOTFIX(GetAllLoadedAssetBundles);
  std::string names;
  if (!_LoadedAssetBundles) return names;
  // The map gives the names in sorted order, each followed by a comma and a blank, so the text for
  // "a" and "b" is "a, b, " with the tail kept.
  for (const auto& [name, bundle] : *_LoadedAssetBundles) names += name + ", ";
  return names;
}

// Fetches the asset at once, without a routine. A malformed address or a bundle that is not loaded
// gives a warning and null; the bundle is not loaded on demand.
Ref<Engine::Asset> AssetBundleManager::FindAsset(const std::string& name,
                                                 const std::string& typeName) {
  HOTFIX(FindAsset, name, typeName);
  const std::vector<std::string> pieces = GetAssetName(name);
  // An address without "#" names no asset inside a bundle.
  if (pieces.size() < 2) {
    FarmDebugger::LogWarning("资源地址没有 # : " + name);
    return nullptr;
  }
  if (!LoadedAssetBundles_Check(pieces[0])) {
    FarmDebugger::LogWarning("还没有加载 " + pieces[0] + " AB包");
    return nullptr;
  }
  return LoadedAssetBundles_Get(pieces[0])->LoadAsset(pieces[1], typeName);
}

// The result says whether a load was started, not whether the asset was found. After false
// `response` is not called, so the caller has to deal with the failure itself.
bool AssetBundleManager::StartAssetLoad(const std::string& name, const std::string& typeName,
                                        const AssetResponse& response) {
  HOTFIX(StartAssetLoad, name, typeName, response);
  const std::vector<std::string> pieces = GetAssetName(name);
  if (pieces.size() < 2) {
    FarmDebugger::LogWarning("资源地址没有 # : " + name);
    return false;
  }
  if (!LoadedAssetBundles_Check(pieces[0])) {
    FarmDebugger::LogWarning("还没有加载 " + pieces[0] + " AB包  -- " + name);
    return false;
  }
  // Both conditions under which _LoadAssetAsync throws were ruled out above, so a bad address ends
  // in a warning and false, not in an exception.
  StartRoutine(_LoadAssetAsync(pieces, typeName, response));
  return true;
}
