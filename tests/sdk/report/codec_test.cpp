/*
 * Pins the byte format of the report records by comparing encoded output with literal bytes. A
 * record supplies WriteTo and ReadFrom; Encode and Decode run them over a TBufferWriter or
 * TBufferReader and turn a failure inside into false. The tests start with whole records, go on to
 * the rules for single values and for writers sharing one stream, and end with input that is cut
 * short or claims too much.
 */
#include <gmock/gmock.h>

#include "sdk/report/report_records.h"

namespace Rqm {
namespace {

using testing::ElementsAreArray;

// A record of the kinds that the wire rules treat differently.
class Sample : public TBufferBase {
 public:
  int32_t number = 0;
  std::string text;
  bool flag = false;
  int64_t wide = 0;

  void WriteTo(TBufferWriter& writer) override {
    writer.Write(number);
    writer.Write(text);
    writer.Write(flag);
  }
  // One field more is read than WriteTo writes, so a Sample's own encoding always ends before
  // wide. That lets the tests tell a clean end of the bytes from a value cut in half.
  void ReadFrom(TBufferReader& reader) override {
    reader.ReadValue(number);
    reader.ReadValue(text);
    reader.ReadValue(flag);
    reader.ReadValue(wide);
  }
};

Bytes Encoded(TBufferBase& record) {
  std::optional<Bytes> bytes;
  EXPECT_TRUE(record.Encode(bytes));
  return bytes.value_or(Bytes());
}

TEST(RqmCodec, PayloadsAndRecordsEncodeBigEndianWithCounts) {
  // The 14 bytes are the number of pairs, 1, then each text behind its own four-byte length: 1 and
  // 0x6B for "k", 1 and 0x76 for "v".
  CustomInfo single(std::map<std::string, std::string>{{"k", "v"}});
  EXPECT_THAT(Encoded(single),
              ElementsAreArray<uint8_t>({0, 0, 0, 1, 0, 0, 0, 1, 0x6B, 0, 0, 0, 1, 0x76}));
  CustomInfo empty;
  EXPECT_THAT(Encoded(empty), ElementsAreArray<uint8_t>({0, 0, 0, 0}));

  Sample sample;
  sample.number = 1;
  sample.text = "ab";
  sample.flag = true;
  EXPECT_THAT(Encoded(sample),
              ElementsAreArray<uint8_t>({0, 0, 0, 1, 0, 0, 0, 2, 0x61, 0x62, 0x01}));

  CustomInfo back;
  EXPECT_TRUE(back.Decode(Encoded(single)));
  EXPECT_EQ(back.KVInfo, single.KVInfo);
}

TEST(RqmCodec, TheValueWriterWidensUnsignedAndRefusesWhatItDoesNotKnow) {
  // The two methods differ in width: WriteValue turns 16 bits into four bytes and 32 bits into
  // eight, while Write keeps two and four. Together that makes the 18 bytes expected here.
  TBufferWriter writer;
  writer.WriteValue(uint16_t{7});
  writer.WriteValue(uint32_t{7});
  writer.Write(uint16_t{7});
  writer.Write(uint32_t{7});
  EXPECT_THAT(writer.GetBufferData(),
              ElementsAreArray<uint8_t>({0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 7, 0, 7, 0, 0, 0, 7}));
  try {
    writer.WriteValue(1.5f);
    FAIL() << "a float was written";
  } catch (const ArgumentError& failure) {
    EXPECT_STREQ(failure.what(), "write object error: unsupport type. 1.5\n");
  }
  // The filler 9 shows what was touched. Three bytes cannot hold the four written, so nothing is
  // copied and the answer is -1; with five, four are copied and the last 9 stays.
  Bytes small(3, 9);
  TBufferWriter four;
  four.Write(int32_t{1});
  EXPECT_EQ(four.GetBufferData(small), -1);
  EXPECT_THAT(small, ElementsAreArray<uint8_t>({9, 9, 9})) << "nothing copied";
  Bytes roomier(5, 9);
  EXPECT_EQ(four.GetBufferData(roomier), 4);
  EXPECT_THAT(roomier, ElementsAreArray<uint8_t>({0, 0, 0, 1, 9}));
}

TEST(RqmCodec, WritersOverAStreamWriteIntoIt) {
  const Ref<Nimbra::ByteStream> stream = New<Nimbra::ByteStream>(2);
  // Both writers append to the same stream, so the first also returns the byte written by the
  // second, and a Reset through either one empties it for both.
  TBufferWriter first(stream);
  first.Write(int32_t{7});
  TBufferWriter second(stream);
  second.Write(true);
  EXPECT_THAT(stream->ToArray(), ElementsAreArray<uint8_t>({0, 0, 0, 7, 1}));
  EXPECT_THAT(first.GetBufferData(), ElementsAreArray<uint8_t>({0, 0, 0, 7, 1}));
  EXPECT_EQ(first.get_stream(), stream);
  EXPECT_EQ(stream->get_Capacity(), 12) << "the growth rule of the stream: (2 + 4) * 2";
  second.Reset();
  EXPECT_EQ(stream->get_Length(), 0) << "a reset empties the shared stream";
  EXPECT_THROW(TBufferWriter(Ref<Nimbra::ByteStream>()), ArgumentError);
}

TEST(RqmCodec, DecodingStopsAtTheEndButFailsOnAPartialValue) {
  // One record is decoded into again and again, so whatever a call does not read keeps its earlier
  // value.
  Sample sample;
  sample.text = "kept";
  EXPECT_TRUE(sample.Decode(Bytes()));
  EXPECT_EQ(sample.text, "kept");
  EXPECT_TRUE(sample.Decode(Bytes{0, 0, 0, 9, 0, 0, 0, 0}));
  EXPECT_EQ(sample.number, 9);
  EXPECT_EQ(sample.text, "kept") << "an empty text leaves the target";
  // Number, empty text and flag use nine of the twelve bytes, which leaves three for the
  // eight-byte wide: a partial value, hence a failure. In the next line the text claims five bytes
  // and one is left.
  EXPECT_FALSE(sample.Decode(Bytes{0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1}));
  EXPECT_FALSE(sample.Decode(Bytes{0, 0, 0, 1, 0, 0, 0, 5, 0x61}));
  EXPECT_FALSE(sample.Decode(std::nullopt));
}

TEST(RqmCodec, ANestedFailureOrACountBeyondTheBytesFailsTheWholeRecord) {
  class Failing : public TBufferBase {
   public:
    void WriteTo(TBufferWriter& writer) override { writer.WriteValue(1.0); }
    void ReadFrom(TBufferReader&) override {}
  };
  class Outer : public TBufferBase {
   public:
    void WriteTo(TBufferWriter& writer) override {
      Failing inner;
      writer.Write(&inner);
    }
    void ReadFrom(TBufferReader& reader) override { reader.ReadValue(items); }
    std::vector<int32_t> items;
  };
  // The target starts out filled, so that its being empty afterwards shows that a failed Encode
  // clears it.
  std::optional<Bytes> bytes = Bytes{1};
  EXPECT_FALSE(Outer().Encode(bytes));
  EXPECT_FALSE(bytes);
  Outer outer;
  // The count claims 2147483647 items but only four bytes follow. The record must fail and leave
  // the list empty, even though one whole item could have been read.
  EXPECT_FALSE(outer.Decode(Bytes{0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}));
  EXPECT_TRUE(outer.items.empty());
}

}  // namespace
}  // namespace Rqm
