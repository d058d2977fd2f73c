// The binary grammar on its own: the writer's encoding choices and the
// reader's acceptance and skipping of every value tag.

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <limits>

#include "TestBytes.h"
#include "platform/stream/uComponentStreamReader.h"
#include "platform/stream/uComponentStreamWriter.h"

namespace {

// A value and its exact encoding, tag byte first, with the payload little-endian.
struct TIntegerCase {
  std::int32_t Value;
  QByteArray Expected;
};

// Each case is written, compared, read back and checked for leftover bytes. The pairs 127/128,
// -128/-129, 32767/32768 and -32768/-32769 fix where tags 2, 3 and 4 take over, and 0 uses tag 2.
TEST(StreamGrammar, IntegerTakesTheNarrowestTag) {
  const TIntegerCase cases[] = {
      {0, TBytes().Int8(0)},
      {-1, TBytes().Raw({2, 0xFF})},
      {-128, TBytes().Raw({2, 0x80})},
      {127, TBytes().Raw({2, 0x7F})},
      {-129, TBytes().Raw({3, 0x7F, 0xFF})},
      {128, TBytes().Raw({3, 0x80, 0x00})},
      {200, TBytes().Raw({3, 0xC8, 0x00})},
      {-32768, TBytes().Raw({3, 0x00, 0x80})},
      {32767, TBytes().Raw({3, 0xFF, 0x7F})},
      {-32769, TBytes().Raw({4, 0xFF, 0x7F, 0xFF, 0xFF})},
      {32768, TBytes().Raw({4, 0x00, 0x80, 0x00, 0x00})},
      {std::numeric_limits<std::int32_t>::min(), TBytes().Raw({4, 0, 0, 0, 0x80})},
      {std::numeric_limits<std::int32_t>::max(), TBytes().Raw({4, 0xFF, 0xFF, 0xFF, 0x7F})},
  };
  for (const TIntegerCase& c : cases) {
    TComponentStreamWriter writer;
    writer.WriteInteger(c.Value);
    EXPECT_EQ(Hex(writer.Data()), Hex(c.Expected)) << c.Value;
    TComponentStreamReader reader(writer.Data());
    EXPECT_EQ(reader.ReadInteger(), c.Value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

// Property strings go through WriteWideString and custom values through WriteString; the two forms
// pick tags differently.
enum class TStringForm { Property, Custom };

struct TStringCase {
  const char* Label;
  QString Value;
  TStringForm Form;
  int ExpectedTag;
};

// The short form (6) holds up to 255 single-byte characters, and the long form (12) takes over at
// 256. A non-ASCII property string takes the wide form (18) when its UTF-8 needs at least twice as
// many bytes as it has UTF-16 units, including the tie of 4 bytes against 2 units. Otherwise it
// takes UTF-8 (20). The non-ASCII custom cases here all expect 20, and an empty custom string
// expects 6.
TEST(StreamGrammar, StringTagFollowsContentAndForm) {
  const QString ascii255(255, 'a');
  const QString ascii256(256, 'a');
  const QString mostlyAscii = "C:/Video/Work/项目/clip.wmv";  // 3 bytes per CJK, many ASCII
  const QString mostlyChinese = "页1";                        // UTF-8 4 bytes = 2 × 2 units
  const QString allChinese = "宋体";
  const TStringCase cases[] = {
      {"ascii 255 bytes", ascii255, TStringForm::Property, 6},
      {"ascii 256 bytes", ascii256, TStringForm::Property, 12},
      {"mostly ASCII", mostlyAscii, TStringForm::Property, 20},
      {"UTF-8 exactly twice", mostlyChinese, TStringForm::Property, 18},
      {"all Chinese", allChinese, TStringForm::Property, 18},
      {"custom ascii 255", ascii255, TStringForm::Custom, 6},
      {"custom ascii 256", ascii256, TStringForm::Custom, 12},
      {"custom mostly Chinese", mostlyChinese, TStringForm::Custom, 20},
      {"custom all Chinese", allChinese, TStringForm::Custom, 20},
      {"custom empty", QString(), TStringForm::Custom, 6},
  };
  for (const TStringCase& c : cases) {
    TComponentStreamWriter writer;
    if (c.Form == TStringForm::Property)
      writer.WriteWideString(c.Value);
    else
      writer.WriteString(c.Value);
    ASSERT_FALSE(writer.Data().isEmpty()) << c.Label;
    // Only the tag byte is checked here; StringPayloadsAreExact pins down the payloads.
    EXPECT_EQ(int(std::uint8_t(writer.Data()[0])), c.ExpectedTag) << c.Label;
    TComponentStreamReader reader(writer.Data());
    EXPECT_EQ(reader.ReadString(), c.Value) << c.Label;
    EXPECT_TRUE(reader.AtEnd()) << c.Label;
  }
}

TEST(StreamGrammar, StringPayloadsAreExact) {
  TComponentStreamWriter writer;
  // Wide payload: a 32-bit unit count of 2, then two little-endian UTF-16 units. The UTF-8 payload
  // after it counts 5 bytes: one per ASCII letter and three for the CJK character.
  writer.WriteWideString("页1");
  writer.WriteWideString("a项b");
  // 256 ASCII characters also go out as a long string from WriteString.
  writer.WriteString(QString(256, 'x'));
  const QByteArray expected = TBytes()
                                  .Raw({18, 2, 0, 0, 0, 0x75, 0x98, 0x31, 0x00})
                                  .Raw({20, 5, 0, 0, 0, 'a', 0xE9, 0xA1, 0xB9, 'b'})
                                  .Long(std::string(256, 'x'));
  EXPECT_EQ(Hex(writer.Data()), Hex(expected));
}

TEST(StreamGrammar, NamesAreLengthPrefixedAndCutAt255) {
  TComponentStreamWriter writer;
  writer.WriteName("");
  writer.WriteName("Ver");
  // The name is cut to 255 bytes, the most a one-byte length can hold. Sizes add up as 1 for the
  // empty name, 1+3 for Ver and 1+255.
  writer.WriteName(std::string(300, 'n'));
  EXPECT_EQ(writer.Data().size(), 1 + 4 + 256);
  TComponentStreamReader reader(writer.Data());
  EXPECT_EQ(reader.ReadName(), "");
  EXPECT_EQ(reader.ReadName(), "Ver");
  EXPECT_EQ(reader.ReadName(), std::string(255, 'n'));
  EXPECT_TRUE(reader.AtEnd());
}

TEST(StreamGrammar, IdentifiersBooleansAndSets) {
  TComponentStreamWriter writer;
  writer.WriteIdent("clWhite");
  // TRUE and false are written as tags 9 and 8, not as identifiers, so the match ignores case.
  writer.WriteIdent("TRUE");
  writer.WriteIdent("false");
  writer.WriteBoolean(true);
  writer.WriteSet({"fsBold", "fsUnderline"});
  // An empty set is just tag 11 followed by the empty terminating name.
  writer.WriteSet({});
  const QByteArray expected = TBytes()
                                  .Ident("clWhite")
                                  .Raw({9, 8, 9})
                                  .Tag(11)
                                  .Name("fsBold")
                                  .Name("fsUnderline")
                                  .Name("")
                                  .Raw({11, 0});
  EXPECT_EQ(Hex(writer.Data()), Hex(expected));

  TComponentStreamReader reader(writer.Data());
  EXPECT_EQ(reader.ReadIdent(), "clWhite");
  // Reading tag 9 as an identifier gives the spelling True, not the TRUE that was written.
  EXPECT_EQ(reader.ReadIdent(), "True");
  // ReadBoolean accepts the tag 8 that WriteIdent produced.
  EXPECT_FALSE(reader.ReadBoolean());
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_EQ(reader.ReadSet(), (std::vector<std::string>{"fsBold", "fsUnderline"}));
  EXPECT_TRUE(reader.ReadSet().empty());
  EXPECT_TRUE(reader.AtEnd());
}

struct TReadStringCase {
  const char* Label;
  QByteArray Bytes;
  QString Expected;
};

TEST(StreamGrammar, ReaderAcceptsEveryStringTag) {
  // The reader must turn GB18030-encoded short-string bytes back into the same text.
  QStringEncoder gb("GB18030");
  const QByteArray gbBytes = gb.encode(QString("页1"));
  const TReadStringCase cases[] = {
      {"short ASCII", TBytes().Short("abc"), "abc"},
      {"short ANSI bytes", TBytes().Tag(6).Raw({int(gbBytes.size())}).Text(gbBytes.toStdString()),
       "页1"},
      {"long string", TBytes().Long("hello"), "hello"},
      {"wide string", TBytes().Wide("视图1"), "视图1"},
      {"UTF-8 string", TBytes().Utf8("a视b"), "a视b"},
      {"empty long", TBytes().Tag(12).LE32(0), ""},
      {"empty wide", TBytes().Tag(18).LE32(0), ""},
  };
  for (const TReadStringCase& c : cases) {
    TComponentStreamReader reader(c.Bytes);
    EXPECT_EQ(reader.ReadString(), c.Expected) << c.Label;
    EXPECT_TRUE(reader.AtEnd()) << c.Label;
  }
}

struct TSkipCase {
  const char* Label;
  QByteArray Value;
};

// After skipping, the reader must stand exactly on the sentinel that follows.
TEST(StreamGrammar, SkipPassesOverEveryTag) {
  // Fixed-size tags skip 8 payload bytes (currency, date, int64, double), 10 for extended and 4
  // for single. Lists and sets run to their terminating zero, and a collection item may be
  // preceded by an integer index.
  const TSkipCase cases[] = {
      {"null", TBytes().Tag(0)},
      {"empty list", TBytes().Raw({1, 0})},
      {"list of values", TBytes().Tag(1).Short("line 1").Utf8("行2").Int16(300).End()},
      {"nested lists", TBytes().Raw({1, 1, 2, 5, 0, 1, 0, 0})},
      {"int8", TBytes().Int8(-3)},
      {"int16", TBytes().Int16(1000)},
      {"int32", TBytes().Int32(100000)},
      {"extended", TBytes().Tag(5).Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {"short string", TBytes().Short("xyz")},
      {"identifier", TBytes().Ident("clRed")},
      {"false", TBytes().Tag(8)},
      {"true", TBytes().Tag(9)},
      {"binary", TBytes().Tag(10).LE32(3).Raw({0, 1, 2})},
      {"set", TBytes().Tag(11).Name("fsBold").Name("fsItalic").Name("")},
      {"long string", TBytes().Long("abcdef")},
      {"nil", TBytes().Tag(13)},
      {"collection",
       TBytes()
           .Tag(14)
           .Tag(1)
           .Name("A")
           .Int8(1)
           .Name("Inner")
           .Tag(14)
           .Tag(1)
           .Name("B")
           .Short("x")
           .End()
           .End()
           .End()
           .Int8(7)  // item index before the item
           .Tag(1)
           .End()
           .End()},
      {"single", TBytes().Tag(15).Raw({0, 0, 128, 63})},
      {"currency", TBytes().Tag(16).Raw({1, 2, 3, 4, 5, 6, 7, 8})},
      {"date", TBytes().Tag(17).Raw({1, 2, 3, 4, 5, 6, 7, 8})},
      {"wide string", TBytes().Wide("页面")},
      {"int64", TBytes().Tag(19).Raw({1, 2, 3, 4, 5, 6, 7, 8})},
      {"UTF-8 string", TBytes().Utf8("页")},
      {"double", TBytes().Tag(21).Raw({1, 2, 3, 4, 5, 6, 7, 8})},
  };
  for (const TSkipCase& c : cases) {
    // The 0x2A byte after each value is a sentinel: a skip that stops short or reads too far
    // leaves Position off c.Value.size().
    const QByteArray data = c.Value + QByteArray("\x2A", 1);
    TComponentStreamReader reader(data);
    ASSERT_NO_THROW(reader.SkipValue()) << c.Label;
    EXPECT_EQ(reader.Position(), c.Value.size()) << c.Label;
  }
}

// After the name SerializeData the next byte is 0. If it were taken as a null value, the following
// End would close the property list and the child list's end would be sought at the Int8 tag, so 9
// would not be read next.
TEST(StreamGrammar, NameWithoutDataBeforeTheEndOfItsList) {
  // A component whose last property is a custom value that wrote nothing.
  const QByteArray data =
      TBytes().Name("TX").Name("").Name("A").Int8(1).Name("SerializeData").End().End().Int8(9);
  TComponentStreamReader reader(data);
  reader.SkipComponent();
  EXPECT_EQ(reader.ReadInteger(), 9);
}

TEST(StreamGrammar, ComponentHeaderAcceptsFilerPrefix) {
  // An inherited, child-positioned component as other writers emit it.
  const QByteArray data = TBytes().Raw({0xF3}).Int8(4).Name("TMemo").Name("Memo1").End().End();
  TComponentStreamReader reader(data);
  const auto header = reader.ReadComponentHeader();
  EXPECT_EQ(header.Flags, 3);
  EXPECT_EQ(header.ChildPos, 4);
  EXPECT_EQ(header.ClassName, "TMemo");
  EXPECT_EQ(header.Name, "Memo1");

  TComponentStreamReader skipper(data);
  // SkipComponent must consume the prefix and child position too, ending exactly at the end of the
  // data.
  skipper.SkipComponent();
  EXPECT_TRUE(skipper.AtEnd());
}

struct TFaultCase {
  const char* Label;
  QByteArray Bytes;
  std::int64_t Offset;  // where the fault is reported
};

TEST(StreamGrammar, FaultsRaiseWithOffset) {
  QByteArray deep;
  // csMaxNesting + 1 list openers; the fault is expected at offset csMaxNesting, on the first
  // opener past the limit.
  for (int i = 0; i < TComponentStreamReader::csMaxNesting + 1; ++i) deep.append('\x01');
  // Offsets point at the bad part. A tag inside a list, or a length or payload right after its
  // tag, gives 1. Name text after the tag and length byte gives 2. Where the set terminator should
  // follow the 7-byte fsBold name gives 8. The wide count of 3 needs 6 bytes, but only 5 follow.
  const TFaultCase cases[] = {
      {"unknown tag", TBytes().Raw({1, 22}), 1},
      {"truncated int32", TBytes().Raw({4, 1, 2}), 1},
      {"negative long length", TBytes().Tag(12).LE32(0xFFFFFFFF), 1},
      {"long string beyond end", TBytes().Tag(12).LE32(0x7FFFFFFF).Text("abc"), 1},
      {"wide string beyond end", TBytes().Tag(18).LE32(0x40000000).Text("abcd"), 1},
      {"wide count half of bytes", TBytes().Tag(18).LE32(3).Raw({1, 0, 2, 0, 3}), 1},
      {"name beyond end", TBytes().Tag(7).Raw({10}).Text("abc"), 2},
      {"unterminated set", TBytes().Tag(11).Name("fsBold"), 8},
      {"nesting too deep", deep, TComponentStreamReader::csMaxNesting},
      {"empty input", QByteArray(), 0},
  };
  for (const TFaultCase& c : cases) {
    TComponentStreamReader reader(c.Bytes);
    try {
      reader.SkipValue();
      ADD_FAILURE() << c.Label << ": no error";
    } catch (const EComponentStreamError& e) {
      EXPECT_EQ(e.Offset(), c.Offset) << c.Label << ": " << e.what();
      EXPECT_FALSE(e.Reason().empty()) << c.Label;
    }
  }
}

TEST(StreamGrammar, TypedReadsRejectOtherTags) {
  TComponentStreamReader reader(TBytes().Short("12"));
  EXPECT_THROW(reader.ReadInteger(), EComponentStreamError);
  TComponentStreamReader reader2(TBytes().Int8(1));
  EXPECT_THROW(reader2.ReadString(), EComponentStreamError);
  TComponentStreamReader reader3(TBytes().Text("TPF1"));
  // TPF1 is refused; the root stream the writer produces starts with TPF0.
  EXPECT_THROW(reader3.ReadSignature(), EComponentStreamError);
}

}  // namespace
