/*
 * Pins the binary form of records byte by byte: integers with the high byte first, a text as a
 * four-byte length and its bytes, a flag as one byte. Nothing in the data names a field, so a
 * record's reader must ask for its values in the order in which the writer put them. Sample and
 * Holder are small records for these checks, and Encoded turns a record into bytes for comparison.
 * The last test leaves the codec and checks how results print and compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "sdk/cloud/codec/byte_converter.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"
#include "sdk/cloud/result.h"

namespace Nimbra {
namespace {

using ::testing::ElementsAre;

// A record with one value of each kind that the checks below need.
class Sample : public HelvarBufferBase {
 public:
  // The order of these calls is the format; ReadFrom has to mirror it exactly.
  void WriteTo(HelvarBufferWriter& writer) const override {
    writer.Write(number);
    writer.Write(text);
    writer.Write(flag);
  }
  void ReadFrom(HelvarBufferReader& reader) override {
    reader.Read(number);
    reader.Read(text);
    reader.Read(flag);
  }
  std::int32_t number = 0;
  std::string text;
  bool flag = false;
};

// Covers the composite kinds: a list and a map, each led by a count, and a nested record.
class Holder : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override {
    writer.WriteList(items);
    writer.WriteMap(names);
    writer.WriteValue(inner);
  }
  void ReadFrom(HelvarBufferReader& reader) override {
    reader.ReadValue(items);
    reader.ReadValue(names);
    reader.ReadValue(inner);
  }
  std::vector<std::int32_t> items;
  std::map<std::string, std::string> names;
  // Null until it is set; decoding creates the record, as the round trip below checks.
  Ref<Sample> inner;
};

// A failed encode is reported here and yields empty bytes, so the caller's comparison still runs
// instead of reading an empty optional.
Bytes Encoded(const HelvarBufferBase& record) {
  std::optional<Bytes> bytes;
  EXPECT_TRUE(record.Encode(bytes));
  return bytes.value_or(Bytes{});
}

TEST(CodecTest, RecordsEncodeTheirValuesInOrderWithNoTags) {
  Sample sample;
  sample.number = 1;
  sample.text = "ab";
  sample.flag = true;
  EXPECT_THAT(Encoded(sample), ElementsAre(0, 0, 0, 1, 0, 0, 0, 2, 0x61, 0x62, 1));
  EXPECT_THAT(Encoded(Action(7)), ElementsAre(0, 0, 0, 7));

  ConnectorResult result(ConnectorErrorCode::ConnectFailed, 5, 6, "r");
  result.Extend3 = -2;
  // The order is code, reason, two four-byte numbers, then Extend3 in eight bytes, where -2 in
  // two's complement is seven 0xFF and 0xFE: 4 + 5 + 4 + 4 + 8 = 25 bytes.
  EXPECT_THAT(Encoded(result), ElementsAre(0, 0, 0, 201, 0, 0, 0, 1, 'r', 0, 0, 0, 5, 0, 0, 0, 6,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE));
  ConnectorResult back;
  ASSERT_TRUE(back.Decode(Encoded(result)));
  EXPECT_TRUE(back.Equals(&result));
  // Checked apart from Equals, because equality of results need not cover the text: in ResultTest
  // two results with different reasons are equal.
  EXPECT_EQ(back.Reason, "r");
}

TEST(CodecTest, TheValueWriterKeepsTheWireWidthsAndRefusesOtherKinds) {
  HelvarBufferWriter writer;
  // WriteValue widens unsigned numbers, 16 bits to four bytes and 32 bits to eight, while Write
  // keeps two and four. The same 7 therefore takes 4 + 8 + 2 + 4 = 18 bytes.
  writer.WriteValue(std::uint16_t{7});
  writer.WriteValue(std::uint32_t{7});
  writer.Write(std::uint16_t{7});
  writer.Write(std::uint32_t{7});
  EXPECT_THAT(writer.GetBufferData(),
              ElementsAre(0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 7, 0, 7, 0, 0, 0, 7));
  // Writers over a stream write into it, one after the other.
  const Ref<ByteStream> stream = New<ByteStream>(2);
  HelvarBufferWriter first(stream);
  first.Write(std::int32_t{7});
  HelvarBufferWriter second(stream);
  second.Write(true);
  EXPECT_THAT(stream->ToArray(), ElementsAre(0, 0, 0, 7, 1));
  EXPECT_THAT(first.GetBufferData(), ElementsAre(0, 0, 0, 7, 1));
  EXPECT_EQ(stream->get_Capacity(), 12) << "the growth rule of the stream: (2 + 4) * 2";
  EXPECT_THROW(HelvarBufferWriter(Ref<ByteStream>()), ArgumentError);

  HelvarBufferWriter other;
  EXPECT_THROW(other.WriteValue(1.5f), FormatError);
  EXPECT_THROW(other.WriteValue(std::vector<int>{1}), FormatError);
  // Caught by hand because the text matters here: it carries the refused value and ends in a
  // newline.
  try {
    other.WriteValue(2.5);
    ADD_FAILURE() << "a double was written";
  } catch (const FormatError& failure) {
    EXPECT_STREQ(failure.what(), "write object error: unsupport type. 2.5\n");
  }
}

TEST(CodecTest, ANestedRecordThatFailsFailsTheOuterEncode) {
  class Failing : public HelvarBufferBase {
   public:
    // A double is a kind the value writer refuses, so this throws from inside the outer record's
    // WriteTo.
    void WriteTo(HelvarBufferWriter& writer) const override { writer.WriteValue(1.0); }
    void ReadFrom(HelvarBufferReader&) override {}
  };
  class Outer : public HelvarBufferBase {
   public:
    void WriteTo(HelvarBufferWriter& writer) const override {
      Failing inner;
      writer.WriteValue(inner);
    }
    void ReadFrom(HelvarBufferReader&) override {}
  };
  // Starts with a value, so the last check proves that a failed encode clears the output.
  std::optional<Bytes> bytes = Bytes{1};
  EXPECT_FALSE(Outer().Encode(bytes));
  EXPECT_FALSE(bytes);
}

TEST(CodecTest, DecodingStopsAtTheEndAndFailsOnPartsAndImpossibleCounts) {
  Sample sample;
  sample.number = 9;
  sample.text = "kept";
  // Running out of data between two fields is no error; the remaining fields keep their values.
  ASSERT_TRUE(sample.Decode(Bytes{}));
  EXPECT_EQ(sample.number, 9);
  EXPECT_EQ(sample.text, "kept");
  // An empty text decodes as nothing: the field keeps its value.
  ASSERT_TRUE(sample.Decode(Bytes{0, 0, 0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(sample.number, 3);
  EXPECT_EQ(sample.text, "kept");

  // Three bytes are only part of the first number. In the next line the number is whole, but the
  // text claims 9 bytes and one is left.
  EXPECT_FALSE(sample.Decode(Bytes{0, 0, 1}));
  EXPECT_FALSE(sample.Decode(Bytes{0, 0, 0, 1, 0, 0, 0, 9, 'a'}));
  ConnectorResult result;
  // Code, empty reason and two numbers use 16 bytes, which leaves 3 of the 8 that Extend3 needs.
  EXPECT_FALSE(result.Decode(Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}));

  // A count far beyond the buffer fails before anything is made for it.
  Holder holder;
  // The list claims 0x7FFFFFFF items with four bytes left. The next line has an empty list first,
  // so that the map's count is the one refused.
  EXPECT_FALSE(holder.Decode(Bytes{0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}));
  EXPECT_FALSE(holder.Decode(Bytes{0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}));
}

TEST(CodecTest, ListsMapsAndNestedRecordsGoThroughTheGenericReader) {
  Holder holder;
  holder.items = {1, 2};
  holder.names = {{"k", "v"}};
  holder.inner = New<Sample>();
  holder.inner->number = 5;
  const Bytes bytes = Encoded(holder);
  // The nested record has no length or presence mark of its own: its 9 bytes are the number 5, an
  // empty text and a false flag.
  EXPECT_THAT(bytes, ElementsAre(0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2,            // list
                                 0, 0, 0, 1, 0, 0, 0, 1, 'k', 0, 0, 0, 1, 'v',  // map
                                 0, 0, 0, 5, 0, 0, 0, 0, 0));                   // record inline
  Holder back;
  ASSERT_TRUE(back.Decode(bytes));
  EXPECT_THAT(back.items, ElementsAre(1, 2));
  EXPECT_EQ(back.names, holder.names);
  ASSERT_TRUE(back.inner);
  EXPECT_EQ(back.inner->number, 5);
}

TEST(CodecTest, ReadArrayCopiesOnlyWhatIsShorterThanItsDestination) {
  const Bytes four = {0, 0, 0, 4, 1, 2, 3, 4};
  HelvarBufferReader reader(four);
  Bytes destination(4);
  // The destination must be strictly larger than the data: 4 bytes into 4 copies nothing and
  // returns 0, 4 into 5 copies them all.
  EXPECT_EQ(reader.ReadArray(destination), 0);
  EXPECT_THAT(destination, ElementsAre(0, 0, 0, 0));
  HelvarBufferReader again(four);
  Bytes larger(5);
  EXPECT_EQ(again.ReadArray(larger), 4);
  EXPECT_TRUE(again.IsEof());
}

TEST(CodecTest, ByteOrderIsReversedOnThisHost) {
  EXPECT_EQ(ByteConverter::ReverseEndian(std::uint32_t{0x01020304}), 0x04030201u);
  EXPECT_EQ(ByteConverter::ReverseEndian(std::int16_t{0x0102}), 0x0201);
  EXPECT_FALSE(ByteConverter::String2Bytes(std::nullopt));
  EXPECT_THAT(*ByteConverter::String2Bytes("ab"), ElementsAre('a', 'b'));
}

TEST(ResultTest, TextsAndEqualityFollowTheCode) {
  // The reason follows the last number with no separator, hence "4x". A code without a name, as in
  // the next check, prints as its number.
  EXPECT_EQ(Result(ErrorCode::ConnectFailed, 3, 4, "x").ToString(), "ConnectFailed, 3, 4x");
  EXPECT_EQ(Result(static_cast<ErrorCode>(8)).ToString(), "8, 0, 0");
  EXPECT_EQ(ConnectorResult(ConnectorErrorCode::ConnectFailed, 5, "r").ToString(),
            "ConnectFailed, 5, 0, 0r");
  EXPECT_TRUE(Result(ErrorCode::Timeout, "a") == Result(ErrorCode::Timeout, "b"));
  EXPECT_TRUE(Result::get_Unknown()->Is(ErrorCode::Unknown));
  EXPECT_EQ(Result::get_Unknown(), Result::get_Unknown());
}

}  // namespace
}  // namespace Nimbra
