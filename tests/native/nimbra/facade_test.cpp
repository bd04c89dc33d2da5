// The facade's entries: initialisation, the instance id, the network state and the log pump.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"

namespace {

// Tests the library's C entries in two groups: initialisation with the log pump, and the network
// queries with the plugin switch. The record built here is big-endian: a four-byte length before
// each text and eight bytes for the game id. The log callback fills file-level state, which the
// first test reads to tell whether messages arrive only while it is inside the update call.
std::vector<uint8_t> InitRecord(const std::string& plugin, int64_t gameId, const std::string& key) {
  std::vector<uint8_t> bytes;
  const auto integer = [&](uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  const auto text = [&](const std::string& value) {
    integer(value.size(), 4);
    bytes.insert(bytes.end(), value.begin(), value.end());
  };
  text(plugin);
  integer(static_cast<uint64_t>(gameId), 8);
  text(key);
  return bytes;
}

std::vector<std::pair<int, std::string>> logged;
bool pumping = false;
int outsidePump = 0;

// Only a call made while `pumping` is set counts as proper; another is still logged but also
// raises `outsidePump`.
void OnLog(int32_t priority, const char* message) {
  if (!pumping) ++outsidePump;
  logged.emplace_back(priority, message);
}

TEST(NimbraFacade, InitialisationChecksTheRecordAndGivesAnInstanceId) {
  uint8_t buffer[256];
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_getInstanceId)(buffer, sizeof buffer));
  NATIVE_CALL("nimbra", nimbra_setHelvarLogger)(0, OnLog);

  struct Case {
    int64_t gameId;
    std::string key;
    int32_t result;
  };
  const std::string key = "0123456789abcdef0123456789abcdef";
  // The valid case comes last, because the instance id read below needs an initialisation that
  // succeeded. The other two each spoil one field: a zero game id, then a four-character key.
  for (const Case& test : {Case{0, key, 14}, Case{7, "0123", 4}, Case{7, key, 0}}) {
    const std::vector<uint8_t> record = InitRecord("", test.gameId, test.key);
    EXPECT_EQ(
        NATIVE_CALL("nimbra", nimbra_init)(record.data(), static_cast<int32_t>(record.size())),
        test.result);
  }
  const std::vector<uint8_t> cut = InitRecord("", 7, key);
  // With an empty plugin the game id fills bytes 4 to 11, so a length of 10 ends inside it.
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_init)(cut.data(), 10), 4);

  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_getInstanceId)(buffer, sizeof buffer));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer)).size(), 32u);
  // The id's 32 characters and the terminator need 33 bytes, so 8 are refused.
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_getInstanceId)(buffer, 8));

  EXPECT_TRUE(logged.empty());
  pumping = true;
  NATIVE_CALL("nimbra", nimbra_target_motra_update)();
  pumping = false;
  EXPECT_FALSE(logged.empty());
  EXPECT_EQ(outsidePump, 0);
}

TEST(NimbraFacade, TheNetworkIsReachableAndDescribed) {
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_network_GetNetworkState)(), 2);
  uint8_t detail[256];
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_network_GetDetailNetworkInfo)(detail, sizeof detail));
  EXPECT_EQ(detail[3], 2);
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_network_GetDetailNetworkInfo)(detail, 4));
  EXPECT_TRUE(NATIVE_CALL("nimbra", nimbra_switchplugin)("nimbra"));
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_switchplugin)("other"));
}

}  // namespace
