// Damaged and hostile input: every failure is a clean EComponentStreamError,
// never a crash, an overrun or an allocation sized by a forged length.

#include <gtest/gtest.h>

#include "TestBytes.h"
#include "TestModel.h"

// Under AddressSanitizer, any allocation above 256 MiB aborts this test
// program: a length field that slipped past its check would be caught here.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=256";
}

namespace {

QByteArray RichFile() {
  TTestProject project;
  project.ProjectInformation.Ver = "1.3";
  project.ProjectInformation.ProjectFileName = "/tmp/项目.cyp";
  TTestPage& page = project.ScenePageManager.ScenePageList.Add();
  page.PageName = "页1";
  page.Note = QString(260, 'x');
  TTestDesignedObject& item = page.DesignedObjectList.Add();
  auto text = std::make_unique<TTestTextMedia>();
  text->Text = "中文 text";
  text->Memo.Font.Style = 1;
  text->Memo.Lines.Strings = {"a", "b"};
  item.MediaObjectClassName = "TMediaObject_Text";
  item.Media = std::move(text);
  TTestView& view = page.PageView.PageViewList.Add();
  view.PageViewName = "v";
  view.PageViewMediaList.Add().MediaIndex = -1;
  TObjectWriter writer;
  writer.WriteRootComponent(project);
  return writer.Data();
}

// Reads Data into a fresh model; true when it read through, false on a clean
// stream error. Anything else escapes and fails the test.
bool ReadsCleanly(const QByteArray& Data, std::int64_t* ErrorOffset = nullptr) {
  TTestProject project;
  TObjectReader reader(Data);
  try {
    reader.ReadRootComponent(project);
    return true;
  } catch (const EComponentStreamError& e) {
    if (ErrorOffset) *ErrorOffset = e.Offset();
    return false;
  }
}

TEST(StreamRobustness, EveryProperPrefixFailsCleanly) {
  const QByteArray file = RichFile();
  ASSERT_TRUE(ReadsCleanly(file));
  for (qsizetype length = 0; length < file.size(); ++length) {
    std::int64_t offset = -1;
    EXPECT_FALSE(ReadsCleanly(file.left(length), &offset)) << "prefix " << length;
    EXPECT_GE(offset, 0) << "prefix " << length;
    EXPECT_LE(offset, length) << "prefix " << length;
  }
}

TEST(StreamRobustness, EveryCorruptedByteIsHandled) {
  const QByteArray file = RichFile();
  const std::uint8_t replacements[] = {0x00, 0x01, 0x07, 0x0E, 0x12, 0x14, 0x7F, 0x80, 0xFF};
  for (qsizetype i = 0; i < file.size(); ++i) {
    for (std::uint8_t value : replacements) {
      QByteArray damaged = file;
      damaged[i] = char(value);
      // Either the damage still reads through, or the reader stops with an
      // error that points into the data (an escaping exception of any other
      // kind, or a crash, fails the test by itself).
      std::int64_t offset = -1;
      if (ReadsCleanly(damaged, &offset)) continue;
      EXPECT_GE(offset, 0) << "byte " << i << " = " << int(value);
      EXPECT_LE(offset, damaged.size()) << "byte " << i << " = " << int(value);
    }
  }
}

struct THostileCase {
  const char* Label;
  QByteArray Bytes;
};

TEST(StreamRobustness, ForgedLengthsAndDepthAreRefused) {
  QByteArray deepItems = TBytes().Text("TPF0").Name("T").Name("");
  // Collections inside collection items, far deeper than any project.
  for (int i = 0; i < 200; ++i) deepItems += TBytes().Name("PageViewMediaList").Tag(14).Tag(1);
  QByteArray deepLists = TBytes().Text("TPF0").Name("T").Name("").Name("Unknown");
  deepLists += QByteArray(200, '\x01');

  const THostileCase cases[] = {
      {"2 GiB long string", TBytes()
                                .Text("TPF0")
                                .Name("T")
                                .Name("")
                                .Name("ProjectInformation.Ver")
                                .Tag(12)
                                .LE32(0x7FFFFFFF)},
      {"1 G-unit wide string", TBytes()
                                   .Text("TPF0")
                                   .Name("T")
                                   .Name("")
                                   .Name("ProjectInformation.Ver")
                                   .Tag(18)
                                   .LE32(0x40000000)},
      {"2 GiB UTF-8 string in a custom value", TBytes()
                                                   .Text("TPF0")
                                                   .Name("T")
                                                   .Name("")
                                                   .Name("ProjectInformation.SerializeData")
                                                   .Tag(20)
                                                   .LE32(0x7FFFFFF0)},
      {"2 GiB binary in an unknown property",
       TBytes().Text("TPF0").Name("T").Name("").Name("X").Tag(10).LE32(0x7FFFFFFF)},
      {"deeply nested collections", deepItems},
      {"deeply nested lists", deepLists},
      {"wrong signature", TBytes().Text("TPF1")},
  };
  for (const THostileCase& c : cases) EXPECT_FALSE(ReadsCleanly(c.Bytes)) << c.Label;
}

}  // namespace
