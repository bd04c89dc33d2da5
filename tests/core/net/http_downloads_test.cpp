/*
 * Runs the download calls of HttpDriver against the development server: pictures, tagged texts and
 * bytes, and bundles. A test puts a file on the server, starts one or more requests, then runs
 * frames until the callbacks have left their marks in local or shared records. The picture tests
 * also count the requests that reached the server and look into the driver's table of loading
 * addresses, which shows whether callers shared a transfer and whether the entry was removed
 * afterwards. Stored pictures are checked through PersistentAssetsManager, on disk as well as by
 * its answer.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/net/http_driver.h"
#include "engine/render/texture.h"
#include "net_fixture.h"
#include "support/zip_file.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A 3 × 2 picture as a PNG file's bytes.
std::string PictureFile(const TempFolder& folder) {
  const std::string path = folder / "picture.png";
  // Four bytes a pixel make 3 * 2 * 4 = 24 bytes. The width of 3 is what tests look for to know
  // that this picture was decoded.
  Engine::Texture::FromPixels(3, 2, Bytes(3 * 2 * 4, 0x80))->SavePng(path);
  return Files::ReadText(path);
}

// A bundle file holding one text.
std::string BundleFile(const TempFolder& folder) {
  const std::string path = folder / "made.zip";
  WriteZip(path, {{"seed.txt", "planted"}});
  return Files::ReadText(path);
}

// The order in which a picture's callers heard, and the sprites they got.
struct Heard {
  // A failure is entered too, as the caller's name plus " failed", but adds no sprite. The indexes
  // of the two lists therefore match only while no caller has failed.
  std::vector<std::string> order;
  std::vector<Ref<Engine::Sprite>> sprites;
};

class HttpDownloadsTest : public NetTest {
 protected:
  // The callbacks share ownership of the record, so one that runs late still writes to a living
  // object. Each call adds one entry to the order for each callback that runs, so a callback that
  // came twice would show as an extra entry.
  void Picture(const std::string& url, const std::shared_ptr<Heard>& heard, const std::string& who,
               bool cacheData = false, int timeOut = 10) {
    HttpDriver::One()->GetNetWorkTextureRequest(
        url,
        [heard, who](const Ref<Engine::Sprite>& sprite) {
          heard->order.push_back(who);
          heard->sprites.push_back(sprite);
        },
        [heard, who] { heard->order.push_back(who + " failed"); }, timeOut, cacheData);
  }

  // Asks the store for both parts of the path, so the tests can read or damage the file without
  // knowing how an address becomes a file name.
  static std::string StoredFile(const std::string& url) {
    const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
    return store->GetFileDirectoryByUrl(url) + "/" + store->GetFileNameByUrl(url);
  }
};

TEST_F(HttpDownloadsTest, PictureRequestsOfOneAddressShareOneTransferAndHearInJoinOrder) {
  Serve("pics/a.png", PictureFile(folder));
  const std::string url = Url("image", "/pics/a.png");
  auto heard = std::make_shared<Heard>();
  // No frame runs between the three calls, so the second and third arrive while the first is still
  // loading.
  for (const char* who : {"first", "second", "third"}) Picture(url, heard, who);
  RunUntil([&] { return heard->order.size() == 3; });
  EXPECT_THAT(heard->order, ElementsAre("first", "second", "third"));
  // Each caller gets a sprite of its own, but the sprites share one texture, so the picture is
  // decoded once for the group.
  EXPECT_NE(heard->sprites[0], heard->sprites[1]);
  EXPECT_EQ(heard->sprites[0]->GetTexture(), heard->sprites[2]->GetTexture());
  EXPECT_EQ(heard->sprites[2]->Width(), 3);
  EXPECT_EQ(RequestsFor("/pics/a.png"), 1);
  EXPECT_THAT(HttpDriver::One()->_loadingNetWorkTexture, IsEmpty());
}

TEST_F(HttpDownloadsTest, ATimedOutPictureFailsEveryJoinedCallerAndTheNextRequestStartsAgain) {
  Serve("pics/b.png", PictureFile(folder));
  const std::string url = Url("image", "/pics/b.png");
  Server().AddFault({{"host", "image"}, {"path", "/pics/b.png"}, {"mode", "stall"}});
  auto heard = std::make_shared<Heard>();
  // The time limit of 1 second ends the stalled transfer well inside the 20 seconds that RunUntil
  // waits by default.
  for (const char* who : {"first", "second", "third"}) Picture(url, heard, who, false, 1);
  RunUntil([&] { return heard->order.size() == 3; });
  EXPECT_THAT(heard->order, ElementsAre("first failed", "second failed", "third failed"));
  EXPECT_THAT(Lines(Engine::LogType::Error), Contains(HasSubstr("Request timed out: ")));

  Server().ClearFaults();
  Picture(url, heard, "fourth");
  RunUntil([&] { return heard->order.size() == 4; });
  EXPECT_EQ(heard->order.back(), "fourth");
  // The three joined callers count as one request and the fourth as another. A count of 1 would
  // mean that the address was still held by the transfer that timed out.
  EXPECT_EQ(RequestsFor("/pics/b.png"), 2);
}

TEST_F(HttpDownloadsTest, AStoredPictureAnswersAtOnceAndOneThatNoLongerDecodesIsFetchedAgain) {
  Serve("pics/c.png", PictureFile(folder));
  const std::string url = Url("image", "/pics/c.png");
  auto heard = std::make_shared<Heard>();
  Picture(url, heard, "downloaded", true);
  RunUntil([&] { return heard->order.size() == 1; });
  // An assertion that ends the test, since the later steps rely on the file being there.
  ASSERT_TRUE(Files::IsFile(StoredFile(url)));

  Picture(url, heard, "stored", true);
  // No frame has run since the call, so the stored picture must have answered inside it.
  EXPECT_THAT(heard->order, ElementsAre("downloaded", "stored")) << "before the call returned";
  EXPECT_EQ(RequestsFor("/pics/c.png"), 1);

  // The file stays in place but can no longer be decoded, so finding it is not enough to answer
  // from it.
  Files::WriteAtomically(StoredFile(url), "not a picture any more");
  Picture(url, heard, "again", true);
  // Still two entries right after the call: the damaged file brings neither a sprite nor a
  // failure, and the caller waits for the new download.
  EXPECT_EQ(heard->order.size(), 2u);
  RunUntil([&] { return heard->order.size() == 3; });
  EXPECT_EQ(heard->order.back(), "again");
  EXPECT_EQ(RequestsFor("/pics/c.png"), 2);
  // The picture is made again for this comparison, which works because the same pixels give the
  // same PNG bytes.
  EXPECT_EQ(Files::ReadText(StoredFile(url)), PictureFile(folder));
}

TEST_F(HttpDownloadsTest, BytesThatAreNoPictureFailOnceAndAreNotStored) {
  Serve("pics/d.png", "this is no picture");
  const std::string url = Url("image", "/pics/d.png");
  auto heard = std::make_shared<Heard>();
  Picture(url, heard, "first", true);
  Picture(url, heard, "second", true);
  RunUntil([&] { return heard->order.size() == 2; });
  // RunUntil stops at the second entry; these extra frames give a repeated failure call the time
  // to show up.
  RunFor(0.1);
  EXPECT_THAT(heard->order, ElementsAre("first failed", "second failed"));
  EXPECT_FALSE(PersistentAssetsManager::One()->CheckSprite(url));
  EXPECT_THAT(HttpDriver::One()->_loadingNetWorkTexture, IsEmpty());
}

TEST_F(HttpDownloadsTest, AFailingPictureCallbackNeitherKeepsTheAddressNorStarvesTheJoined) {
  Serve("pics/e.png", PictureFile(folder));
  const std::string url = Url("image", "/pics/e.png");
  auto heard = std::make_shared<Heard>();
  // The first caller throws out of its success callback. The driver has to log that, go on to the
  // joined caller and still clear its table entry.
  HttpDriver::One()->GetNetWorkTextureRequest(
      url, [](const Ref<Engine::Sprite>&) { throw ArgumentError("a script's mistake"); }, nullptr,
      10, false);
  Picture(url, heard, "joined");
  RunUntil([&] { return heard->order.size() == 1; });
  EXPECT_THAT(heard->order, ElementsAre("joined"));
  EXPECT_THAT(HttpDriver::One()->_loadingNetWorkTexture, IsEmpty());
  EXPECT_THAT(Lines(Engine::LogType::Error), Contains(HasSubstr("a script's mistake")));
}

TEST_F(HttpDownloadsTest, AnAddressThatIsNotAbsoluteFailsOnce) {
  auto heard = std::make_shared<Heard>();
  Picture("pics/a.png", heard, "relative");
  // Runs for a fixed time instead of waiting for one entry, so a second failure would be seen as
  // well.
  RunFor(0.1);
  EXPECT_THAT(heard->order, ElementsAre("relative failed"));
  EXPECT_THAT(HttpDriver::One()->_loadingNetWorkTexture, IsEmpty());
}

TEST_F(HttpDownloadsTest, TextsAndBytesComeBackWithTheCallersTag) {
  Serve("config/start.json", R"({"MobileVersion": {}, "token": "hidden"})");
  const std::string url = Url("image", "/config/start.json");
  const Json tag = {{"step", 2}};
  const Ref<HttpDriver> driver = HttpDriver::One();
  std::vector<std::pair<Json, std::string>> texts;
  std::vector<std::pair<Json, Bytes>> bytes;
  int errors = 0;
  // Naming the response type picks the overload: the same address is loaded once as text and once
  // as bytes.
  driver->AssetConfigLoad(
      tag, url, HttpDriver::TaggedTextResponse([&](const Json& data, const std::string& text) {
        texts.emplace_back(data, text);
      }),
      [&] { ++errors; }, 10);
  driver->AssetConfigLoad(
      tag, url, HttpDriver::TaggedBytesResponse([&](const Json& data, const Bytes& body) {
        bytes.emplace_back(data, body);
      }),
      [&] { ++errors; }, 10);
  RunUntil([&] { return texts.size() + bytes.size() == 2; });
  EXPECT_EQ(texts.front().first, tag);
  EXPECT_EQ(texts.front().second, R"({"MobileVersion": {}, "token": "hidden"})");
  EXPECT_EQ(bytes.front().first, tag);
  EXPECT_EQ(AsText(bytes.front().second), texts.front().second);
  // The caller above got the text exactly as served. The log line is written anew from the parsed
  // JSON, so its spaces are gone and the value of token is masked.
  EXPECT_THAT(Lines(Engine::LogType::Info),
              Contains(R"(Response: {"MobileVersion":{},"token":"***"})"));

  driver->AssetConfigLoad(
      tag, Url("image", "/config/missing.json"), HttpDriver::TaggedTextResponse(nullptr),
      [&] { ++errors; }, 10);
  driver->AssetConfigLoad(
      tag, Url("image", "/config/missing.json"), HttpDriver::TaggedBytesResponse(nullptr),
      [&] { ++errors; }, 10);
  // Both callbacks refer to a local counter, so the test must wait for the two failures before it
  // returns.
  RunUntil([&] { return errors == 2; });
  EXPECT_THAT(Lines(Engine::LogType::Error), Contains(HasSubstr("Request error: HTTP 404")));
  EXPECT_THAT(Lines(Engine::LogType::Warning), Contains(HasSubstr("网络错误：HTTP 404")));
}

TEST_F(HttpDownloadsTest, BundlesArriveOpenedUnderTheirOwnNameOrAsBytes) {
  // Kept, not made again for the comparison: an archive holds the time it was made at.
  const std::string served = BundleFile(folder);
  Serve("bundles/farm", served);
  Serve("bundles/damaged", "not a zip");
  const Ref<HttpDriver> driver = HttpDriver::One();
  Ref<Engine::Bundle> bundle;
  int errors = 0;
  // The query is not part of the bundle's name: "/bundles/farm?v=2" gives "farm".
  driver->AssetBundleRequest(
      Url("image", "/bundles/farm?v=2"), [&](const Ref<Engine::Bundle>& got) { bundle = got; },
      [&] { ++errors; }, 10);
  driver->AssetBundleRequest(Url("image", "/bundles/damaged"), nullptr, [&] { ++errors; }, 10);
  RunUntil([&] { return bundle && errors == 1; });
  EXPECT_EQ(bundle->Name(), "farm");
  // The archive holds "seed.txt", and the bundle finds it without the extension.
  EXPECT_TRUE(bundle->Contains("seed"));
  EXPECT_THAT(Lines(Engine::LogType::Warning), Contains(HasSubstr("网络错误：")));

  Bytes body;
  bool ended = false;
  // The lambda captures nothing and takes what it needs as parameters. The closure is gone once
  // this statement ends, while the coroutine goes on; parameters live in the coroutine's own
  // frame. The two pointers refer to locals, which last because the test waits for the end below.
  driver->StartRoutine([](Ref<HttpDriver> self, std::string url, Bytes* got,
                          bool* done) -> Engine::Routine {
    // A local, not a temporary of the co_await expression, which this compiler destroys twice.
    Engine::Routine download = self->AssetBundleRequest_IEnumerator(
        url, HttpDriver::BytesResponse([got](const Bytes& bytes) { *got = bytes; }), nullptr, 10);
    co_await std::move(download);
    *done = true;
  }(driver, Url("image", "/bundles/farm"), &body, &ended));
  RunUntil([&] { return ended; });
  EXPECT_EQ(AsText(body), served);
  // is_empty throws for a path that does not exist, so the folder must be there and hold no
  // leftover of the downloads.
  EXPECT_TRUE(std::filesystem::is_empty(folder / "temporary/bundle-downloads"));
}

TEST_F(HttpDownloadsTest, TheEngineRoadsOfPicturesAndTextsServeTheirCallersToo) {
  Serve("pics/f.png", PictureFile(folder));
  Serve("config/g.json", R"({"quality": 2})");
  const Ref<HttpDriver> driver = HttpDriver::One();
  std::vector<std::string> heard;
  const HttpDriver::SpriteResponse picture = [&](const Ref<Engine::Sprite>& sprite) {
    heard.push_back("picture " + std::to_string(static_cast<int>(sprite->Width())));
  };
  const HttpDriver::TaggedTextResponse text = [&](const Json& tag, const std::string& body) {
    heard.push_back(tag.get<std::string>() + " " + body);
  };
  const Action failed = [&] { heard.push_back("failed"); };
  const std::string pictureUrl = Url("image", "/pics/f.png");
  // Comes before the picture routine is started, and must find no load of this address under way.
  // The table has to be empty again at the end of the test.
  ASSERT_FALSE(driver->CheckTextureOnLoading(pictureUrl, nullptr, nullptr));
  // The routines are started directly here, without the public request calls that the other tests
  // go through.
  driver->StartRoutine(driver->_Request(pictureUrl, picture, failed, 10, true));
  driver->StartRoutine(
      driver->_Request(Json("tag"), Url("image", "/config/g.json"), text, failed, 10));
  driver->StartRoutine(
      driver->_Request(Json("tag"), Url("image", "/config/none"), text, failed, 10));
  RunUntil([&] { return heard.size() == 3; });
  // The three routines run side by side, so the order of their answers is not fixed. The single
  // "failed" belongs to the missing file.
  EXPECT_THAT(heard, testing::UnorderedElementsAre("picture 3", R"(tag {"quality": 2})", "failed"));
  EXPECT_TRUE(PersistentAssetsManager::One()->CheckSprite(pictureUrl));
  EXPECT_THAT(driver->_loadingNetWorkTexture, IsEmpty());
  EXPECT_THAT(Lines(Engine::LogType::Info), Contains(testing::StartsWith("当前网络状态：")));
}

}  // namespace
