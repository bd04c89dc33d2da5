/*
 * Turns an address into a sprite, a text, raw bytes or an opened bundle, over HttpClient or the
 * engine's web request. Pictures are the only downloads here that share state:
 * CheckTextureOnLoading marks an address as loading and parks later callers, and
 * CallLoadTextureFunc clears the mark and answers them. Every end of a picture download must reach
 * CallLoadTextureFunc, or the address stays marked and later callers join a download that never
 * answers. The routine bodies are free coroutines that take their arguments by value and hold a
 * Ref to the driver, so both outlast the wait.
 */
#include <unistd.h>
#include <atomic>
#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/net/http_client.h"
#include "core/net/http_driver.h"
#include "core/net/http_log.h"
#include "core/services/farm_debugger.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"

// The downloads of the HTTP driver: pictures (joined per address, with the picture store), texts,
// bytes and bundles.

namespace {

// Accepts an empty callback, because the text and byte downloads pass on the caller's
// `errorResponse` without putting a default in its place.
void CallError(const Action& errorResponse) {
  if (errorResponse) HttpLog::Guarded("HttpDriver error callback", [&] { errorResponse(); });
}

const char* ReachabilityName(Engine::NetworkReachability reachability) {
  // There is no default label, so a compiler can warn when the enum gains a value. NotReachable
  // leaves the switch and shares the final return with values outside the enum.
  switch (reachability) {
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
    case Engine::NetworkReachability::NotReachable:
      break;
  }
  return "NotReachable";
}

// A fresh folder for one bundle file, so that the file can carry the bundle's own name.
std::string FreshDownloadFolder() {
  static std::atomic<int> counter = 0;
  // The process id keeps processes with the same cache path apart, and the counter keeps downloads
  // within one process apart: the second call in process 812 gives a folder ending in "812-2".
  const std::string folder = Engine::Folders::TemporaryCachePath() + "/bundle-downloads/" +
                             std::to_string(getpid()) + "-" + std::to_string(++counter);
  Files::CreateFolders(folder);
  return folder;
}

// The bundle's name: the address's last part, without its query.
std::string BundleFileName(const std::string& url) {
  // The query and fragment are cut before the last slash is looked for, as they may hold slashes
  // themselves: "ab/farm?f=x/y" gives "farm" and not "y". Without "?" or "#" the whole address is
  // searched. A last part that is not a plain name is replaced by "bundle", so the result can be
  // appended to a folder.
  std::string name(Strings::AfterLast(url.substr(0, url.find_first_of("?#")), '/'));
  return Files::IsPlainName(name) ? name : "bundle";
}

}  // namespace

void HttpDriver::GetNetWorkTextureRequest(const std::string& url,
                                          const SpriteResponse& successResponse,
                                          const Action& errorResponse, int timeOut,
                                          bool cacheData) {
  HOTFIX(GetNetWorkTextureRequest, url, successResponse, errorResponse, timeOut, cacheData);
  // The rewritten address is the key for everything that follows, the store, the loading mark and
  // the download, so two spellings that rewrite to the same address share one picture.
  const std::string target = ReplaceServerURL(url);
  Action onError = errorResponse;
  // Filled in before the join below, so that a caller who joins a running download also has an
  // error callback.
  if (!onError) onError = [self = RefTo(this)] { self->ErrorRequest(); };
  if (!HttpClient::IsAbsoluteUrl(target)) {
    FarmDebugger::LogError("Request error: not an absolute URL: " + target);
    CallError(onError);
    return;
  }
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  // A stored picture is answered here without touching the loading mark, even while the same
  // address is being downloaded for somebody else.
  if (cacheData && store->CheckSprite(target)) {
    Ref<Engine::Texture> stored;
    try {
      stored = GetTexture2DByBytes(store->ReadSprite(target));
    } catch (const std::exception& failure) {
      // The download below replaces the damaged copy.
      FarmDebugger::LogWarning("The stored picture of " + target +
                               " no longer decodes and is downloaded again: " + failure.what());
    }
    if (stored) {
      if (successResponse) {
        HttpLog::Guarded("HttpDriver picture callback",
                         [&] { successResponse(GetSpriteByTexture2D(stored)); });
      }
      return;
    }
  }
  // The order matters: from here on the address is marked, so nothing may return between this
  // check and the download that will clear the mark.
  if (CheckTextureOnLoading(target, successResponse, onError)) return;
  _RequestAndroidTexture(target, successResponse, onError, timeOut, cacheData);
}

// The first caller for an address gets false and must start the download; its callbacks are not
// kept here, and the download code calls them itself. With three callers for one address, the
// first downloads and the other two are parked.
bool HttpDriver::CheckTextureOnLoading(const std::string& url,
                                       const SpriteResponse& successResponse,
                                       const Action& errorResponse) {
  HOTFIX(CheckTextureOnLoading, url, successResponse, errorResponse);
  if (std::find(_loadingNetWorkTexture.begin(), _loadingNetWorkTexture.end(), url) !=
      _loadingNetWorkTexture.end()) {
    // Both lists grow together, and empty callbacks are stored as well; CallLoadTextureFunc skips
    // those.
    _loadingNetWorkTextureSuccessFuncList[url].push_back(successResponse);
    _loadingNetWorkTextureErrorFuncList[url].push_back(errorResponse);
    return true;
  }
  _loadingNetWorkTexture.push_back(url);
  return false;
}

// Answers only the parked callers; the one who started the download has to be answered by the
// download code. A `type` other than 0 counts as failure, and `tex` is then not used and may be
// null.
void HttpDriver::CallLoadTextureFunc(const std::string& ABname, int type,
                                     const Ref<Engine::Texture>& tex) {
  HOTFIX(CallLoadTextureFunc, ABname, type, tex);
  std::erase(_loadingNetWorkTexture, ABname);
  // Taken out first: a callback that asks for the same picture again starts a new download.
  std::vector<SpriteResponse> successes = std::move(_loadingNetWorkTextureSuccessFuncList[ABname]);
  // Indexing creates an empty list when nobody has joined, so a download with a single caller
  // passes through here without a special case, and the two erases remove those entries again.
  std::vector<Action> errors = std::move(_loadingNetWorkTextureErrorFuncList[ABname]);
  _loadingNetWorkTextureSuccessFuncList.erase(ABname);
  _loadingNetWorkTextureErrorFuncList.erase(ABname);
  if (type == 0) {
    for (const SpriteResponse& success : successes) {
      if (!success) continue;
      // Each callback is guarded separately and gets a sprite made for it over the one shared
      // texture, so the picture is decoded once however many callers joined.
      HttpLog::Guarded("HttpDriver picture callback", [&] { success(GetSpriteByTexture2D(tex)); });
    }
  } else {
    for (const Action& error : errors) CallError(error);
  }
}

Ref<Engine::Texture> HttpDriver::GetTexture2DByBytes(const Bytes& bytes) {
  HOTFIX(GetTexture2DByBytes, bytes);
  // The text is only a label for the decoder. Callers catch what this throws and treat the picture
  // as damaged.
  return Engine::Texture::Decode("a downloaded picture", bytes);
}

Ref<Engine::Sprite> HttpDriver::GetSpriteByTexture2D(const Ref<Engine::Texture>& tex) {
  HOTFIX(GetSpriteByTexture2D, tex);
  // In this code the method is called inside guarded callbacks, so the throw for a null texture
  // ends there and not in the download.
  if (!tex) throw MissingObjectError("GetSpriteByTexture2D needs a texture");
  return Engine::Sprite::Create(tex, "");
}

namespace {

// The end of a picture download that brought bytes: the starter hears first, then the joined.
void FinishPicture(HttpDriver& driver, const std::string& url,
                   const HttpDriver::SpriteResponse& successResponse, const Action& errorResponse,
                   bool cacheData, const Bytes& bytes, const std::string& logText) {
  Ref<Engine::Texture> texture;
  try {
    // Decoding comes before storing, so bytes that are not a picture never reach the store. They
    // count as a failed download for the starter and the parked callers, although the transfer
    // itself succeeded.
    texture = driver.GetTexture2DByBytes(bytes);
  } catch (const std::exception& failure) {
    FarmDebugger::LogWarning("网络错误：" + std::string(failure.what()) + "\n" + logText);
    CallError(errorResponse);
    driver.CallLoadTextureFunc(url, 1, nullptr);
    return;
  }
  if (cacheData) {
    try {
      // A failed write is only logged, since the texture is already in memory and can still be
      // delivered. Writing before the callbacks means that a callback asking for the picture again
      // can already find the copy.
      PersistentAssetsManager::One()->WriteSprite(url, bytes);
    } catch (const std::exception& failure) {
      FarmDebugger::LogError("The picture of " + url + " was not stored: " + failure.what());
    }
  }
  // The address is still marked while the starter's callback runs. If that callback asks for the
  // same picture and the store does not serve it, the request is parked and answered by the
  // CallLoadTextureFunc call below.
  if (successResponse) {
    HttpLog::Guarded("HttpDriver picture callback",
                     [&] { successResponse(driver.GetSpriteByTexture2D(texture)); });
  }
  driver.CallLoadTextureFunc(url, 0, texture);
}

}  // namespace

// Expects an address that is already rewritten, checked and marked by CheckTextureOnLoading, as
// GetNetWorkTextureRequest leaves it. It does none of this again, but it clears the mark on
// success and on failure.
void HttpDriver::_RequestAndroidTexture(const std::string& url,
                                        const SpriteResponse& successResponse,
                                        const Action& errorResponse, int timeOut, bool cacheData) {
  HOTFIX(_RequestAndroidTexture, url, successResponse, errorResponse, timeOut, cacheData);
  FarmDebugger::Log("下载图片");
  const std::string logText = HttpLog::Text(url);
  const auto start = std::chrono::steady_clock::now();
  const Ref<HttpClient> client = New<HttpClient>(timeOut);
  client->Get(
      url,
      [self = RefTo(this), url, logText, start, successResponse, errorResponse,
       cacheData](const HttpClient::Response& response) {
        if (response.IsSuccessStatus()) {
          FarmDebugger::Log("请求成功：" + logText + HttpLog::Elapsed(start));
          // FinishPicture answers all callers and clears the mark, also when the bytes do not
          // decode, so this branch must not go on to the failure code below.
          FinishPicture(*self, url, successResponse, errorResponse, cacheData, response.body,
                        logText);
          return;
        }
        // The cases go from no answer in time, over no usable connection, to an answer with a
        // failure status; only the last has a reason phrase to log. All three then end in the same
        // two calls.
        if (response.timedOut) {
          FarmDebugger::LogError("Request timed out: " + url);
        } else if (!response.transportError.empty()) {
          FarmDebugger::LogError("Request error: " + response.transportError);
        } else {
          FarmDebugger::LogWarning("网络错误：" + response.reasonPhrase + "\n" + logText);
        }
        CallError(errorResponse);
        self->CallLoadTextureFunc(url, 1, nullptr);
      },
      RefTo(this));
}

namespace {

// A picture over the engine's web request.
Engine::Routine PictureOverEngine(Ref<HttpDriver> self, std::string url,
                                  HttpDriver::SpriteResponse successResponse, Action errorResponse,
                                  int timeOut, bool cacheData) {
  FarmDebugger::Log("下载图片");
  const std::string logText = HttpLog::Text(url);
  const auto start = std::chrono::steady_clock::now();
  // The address is used as given. Like the client road, this routine relies on its caller to have
  // rewritten and marked it.
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(url);
  request->SetTimeout(timeOut);
  request->Send();
  co_await Engine::UntilDone(request);
  if (request->Status() == 200 && request->Error().empty()) {
    FarmDebugger::Log("请求成功：" + logText + HttpLog::Elapsed(start));
    // The clearing of the mark is left to FinishPicture here; the failure path below has to do it
    // by itself.
    FinishPicture(*self, url, successResponse, errorResponse, cacheData, request->Body(), logText);
    co_return;
  }
  FarmDebugger::LogWarning("网络错误：" + request->Error() + "\n" + logText);
  CallError(errorResponse);
  self->CallLoadTextureFunc(url, 1, nullptr);
}

}  // namespace

// The routine it returns ends with CallLoadTextureFunc for `url`, so the address has to be marked
// through CheckTextureOnLoading before the routine runs.
Engine::Routine HttpDriver::_Request(std::string url, SpriteResponse successResponse,
                                     Action errorResponse, int timeOut, bool cacheData) {
  HOTFIX(_Request, url, successResponse, errorResponse, timeOut, cacheData);
  return PictureOverEngine(RefTo(this), std::move(url), std::move(successResponse),
                           std::move(errorResponse), timeOut, cacheData);
}

void HttpDriver::AssetConfigLoad(const Json& data, const std::string& url,
                                 const TaggedTextResponse& successResponse,
                                 const Action& errorResponse, int timeOut) {
  HOTFIX(AssetConfigLoad, data, url, successResponse, errorResponse, timeOut);
  // Neither this call nor the client road behind it rewrites the address, so the host switches of
  // ReplaceServerURL do not apply to these texts.
  _RequestAndroidGet(data, url, successResponse, errorResponse, timeOut);
}

void HttpDriver::_RequestAndroidGet(const Json& data, const std::string& url,
                                    const TaggedTextResponse& successResponse,
                                    const Action& errorResponse, int timeOut) {
  HOTFIX(_RequestAndroidGet, data, url, successResponse, errorResponse, timeOut);
  // An address that is not absolute is reported before this method returns, so `errorResponse` can
  // run while the caller is still inside its call.
  if (!HttpClient::IsAbsoluteUrl(url)) {
    FarmDebugger::LogError("Request error: not an absolute URL: " + url);
    CallError(errorResponse);
    return;
  }
  const Ref<HttpClient> client = New<HttpClient>(timeOut);
  client->Get(
      url,
      [url, data, successResponse, errorResponse](const HttpClient::Response& response) {
        // The time-out is tested first to give it a log line of its own. Both failure cases then
        // fall through to the one CallError at the end, which the success branch avoids by
        // returning.
        if (response.timedOut) {
          FarmDebugger::LogError("Request timed out: " + url);
        } else if (!response.IsSuccessStatus()) {
          FarmDebugger::LogError("Request error: " + response.FailureMessage());
        } else {
          FarmDebugger::Log("Response: " + HttpLog::MaskedAnswer(response.text));
          if (successResponse) {
            HttpLog::Guarded("HttpDriver text callback",
                             [&] { successResponse(data, response.text); });
          }
          return;
        }
        CallError(errorResponse);
      },
      RefTo(this));
}

namespace {

// A text over the engine's web request, with the certificate check.
Engine::Routine TextOverEngine(Ref<HttpDriver> self, Json data, std::string url,
                               HttpDriver::TaggedTextResponse successResponse, Action errorResponse,
                               int timeOut) {
  // Unlike _RequestAndroidGet, this road rewrites the address, so the same `url` can lead to
  // another host here.
  const std::string target = self->ReplaceServerURL(url);
  const std::string logText = HttpLog::Text(target);
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(target);
  request->SetTimeout(timeOut);
  request->SetHeader("Content-Type", "application/json");
  request->SetHeader("Accept-Encoding", "gzip,deflate");
  // The engine's web request checks the server's certificate as `WebRequestCert` does: the chain
  // to the trusted authority, the validity period and the host name.
  FarmDebugger::Log(std::string("当前网络状态：") +
                    ReachabilityName(Engine::Device::InternetReachability()));
  // The network state is logged before sending, so it shows the conditions the request started
  // under and not those at its failure.
  request->Send();
  co_await Engine::UntilDone(request);
  if (request->Status() == 200 && request->Error().empty()) {
    FarmDebugger::Log("请求成功：" + logText);
    if (successResponse) {
      const std::string text = request->Text();
      // `data` lives in the routine's frame, so the callback gets the tag exactly as it was passed
      // in, however long the download took.
      HttpLog::Guarded("HttpDriver text callback", [&] { successResponse(data, text); });
    }
    co_return;
  }
  FarmDebugger::LogWarning("网络错误：" + request->Error() + "\n" + logText);
  CallError(errorResponse);
}

}  // namespace

Engine::Routine HttpDriver::_Request(Json data, std::string url, TaggedTextResponse successResponse,
                                     Action errorResponse, int timeOut) {
  HOTFIX(_Request, data, url, successResponse, errorResponse, timeOut);
  return TextOverEngine(RefTo(this), std::move(data), std::move(url), std::move(successResponse),
                        std::move(errorResponse), timeOut);
}

void HttpDriver::AssetConfigLoad(const Json& data, const std::string& url,
                                 const TaggedBytesResponse& successResponse,
                                 const Action& errorResponse, int timeOut) {
  HOTFIX(AssetConfigLoad, data, url, successResponse, errorResponse, timeOut);
  // Started on the driver, so the caller gets nothing to wait on and learns of the end only
  // through the callbacks. AssetConfigLoad_IEnumerator is the form to use when the caller has to
  // wait.
  StartRoutine(_Request(data, url, successResponse, errorResponse, timeOut));
}

// Starts nothing on the driver: the routine is handed back, and the caller has to await or start
// it.
Engine::Routine HttpDriver::AssetConfigLoad_IEnumerator(Json data, std::string url,
                                                        TaggedBytesResponse successResponse,
                                                        Action errorResponse, int timeOut) {
  HOTFIX(AssetConfigLoad_IEnumerator, data, url, successResponse, errorResponse, timeOut);
  return _Request(std::move(data), std::move(url), std::move(successResponse),
                  std::move(errorResponse), timeOut);
}

namespace {

// Bytes over the engine's web request.
Engine::Routine BytesOverEngine(Ref<HttpDriver> self, Json data, std::string url,
                                HttpDriver::TaggedBytesResponse successResponse,
                                Action errorResponse, int timeOut) {
  // The rewrite happens inside the routine, so it follows the platform and test-server switch as
  // they are when the routine runs.
  const std::string target = self->ReplaceServerURL(url);
  const std::string logText = HttpLog::Text(target);
  const auto start = std::chrono::steady_clock::now();
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(target);
  request->SetTimeout(timeOut);
  request->Send();
  co_await Engine::UntilDone(request);
  // Both conditions are needed: a status of 200 with an engine error, or another status without
  // one, counts as a failure.
  if (request->Status() == 200 && request->Error().empty()) {
    FarmDebugger::Log("请求成功：" + logText + HttpLog::Elapsed(start));
    if (successResponse) {
      HttpLog::Guarded("HttpDriver bytes callback",
                       [&] { successResponse(data, request->Body()); });
    }
    co_return;
  }
  FarmDebugger::LogWarning("网络错误：" + request->Error() + "\n" + logText);
  CallError(errorResponse);
}

}  // namespace

// The type of the callback alone selects this overload over the text one, so a lambda passed
// directly must fit only one of the two callback types.
Engine::Routine HttpDriver::_Request(Json data, std::string url,
                                     TaggedBytesResponse successResponse, Action errorResponse,
                                     int timeOut) {
  HOTFIX(_Request, data, url, successResponse, errorResponse, timeOut);
  return BytesOverEngine(RefTo(this), std::move(data), std::move(url), std::move(successResponse),
                         std::move(errorResponse), timeOut);
}

void HttpDriver::AssetBundleRequest(const std::string& url, const BundleResponse& successResponse,
                                    const Action& errorResponse, int timeOut) {
  HOTFIX(AssetBundleRequest, url, successResponse, errorResponse, timeOut);
  // Hands the errorResponse on even when it is empty; the routine body puts ErrorRequest in its
  // place.
  StartRoutine(_AssetBundleRequest(url, successResponse, errorResponse, timeOut));
}

Engine::Routine HttpDriver::AssetBundleRequest_IEnumerator(std::string url,
                                                           BundleResponse successResponse,
                                                           Action errorResponse, int timeOut) {
  HOTFIX(AssetBundleRequest_IEnumerator, url, successResponse, errorResponse, timeOut);
  return _AssetBundleRequest(std::move(url), std::move(successResponse), std::move(errorResponse),
                             timeOut);
}

// Same path as the overload above, but the BytesResponse picks the routine that delivers the
// file's content without opening it as a bundle.
Engine::Routine HttpDriver::AssetBundleRequest_IEnumerator(std::string url,
                                                           BytesResponse successResponse,
                                                           Action errorResponse, int timeOut) {
  HOTFIX(AssetBundleRequest_IEnumerator, url, successResponse, errorResponse, timeOut);
  return _AssetBundleRequest(std::move(url), std::move(successResponse), std::move(errorResponse),
                             timeOut);
}

namespace {

// A bundle over the engine's web request, opened from a download folder of its own.
Engine::Routine BundleOverEngine(Ref<HttpDriver> self, std::string url,
                                 HttpDriver::BundleResponse successResponse, Action errorResponse,
                                 int timeOut) {
  // The bundle entry points do not fill in a default themselves, so it is done here once for all
  // of them. The lambda's own Ref keeps the driver available to it.
  if (!errorResponse) errorResponse = [self] { self->ErrorRequest(); };
  const std::string target = self->ReplaceServerURL(url);
  const std::string logText = HttpLog::Text(target);
  std::string folder;
  // Creating the folder can fail before there is a request, so this failure is reported on its own
  // and the routine ends without a download.
  try {
    folder = FreshDownloadFolder();
  } catch (const std::exception& failure) {
    FarmDebugger::LogWarning("网络错误：" + std::string(failure.what()) + "\n" + logText);
    CallError(errorResponse);
    co_return;
  }
  const std::string file = folder + "/" + BundleFileName(target);
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(target);
  request->SetTimeout(timeOut);
  // The answer goes straight to this file, which Bundle::Open below then opens by its path.
  request->SetDownloadFile(file);
  request->Send();
  co_await Engine::UntilDone(request);
  // `error` collects the reason from whichever step failed: the engine's own text, the exception
  // from opening the file, or "HTTP 404" for a 404 without an engine error. `bundle` stays null in
  // each of these cases and decides the outcome below.
  std::string error = request->Error();
  Ref<Engine::Bundle> bundle;
  if (request->Status() == 200 && error.empty()) {
    try {
      bundle = Engine::Bundle::Open(file);
    } catch (const std::exception& failure) {
      error = failure.what();
    }
  } else if (error.empty()) {
    error = "HTTP " + std::to_string(request->Status());
  }
  // An open bundle never reads its file again.
  std::error_code ignored;
  // Runs after success and failure alike, so no download folder is left for a later step to clear.
  // The overload with an error code does not throw for a file system error, so a folder that
  // cannot be removed does not keep the callback from running.
  std::filesystem::remove_all(folder, ignored);
  if (bundle) {
    FarmDebugger::Log("请求成功：" + logText);
    if (successResponse) {
      HttpLog::Guarded("HttpDriver bundle callback", [&] { successResponse(bundle); });
    }
  } else {
    FarmDebugger::LogWarning("网络错误：" + error + "\n" + logText);
    CallError(errorResponse);
  }
  // The routine ends one frame after the callback, so code that waits for it goes on in a later
  // frame than the callback.
  co_await Engine::NextFrame();
}

}  // namespace

// Passes the arguments on by move, as the routine keeps them in its own frame until the download
// has ended.
Engine::Routine HttpDriver::_AssetBundleRequest(std::string url, BundleResponse successResponse,
                                                Action errorResponse, int timeOut) {
  HOTFIX(_AssetBundleRequest, url, successResponse, errorResponse, timeOut);
  return BundleOverEngine(RefTo(this), std::move(url), std::move(successResponse),
                          std::move(errorResponse), timeOut);
}

namespace {

// A bundle file's bytes over the engine's web request.
Engine::Routine BundleBytesOverEngine(Ref<HttpDriver> self, std::string url,
                                      HttpDriver::BytesResponse successResponse,
                                      Action errorResponse, int timeOut) {
  // Set before the request is built, so the failure branch below always has a callback to call.
  if (!errorResponse) errorResponse = [self] { self->ErrorRequest(); };
  const std::string target = self->ReplaceServerURL(url);
  const std::string logText = HttpLog::Text(target);
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(target);
  request->SetTimeout(timeOut);
  request->Send();
  co_await Engine::UntilDone(request);
  if (request->Status() == 200 && request->Error().empty()) {
    FarmDebugger::Log("请求成功：" + logText);
    if (successResponse) {
      // The bytes come from the request's memory; no download file or folder is involved, and they
      // are not checked for being a valid bundle.
      HttpLog::Guarded("HttpDriver bytes callback", [&] { successResponse(request->Body()); });
    }
  } else {
    FarmDebugger::LogWarning("网络错误：" + request->Error() + "\n" + logText);
    CallError(errorResponse);
  }
  // Waits a frame after success and failure alike, which gives a waiting caller the same timing as
  // the opened-bundle routine.
  co_await Engine::NextFrame();
}

}  // namespace

// Reached from AssetBundleRequest_IEnumerator with a BytesResponse; AssetBundleRequest takes only
// a BundleResponse, so the raw bytes are available only as a routine.
Engine::Routine HttpDriver::_AssetBundleRequest(std::string url, BytesResponse successResponse,
                                                Action errorResponse, int timeOut) {
  HOTFIX(_AssetBundleRequest, url, successResponse, errorResponse, timeOut);
  return BundleBytesOverEngine(RefTo(this), std::move(url), std::move(successResponse),
                               std::move(errorResponse), timeOut);
}
