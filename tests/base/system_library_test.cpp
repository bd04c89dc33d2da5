#include "base/system_library.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>

#include "base/error.h"

namespace {

using testing::HasSubstr;

TEST(SystemLibraryTest, BindsEntriesOnFirstCallWithTheirDeclaredSignatures) {
  EXPECT_EQ(SYSTEM_CALL("libc.so.6", strlen)("three"), 5u);
  // An entry with C's further arguments passes them on as C does.
  char text[32];
  SYSTEM_CALL("libc.so.6", snprintf)(text, sizeof text, "%d %s %.1f", 7, "fields", 2.5);
  EXPECT_STREQ(text, "7 fields 2.5");
}

TEST(SystemLibraryTest, AMissingLibraryOrEntryIsAnErrorThatNamesTheLibrary) {
  const auto failure = [](const char* file, const char* entry) {
    try {
      SystemLibraries::FindEntry(file, entry);
    } catch (const InvalidProgramError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_THAT(failure("libnothing-here.so.0", "nothing"),
              HasSubstr("cannot load the library libnothing-here.so.0"));
  EXPECT_THAT(failure("libc.so.6", "no_such_entry_anywhere"),
              HasSubstr("the library libc.so.6 has no entry no_such_entry_anywhere"));
  // A failed open is tried again next time rather than remembered as open.
  EXPECT_THAT(failure("libnothing-here.so.0", "nothing"), HasSubstr("cannot load"));
}

}  // namespace
