#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/json_fwd.h"
#include "base/ordered_map.h"
#include "core/services/mono_singleton.h"
#include "engine/assets/bundle.h"
#include "engine/net/web_request.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "reflect/hotfix.h"

/// The shell's one HTTP client: the form POST to the game's server with its common fields, and the
/// picture, text, byte and bundle downloads. Each call starts one request at once, with the
/// caller's time-out in seconds (0 waits without limit); there is no queue and no retry. Debug
/// builds send the form POST over the engine's web request with every cookie of the store; other
/// builds send it over an `HttpClient` whose cookie container holds only "openid" and "token".
/// Every failure reaches the caller's error callback once, after a log line; a missing error
/// callback is `ErrorRequest`. Downloads of one picture address are joined and end in join order.
/// Log lines never show a token, a code or a cookie. A scene singleton under "Helper" for the
/// whole run; its routines run on it, and every callback runs on the main thread.
class HOTFIXABLE HttpDriver : public RuvuZuve::MonoSingleton<HttpDriver> {
 public:
  using FormData = OrderedMap<std::string, std::string>;
  using TextResponse = Callback<void(const std::string&)>;
  using SpriteResponse = Callback<void(const Ref<Engine::Sprite>&)>;
  using TaggedTextResponse = Callback<void(const Json&, const std::string&)>;
  using TaggedBytesResponse = Callback<void(const Json&, const Bytes&)>;
  using BundleResponse = Callback<void(const Ref<Engine::Bundle>&)>;
  using BytesResponse = Callback<void(const Bytes&)>;

  HttpDriver() = default;

  /// The form POST to the game's server; `successResponse` takes the answer's text.
  void Request(const std::string& url, const TextResponse& successResponse,
               const std::optional<FormData>& data, const Action& errorResponse, int timeOut);
  /// A picture; with `cacheData`, served from the picture store when it holds the address (before
  /// the call returns) and stored once downloaded.
  void GetNetWorkTextureRequest(const std::string& url, const SpriteResponse& successResponse,
                                const Action& errorResponse, int timeOut, bool cacheData);
  /// A text, from the address as given; the tag goes back to the callback unchanged.
  void AssetConfigLoad(const Json& data, const std::string& url,
                       const TaggedTextResponse& successResponse, const Action& errorResponse,
                       int timeOut);
  /// Bytes, as a routine on the driver.
  void AssetConfigLoad(const Json& data, const std::string& url,
                       const TaggedBytesResponse& successResponse, const Action& errorResponse,
                       int timeOut);
  /// The byte download as a routine that the caller waits for.
  Engine::Routine AssetConfigLoad_IEnumerator(Json data, std::string url,
                                              TaggedBytesResponse successResponse,
                                              Action errorResponse, int timeOut);
  /// A bundle, as a routine on the driver.
  void AssetBundleRequest(const std::string& url, const BundleResponse& successResponse,
                          const Action& errorResponse, int timeOut);
  /// A bundle, or a bundle file's bytes, as a routine that the caller waits for.
  Engine::Routine AssetBundleRequest_IEnumerator(std::string url, BundleResponse successResponse,
                                                 Action errorResponse, int timeOut);
  Engine::Routine AssetBundleRequest_IEnumerator(std::string url, BytesResponse successResponse,
                                                 Action errorResponse, int timeOut);

  /// "https://" for "http://", the page's host for the image host on the browser build, and the
  /// test host for the game's hosts while the test-server switch is on.
  std::string ReplaceServerURL(const std::string& url);
  /// The fields with the common ones added: "farmTime" and "appid" always, "platform" and
  /// "version" unless given; a name keeps its place.
  FormData creatData(const std::optional<FormData>& data);
  /// "name=value&..." in order; "" for no fields.
  std::string GetOriginalDataString(const std::optional<FormData>& data);
  /// The engine's form POST for debug builds, with every cookie of the store.
  Ref<Engine::WebRequest> CreatEngine(const FormData& data, const std::string& url, int timeOut);
  /// Hides the request overlay and logs the warning "网络请求失败!".
  void ErrorRequest();

  /// Joins the download of `url` when one is under way (true); otherwise marks it under way.
  bool CheckTextureOnLoading(const std::string& url, const SpriteResponse& successResponse,
                             const Action& errorResponse);
  /// Ends the download of `ABname` for the callers that joined it: type 0 success, 1 failure.
  void CallLoadTextureFunc(const std::string& ABname, int type, const Ref<Engine::Texture>& tex);
  /// A texture from PNG or JPEG bytes; a `FileError` when they do not decode.
  Ref<Engine::Texture> GetTexture2DByBytes(const Bytes& bytes);
  /// A sprite over the whole texture.
  Ref<Engine::Sprite> GetSpriteByTexture2D(const Ref<Engine::Texture>& tex);

  /// The form POST over the client road.
  void _RequestAndroidPost(const std::string& url, const TextResponse& successResponse,
                           const Action& errorResponse, const FormData& data, int timeOut);
  /// A picture over the client road, without cookies.
  void _RequestAndroidTexture(const std::string& url, const SpriteResponse& successResponse,
                              const Action& errorResponse, int timeOut, bool cacheData);
  /// A text over the client road, without cookies.
  void _RequestAndroidGet(const Json& data, const std::string& url,
                          const TaggedTextResponse& successResponse, const Action& errorResponse,
                          int timeOut);

  /// The routines over the engine's web request: the debug form POST, a picture, a text with the
  /// certificate check, bytes, a bundle and a bundle file's bytes.
  Engine::Routine _Request(std::string url, TextResponse successResponse, Action errorResponse,
                           FormData data, int timeOut);
  Engine::Routine _Request(std::string url, SpriteResponse successResponse, Action errorResponse,
                           int timeOut, bool cacheData);
  Engine::Routine _Request(Json data, std::string url, TaggedTextResponse successResponse,
                           Action errorResponse, int timeOut);
  Engine::Routine _Request(Json data, std::string url, TaggedBytesResponse successResponse,
                           Action errorResponse, int timeOut);
  Engine::Routine _AssetBundleRequest(std::string url, BundleResponse successResponse,
                                      Action errorResponse, int timeOut);
  Engine::Routine _AssetBundleRequest(std::string url, BytesResponse successResponse,
                                      Action errorResponse, int timeOut);

  std::vector<std::string> _loadingNetWorkTexture;
  std::map<std::string, std::vector<SpriteResponse>> _loadingNetWorkTextureSuccessFuncList;
  std::map<std::string, std::vector<Action>> _loadingNetWorkTextureErrorFuncList;
};
