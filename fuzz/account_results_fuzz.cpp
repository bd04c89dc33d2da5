// Hostile account results: the JSON of every account record, and the results as the adapter
// library and the engine's messages deliver them ("<method id>@&@<JSON>", plain or in Base64),
// routed to their modules' handlers as a frame would. A record that fills must write a text that
// fills another record to the same text.

#include <openssl/evp.h>

#include <exception>
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "reflect/registry.h"
#include "sdk/account/json_serializable.h"
#include "sdk/account/pelk_message_center.h"

namespace {

using namespace Nimbra::Pelk;

std::vector<const Reflect::Type*> RecordTypes() {
  std::vector<const Reflect::Type*> records;
  const Reflect::Type* base = Reflect::Find(typeid(JsonSerializable));
  for (const Reflect::Type* type : Reflect::AllTypes()) {
    if (type != base && type->create && base && type->IsA(*base)) records.push_back(type);
  }
  return records;
}

void FillRecord(const Reflect::Type& type, const std::string& json) {
  const Ref<JsonSerializable> record = type.create().As<JsonSerializable>();
  if (!record) FUZZ_FAIL("a record type makes no record");
  try {
    record->Fill(std::optional<std::string>(json));
  } catch (const std::exception&) {
    return;  // refused with a clear error: what the caller logs
  }
  const std::string written = record->ToString();
  record->ToJsonString();
  const Ref<JsonSerializable> again = type.create().As<JsonSerializable>();
  again->Fill(std::optional<std::string>(written));
  if (again->ToString() != written) FUZZ_FAIL("a record does not read back what it wrote");
}

std::string Base64(const std::string& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<const Reflect::Type*> records = RecordTypes();
  if (records.empty()) FUZZ_FAIL("no account record types are registered");
  FuzzEngine::Get();
  const Ref<PelkMessageCenter> center = PelkMessageCenter::get_Instance();

  FuzzInput input(data, size);
  switch (input.Pick(5)) {
    case 0:
      FillRecord(*records[input.Pick(records.size())], input.RestText());
      break;
    case 1:  // the library's callback
      PelkMessageCenter::OnPelkRet(static_cast<int32_t>(input.Number() % 1400), input.RestText());
      break;
    case 2:
      center->OnWakeLogin(input.RestText());
      break;
    case 3:
      center->OnPelkMessage(Base64(input.RestText()));
      break;
    default:
      center->OnPelkMessage(input.RestText());
      break;
  }
  // Routes what waits, one result a frame.
  for (int frame = 0; PelkMessageCenter::PendingCount() > 0 && frame < 16; ++frame) {
    center->OnFrame();
  }
  PelkMessageCenter::ClearWakeUpLoginRet();
  return 0;
}
