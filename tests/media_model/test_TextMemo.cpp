// The text family stores its editing memo as a whole component inside
// "MediaObjectData": checked against bytes built by hand from the format.

#include <gtest/gtest.h>

#include "MediaModelSupport.h"
#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "projectstream/TestBytes.h"

namespace {

class TextMemo : public ::testing::Test {
 protected:
  void SetUp() override { RegisterMediaObjectClasses(Registry); }

  // The stored form of a text media with Text and memo lines as given.
  static QByteArray Golden(const QString& Text, const QStringList& Lines) {
    TBytes b;
    b.Name("TMediaObject_Text").Name("");
    b.Name("MediaTag").Int8(0);
    b.Name("Text").Utf8(Text);
    b.Name("BackGroundColor").Ident("clBlack");
    b.Name("IsTransparent").Tag(9);
    b.Name("BlendVal").Int8(3);
    b.Name("Left").Int8(10).Name("Top").Int8(10).Name("Width").Int16(300).Name("Height").Int8(28);
    b.Name("FrameBorderWidth").Int8(1).Name("FrameBorderStyle").Int8(0);
    b.Name("FrameBorderColor").Ident("clBlue");
    b.Name("MediaObjectData");
    b.Name("TMemo_AutoSize").Name("");
    b.Name("Color").Ident("clWindow");
    b.Name("Font.Charset").Ident("GB2312_CHARSET");
    b.Name("Font.Color").Ident("clRed");
    b.Name("Font.Height").Int8(-22);
    b.Name("Font.Name").Wide(QStringLiteral("黑体"));
    b.Name("Font.Style").Tag(11).Name("fsBold").Name("fsUnderline").Raw({0});
    b.Name("Lines.Strings").Tag(1);
    for (const QString& line : Lines) {
      if (line.toLatin1() == line.toUtf8())
        b.Short(line.toStdString());
      else
        b.Utf8(line);
    }
    b.End();
    b.End().End();  // memo: properties, children
    b.End().End();  // media: properties, children
    return b;
  }

  TMediaObjectRegistry Registry;
};

TEST_F(TextMemo, WritesTheMemoComponentWithFontSetAndLines) {
  auto text = CreateMediaObject<TMediaObject_Text>();
  text->Text = QStringLiteral("Hello\r\n你好");
  text->IsTransparent = true;
  text->BlendVal = 3;
  text->Memo.Font.Color = 0x0000FF;  // clRed
  text->Memo.Font.Style = TMediaFont::fsBold | TMediaFont::fsUnderline;
  EXPECT_EQ(WriteMedia(*text).toHex().toStdString(),
            Golden(text->Text, {"Hello", QStringLiteral("你好")}).toHex().toStdString());
}

TEST_F(TextMemo, ReadsTheMemoBackAndKeepsTheTextProperty) {
  // Stored lines that differ from Text: the text property wins.
  const QString text = QStringLiteral("Hello\r\n你好");
  auto media = ReadMedia(Registry, Golden(text, {"old", QStringLiteral("旧的")}));
  ASSERT_NE(media, nullptr);
  auto* read = dynamic_cast<TMediaObject_Text*>(media.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text, text);
  EXPECT_EQ(read->Memo.Lines.Strings, QStringList({"Hello", QStringLiteral("你好")}));
  EXPECT_EQ(read->Memo.Font.Charset, 134);
  EXPECT_EQ(read->Memo.Font.Color, 0x0000FF);
  EXPECT_EQ(read->Memo.Font.Style, TMediaFont::fsBold | TMediaFont::fsUnderline);
  EXPECT_EQ(read->Memo.Font.Name, QStringLiteral("黑体"));
  EXPECT_TRUE(read->IsTransparent);
  EXPECT_EQ(read->BlendVal, 3);
  // The bag was refreshed from what was read, and its font row is the memo's.
  EXPECT_EQ(read->MediaData->ItemString(0), text);
  EXPECT_EQ(read->MediaData->GetItem(1).PropertyVal.value<TMediaFont*>(), read->Font());
}

TEST_F(TextMemo, LinesFollowTheTextAsAMultiLineEditSplitsIt) {
  struct {
    QString Text;
    QStringList Lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMediaTextMemo::SplitLines(c.Text), c.Lines) << c.Text.toStdString();
}

}  // namespace
