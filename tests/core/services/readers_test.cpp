/*
 * Pins down two readers: one converts members of a JSON value to numbers, text or nested values,
 * the other finds an element by name in an XML node list. Absent data gives zero, empty text or an
 * empty result, while data of the wrong kind throws.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/json.h"
#include "core/services/json_data_expand.h"
#include "core/services/xml_expand.h"

namespace {

TEST(JsonDataExpand, ReadsMembersTolerantlyButRefusesBadNumbers) {
  const auto json = [](const char* text) { return ParseJson(text); };
  EXPECT_EQ(JsonDataExpand::JsonDataTransformInt(json(R"({"a":"12"})"), "a"), 12);
  EXPECT_EQ(JsonDataExpand::JsonDataTransformInt(json(R"({"a":12})"), "a"), 12);
  // A null member, a missing member, an array and a null document all read as 0. A bare number as
  // the document is refused instead, as the last check of this test shows.
  EXPECT_EQ(JsonDataExpand::JsonDataTransformInt(json(R"({"a":null})"), "a"), 0);
  EXPECT_EQ(JsonDataExpand::JsonDataTransformInt(json("{}"), "a"), 0);
  EXPECT_EQ(JsonDataExpand::JsonDataTransformInt(json("[1]"), "a"), 0);
  EXPECT_EQ(JsonDataExpand::JsonDataTransformInt(Json(), "a"), 0);
  EXPECT_EQ(JsonDataExpand::JsonDataTransformString(json(R"({"a":5})"), "a"), "5");
  EXPECT_EQ(JsonDataExpand::JsonDataTransformString(json(R"({"a":1.5})"), "a"), "1.5");
  EXPECT_EQ(JsonDataExpand::JsonDataTransformString(json("{}"), "a"), "");
  EXPECT_EQ(JsonDataExpand::JsonDataTransformLong(json(R"({"a":"9000000000"})"), "a"), 9000000000);
  // 4000000000 is above the signed 32-bit limit of 2147483647 but below the unsigned one of
  // 4294967295.
  EXPECT_EQ(JsonDataExpand::JsonDataTransformUint(json(R"({"a":4000000000})"), "a"), 4000000000u);
  EXPECT_FLOAT_EQ(JsonDataExpand::JsonDataTransformFloat(json(R"({"a":"2.5"})"), "a"), 2.5f);
  EXPECT_EQ(JsonDataExpand::JsonDataTransformJson(json(R"({"a":{"b":1}})"), "a"),
            json(R"({"b":1})"));
  EXPECT_FALSE(JsonDataExpand::JsonDataTransformJson(json(R"({"a":null})"), "a"));

  // Two errors are told apart: a value that is no whole number gives FormatError, and a whole
  // number outside the target's range gives OverflowError, such as 3000000000 for int or -1 for an
  // unsigned type.
  EXPECT_THROW(JsonDataExpand::JsonDataTransformInt(json(R"({"a":"x"})"), "a"), FormatError);
  EXPECT_THROW(JsonDataExpand::JsonDataTransformInt(json(R"({"a":1.5})"), "a"), FormatError);
  EXPECT_THROW(JsonDataExpand::JsonDataTransformInt(json(R"({"a":true})"), "a"), FormatError);
  EXPECT_THROW(JsonDataExpand::JsonDataTransformInt(json(R"({"a":3000000000})"), "a"),
               OverflowError);
  EXPECT_THROW(JsonDataExpand::JsonDataTransformUint(json(R"({"a":-1})"), "a"), OverflowError);
  EXPECT_THROW(JsonDataExpand::JsonDataTransformInt(json("5"), "a"), InvalidOperationError);
}

TEST(XMLExpand, GivesTheFirstElementOfTheNameAndRefusesOtherNodes) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string(R"(<root><a id="1"/><b/><a id="2"/></root><mixed>text<a/></mixed>)",
                           pugi::parse_default | pugi::parse_fragment));
  const pugi::xml_node root = document.child("root");
  EXPECT_EQ(XMLExpand::GetElementByDifferentList(root.children(), "a").attribute("id").as_int(), 1);
  // Names are compared with regard to case, and no match gives an empty node.
  EXPECT_FALSE(XMLExpand::GetElementByDifferentList(root.children(), "A"));
  // The text node comes before the element, so the search throws on it although a match would
  // follow.
  EXPECT_THROW(XMLExpand::GetElementByDifferentList(document.child("mixed").children(), "a"),
               InvalidCastError);
}

}  // namespace
