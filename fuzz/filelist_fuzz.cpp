// Hostile file lists of the update ("filelist.json") and hostile first archives. A list that is
// taken names only clean paths, each once, and writes a text that reads back as the same list;
// an archive that opens gives its entries up to a size.

#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "nimbra/porvin/first_archive.h"
#include "nimbra/porvin/release_list.h"

namespace {

void CheckList(const std::string& text) {
  ReleaseList list;
  try {
    list = ParseReleaseList(text);
  } catch (const std::exception&) {
    return;
  }
  std::set<std::string> seen;
  for (const ReleaseFile& file : list.files) {
    if (!IsCleanPath(file.path)) FUZZ_FAIL("a list with an unclean path was taken");
    if (!seen.insert(file.path).second) FUZZ_FAIL("a list naming a path twice was taken");
  }
  const ReleaseList again = ParseReleaseList(WriteReleaseList(list));
  if (again.version != list.version || again.files != list.files) {
    FUZZ_FAIL("a list does not read back what it wrote");
  }
}

void OpenArchive(const Bytes& bytes) {
  const std::string folder = FuzzEngine::Get().Scratch() + "/archive";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "/out");
  const std::string path = folder + "/first.zip";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  try {
    FirstArchive archive(path, 1);
    const std::optional<std::string> text = archive.Read("filelist.json");
    if (!text) return;
    CheckList(*text);
    for (const ReleaseFile& file : ParseReleaseList(*text).files) {
      try {
        archive.Extract(file.path, folder + "/out/" + file.path, 1 << 16);
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
    // refused with a clear error
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  switch (input.Pick(3)) {
    case 0:
      CheckList(input.RestText());
      break;
    case 1:
      try {
        ParseVersion(input.RestText());
      } catch (const std::exception&) {
      }
      break;
    default:
      OpenArchive(input.Rest());
      break;
  }
  return 0;
}
