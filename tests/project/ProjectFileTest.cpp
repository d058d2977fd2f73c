/*
 * Checks the bytes the project manager writes and what it reads back. A blank programme is
 * compared byte for byte with a file built by hand through TComponentStreamWriter, and single
 * properties are probed with ValueAfter to check how strings and integers are encoded. Round-trip
 * tests save a filled programme, load it into a second fixture and save again, and require
 * identical bytes. Other tests hand-build files in shapes this writer never produces, such as
 * items led by an index or a memo stored as a whole component, and require them to load. Each case
 * builds its own TProjectFixture, so no state carries over between saves.
 */
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "platform/stream/uComponentStreamWriter.h"

namespace {

QByteArray hex(const char* Text) {
  return QByteArray::fromHex(Text);
}

// The file a blank programme must produce, built from the stream grammar
// step by step in the order the file format lays down.
QByteArray expectedBlankProgramme(const QString& Target, const TSystemParameter& S) {
  TComponentStreamWriter w;
  // Each property name is written before its value. Several names are followed directly by another
  // name or a list end with no value between them, so these calls must stay in exactly this
  // sequence for the bytes to match.
  auto name = [&w](const char* n) { w.WriteName(n); };
  w.WriteSignature();
  w.WriteComponentHeader("TSaveProject", "");
  name("ProjectInformation.ProjectFileName");
  w.WriteWideString(Target);
  name("ProjectInformation.Ver");
  w.WriteWideString("1.3");
  name("ProjectInformation.Date");
  w.WriteWideString("2007-08-08");
  name("ProjectInformation.Author");
  w.WriteWideString("Cadmyra");
  name("ProjectInformation.VideoWidth");
  // The video and panel sizes are taken from the fixture's own settings, so the expectation
  // follows whatever TSystemParameter starts with instead of fixed numbers.
  w.WriteInteger(S.VideoWidth);
  name("ProjectInformation.VideoHeight");
  w.WriteInteger(S.VideoHeight);
  name("ProjectInformation.DesignPanelWidth");
  w.WriteInteger(S.DesignPanelWidth);
  name("ProjectInformation.DesignPanelHeight");
  w.WriteInteger(S.DesignPanelHeight);
  name("ProjectInformation.SerializeData");
  w.WriteString("1.2.5");
  name("ScenePageManager.ScenePageList");
  w.WriteCollectionBegin();
  w.WriteListBegin();  // page 1
  name("PageName");
  w.WriteWideString(QStringLiteral("页1"));
  name("DesignedObjectList.SerializeData");
  name("DesignedObjectList");
  w.WriteCollectionBegin();
  w.WriteListEnd();
  name("PageMedia.PageMedia_Cursor.IsCursorModel");
  w.WriteBoolean(false);
  name("PageMedia.PageMedia_Cursor.CurrentIndex");
  w.WriteInteger(1);
  name("PageMedia.PageMedia_Sound.MediaObject_BackgroundMusic.MediaTag");
  w.WriteInteger(0);
  name("PageMedia.PageMedia_Sound.MediaObject_BackgroundMusic.IsAutoPlay");
  w.WriteBoolean(true);
  name("PageMedia.PageMedia_Sound.MediaObject_BackgroundMusic.IsRepeat");
  w.WriteBoolean(false);
  name("PageMedia.PageMedia_Sound.MediaObject_BackgroundMusic.MediaObjectData");
  name("PageView.PageViewList");
  w.WriteCollectionBegin();
  w.WriteListBegin();  // view 1
  name("PageViewName");
  w.WriteWideString(QStringLiteral("视图1"));
  name("PageViewMediaList");
  w.WriteCollectionBegin();
  w.WriteListBegin();  // the whiteboard's place
  name("Visible");
  w.WriteBoolean(true);
  // The whiteboard's place is 400 by 300 at the origin, the same size the whiteboard component is
  // given further down.
  for (auto [n, v] : {std::pair{"Top", 0}, {"Left", 0}, {"Height", 300}, {"Width", 400}}) {
    name(n);
    w.WriteInteger(v);
  }
  name("ZIndex");
  w.WriteInteger(-1);
  name("SerializeData");
  w.WriteInteger(-1);
  w.WriteListEnd();
  w.WriteListEnd();  // end of the view's media
  name("SerializeData");
  w.WriteListEnd();  // end of view 1
  w.WriteListEnd();  // end of the views
  name("PageView.ScenePageManagerData");
  name("SerializeData");
  w.WriteComponentHeader("TMediaObject_WhiteBoard", "");
  name("MediaTag");
  w.WriteInteger(0);
  name("BackGroundColor");
  w.WriteIdent("clWhite");
  name("Width");
  w.WriteInteger(400);
  name("Height");
  w.WriteInteger(300);
  name("MediaObjectData");
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteListEnd();  // end of page 1
  w.WriteListEnd();  // end of the pages
  name("ScenePageManager.ScenePageManagerData");
  w.WriteInteger(-1);
  w.WriteListEnd();
  w.WriteListEnd();
  return w.Data();
}

// The fixture sits on a design panel, so every page gets a face and its whiteboard a designed
// media before saving.
TEST(ProjectFile, BlankProgrammeIsWrittenByteForByte) {
  TProjectFixture p(TKinds::TestDoubles, true);
  const QString target = p.File("blank.cyp");
  ASSERT_TRUE(p.SaveAs(target));
  const QByteArray bytes = ReadBytes(target);
  // Comparing hex text prints both byte sequences readably on failure. The two checks after it pin
  // the file's start and end independently of the writer used to build the expectation.
  EXPECT_EQ(bytes.toHex(), expectedBlankProgramme(target, *p.Settings).toHex());
  // 0x0C is the length byte of the twelve-letter class name TSaveProject: a length followed by the
  // text.
  EXPECT_TRUE(bytes.startsWith(hex("54504630") +
                               "\x0C"
                               "TSaveProject" +
                               QByteArray(1, 0)));
  const QByteArray managerData = "ScenePageManager.ScenePageManagerData";
  // The file ends with the manager's value -1, which the integer cases show as 02 ff, then the two
  // zero bytes from the final two WriteListEnd calls.
  EXPECT_TRUE(
      bytes.endsWith(QByteArray(1, char(managerData.size())) + managerData + hex("02ff0000")));
}

TEST(ProjectFile, StringsTakeTheNarrowestTagThatHoldsThem) {
  const QString mixedPath = QStringLiteral("/home/user/documents/素材/pictures/a.png");
  // Worked sizes: Page1 is five Latin letters, so a one-byte length follows tag 06. One Chinese
  // character and a digit take 4 bytes in both UTF-16 and UTF-8, and the expected form is tag 12
  // with a four-byte count of 2 code units. The 38-character path is 76 bytes in UTF-16 but 42 in
  // UTF-8, so it expects tag 14 and UTF-8. 255 a's still fit the one-byte length, while 256 need
  // tag 0c and the four-byte little-endian length 00 01 00 00.
  const struct {
    QString value;
    QByteArray expected;
  } cases[] = {
      {"Page1", hex("06") + "\x05"
                            "Page1"},
      {QStringLiteral("页1"), hex("1202000000") + QByteArray::fromRawData("\x75\x98\x31\x00", 4)},
      {mixedPath, hex("14") +
                      [&] {
                        // Only the low byte of the four-byte length is filled, which holds because
                        // this path's UTF-8 form is under 256 bytes.
                        QByteArray utf8 = mixedPath.toUtf8();
                        QByteArray n(4, 0);
                        n[0] = char(utf8.size());
                        return n + utf8;
                      }()},
      {QString(255, 'a'), hex("06ff") + QByteArray(255, 'a')},
      {QString(256, 'a'), hex("0c00010000") + QByteArray(256, 'a')},
  };
  for (const auto& c : cases) {
    TProjectFixture p;
    p.Current().PageName = c.value;
    ASSERT_TRUE(p.SaveAs(p.File("s.cyp")));
    // ValueAfter takes exactly as many bytes as expected, so only the encoding of this one value
    // is compared.
    EXPECT_EQ(ValueAfter(ReadBytes(p.File("s.cyp")), "PageName", c.expected.size()).toHex(),
              c.expected.toHex())
        << c.value.left(20).toStdString();
  }
}

TEST(ProjectFile, IntegersTakeTheNarrowestWidthAndEmptyNotesAreLeftOut) {
  // Each expected value is a leading byte of 02, 03 or 04 for one, two or four value bytes,
  // followed by the value in little-endian order. 127 and -128 fit one byte. 200 needs two, c8 00.
  // -129 needs two, 7f ff, which is 0xff7f. 32768 and -32769 leave the 16-bit range and take four.
  const struct {
    std::int32_t value;
    const char* expected;
  } cases[] = {{-1, "02ff"},      {127, "027f"},         {128, "038000"},
               {200, "03c800"},   {-128, "0280"},        {-129, "037fff"},
               {32767, "03ff7f"}, {32768, "0400800000"}, {-32769, "04ff7fffff"}};
  for (const auto& c : cases) {
    TProjectFixture p;
    p.Current().PageMedia->FPageMedia_Cursor.FCurrentIndex = c.value;
    ASSERT_TRUE(p.SaveAs(p.File("i.cyp")));
    const QByteArray expected = hex(c.expected);
    EXPECT_EQ(ValueAfter(ReadBytes(p.File("i.cyp")), "PageMedia.PageMedia_Cursor.CurrentIndex",
                         expected.size())
                  .toHex(),
              expected.toHex())
        << c.value;
  }
  // An empty Note must write no property at all, while a one-letter note is stored as its name
  // followed by the same short-string form seen for Page1.
  TProjectFixture p;
  ASSERT_TRUE(p.SaveAs(p.File("n.cyp")));
  EXPECT_FALSE(ReadBytes(p.File("n.cyp")).contains("\x04Note"));
  p.Current().Note = "x";
  // Save without a name reuses the target that SaveAs set, so n.cyp is rewritten.
  ASSERT_TRUE(p.Projects->Save());
  EXPECT_TRUE(ReadBytes(p.File("n.cyp")).contains("\x04Note\x06\x01x"));
}

// A programme with something of everything the model stores.
void fillProgramme(TProjectFixture& p) {
  TScenePage& first = p.Current();
  first.Note = QStringLiteral("第一页的注释");
  // AddMedia returns the new designed item, and the cast depends on the test registry creating a
  // TTestMedia_Pic for this class name.
  auto& pic = static_cast<TTestMedia_Pic&>(
      *first.FDesignedObjectList->AddMedia("TTestMedia_Pic").MediaObject);
  pic.PICPath = p.File("pic/a.png");
  pic.Left = 200;
  auto& text = static_cast<TTestMedia_Text&>(
      *first.FDesignedObjectList->AddMedia("TTestMedia_Text").MediaObject);
  text.Text = QStringLiteral("滚动的字");
  text.Memo.Lines.Strings = {"a", QStringLiteral("第二行")};
  TPageViewItem* view = first.PageView->CurrentView;
  view->Note = "view note";
  // The whiteboard, text and picture get ZIndex -1, 1 and 0 and widths 9, 11 and 10. Every place
  // therefore differs, and the loaded order can be checked against ZIndex.
  for (auto [media, z] : {std::pair<TMediaObject*, int>{first.MediaObject_WhiteBoard.get(), -1},
                          {&text, 1},
                          {&pic, 0}}) {
    TPageViewMediaItem& item = view->PageViewMediaList.Add();
    item.MediaObject = media;
    item.ZIndex = z;
    item.Width = 10 + z;
  }
  // A second page with its own view becomes the main background music page, which a reader reports
  // as index 1.
  p.Pages->AddPage(true);
  p.Pages->AddView(p.Pages->CurrentDesignedPage, true, nullptr);
  p.Pages->CurrentDesignedPage->PageMedia->FPageMedia_Cursor.FIsCursorModel = true;
  p.Pages->SetMainBackgroundMusic(p.Pages->CurrentDesignedPage);
}

TEST(ProjectFile, SaveLoadSaveIsByteIdentical) {
  TProjectFixture source;
  fillProgramme(source);
  const QString file = source.File("round.cyp");
  ASSERT_TRUE(source.SaveAs(file));
  const QByteArray first = ReadBytes(file);

  TProjectFixture target;
  const TLoadResult result = target.Load(file);
  EXPECT_TRUE(result.IsComplete());
  EXPECT_TRUE(result.Warnings.isEmpty()) << result.Warnings.join('\n').toStdString();
  EXPECT_EQ(target.Projects->ProjectFileName(), file);
  ASSERT_EQ(target.Pages->ScenePageList().Count(), 2);
  EXPECT_EQ(target.Pages->MainMusicPageIndex(), 1);
  TScenePage& page = target.Pages->ScenePageList().Item(0);
  const TPageViewMediaList& items = page.PageView->FPageViewList.Item(0).PageViewMediaList;
  ASSERT_EQ(items.Count(), 3);
  // The loaded place must hold the very object created for the loaded designed item, so links
  // between views and items are rebuilt on load.
  EXPECT_EQ(items.Item(1).MediaObject, page.FDesignedObjectList->Item(1).MediaObject.get());
  // The text has the highest ZIndex, 1, so it is last in OrderMediaList.
  EXPECT_EQ(items.OrderMediaList.back()->MediaObject, items.Item(1).MediaObject);
  // Save reuses the loaded name as its target, so this overwrites round.cyp. Equal bytes show the
  // load lost nothing the writer stores.
  ASSERT_TRUE(target.Projects->Save());
  EXPECT_EQ(ReadBytes(file).toHex(), first.toHex());
}

TEST(ProjectFile, EveryRegisteredMediaKindRoundTrips) {
  TProjectFixture source(TKinds::Real);
  const std::vector<std::string> kinds = source.Registry.ClassNames();
  // The twelve kinds a programme can hold, the page's own two included.
  ASSERT_EQ(kinds.size(), 12u);
  // The page creates the whiteboard and background music itself, so only the other ten kinds are
  // added, the count checked after loading.
  for (const std::string& kind : kinds) {
    if (kind == "TMediaObject_WhiteBoard" || kind == "TMediaObject_BackgroundMusic") continue;
    TDesignedObject& item =
        source.Current().FDesignedObjectList->AddMedia(QString::fromStdString(kind));
    ASSERT_NE(item.MediaObject, nullptr) << kind;
  }
  const QString file = source.File("kinds.cyp");
  ASSERT_TRUE(source.SaveAs(file));
  const QByteArray first = ReadBytes(file);

  TProjectFixture target(TKinds::Real);
  const TLoadResult result = target.Load(file);
  EXPECT_TRUE(result.IsComplete()) << result.DamageReason.toStdString();
  EXPECT_TRUE(result.Warnings.isEmpty()) << result.Warnings.join('\n').toStdString();
  EXPECT_EQ(target.Current().FDesignedObjectList->Count(), 10);
  ASSERT_TRUE(target.Projects->Save());
  EXPECT_EQ(ReadBytes(file).toHex(), first.toHex());
}

// Other writers store strings as tags 12, 18 and 20 and may put an integer
// before each collection item; such files read the same.
TEST(ProjectFile, FilesFromOtherWritersLoad) {
  // Only some header properties are written. The rest must fall back without making the load
  // incomplete.
  TComponentStreamWriter w;
  w.WriteSignature();
  w.WriteComponentHeader("TSaveProject", "");
  w.WriteName("ProjectInformation.ProjectFileName");
  w.WriteStringAs(TValueTag::vaWString, "/elsewhere/p.cyp");
  w.WriteName("ProjectInformation.Ver");
  w.WriteStringAs(TValueTag::vaLString, "1.3");
  w.WriteName("ProjectInformation.Author");
  w.WriteStringAs(TValueTag::vaUTF8String, QStringLiteral("作者"));
  w.WriteName("ProjectInformation.SerializeData");
  w.WriteStringAs(TValueTag::vaUTF8String, "1.2.5");
  w.WriteName("ScenePageManager.ScenePageList");
  w.WriteCollectionBegin();
  for (int page = 0; page < 2; ++page) {
    w.WriteInteger(page);  // the optional item index
    w.WriteListBegin();
    w.WriteName("PageName");
    w.WriteStringAs(TValueTag::vaLString, QStringLiteral("页%1").arg(page + 1));
    w.WriteName("DesignedObjectList");
    w.WriteCollectionBegin();
    w.WriteInteger(0);
    w.WriteListBegin();
    w.WriteName("MediaObjectClassName");
    w.WriteStringAs(TValueTag::vaString, "TTestMedia_Pic");
    w.WriteName("SerializeData");
    w.WriteStringAs(TValueTag::vaUTF8String, "TTestMedia_Pic");
    w.WriteComponentHeader("TTestMedia_Pic", "");
    w.WriteName("PICPath");
    w.WriteStringAs(TValueTag::vaWString, QStringLiteral("/elsewhere/图片.png"));
    w.WriteName("MediaObjectData");
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteName("PageView.PageViewList");
    w.WriteCollectionBegin();
    w.WriteInteger(0);
    w.WriteListBegin();
    w.WriteName("PageViewName");
    w.WriteStringAs(TValueTag::vaWString, QStringLiteral("视图1"));
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
  }
  w.WriteListEnd();
  w.WriteName("ScenePageManager.ScenePageManagerData");
  // 1 names the second page, which is read back as MainMusicPageIndex.
  w.WriteInteger(1);
  w.WriteListEnd();
  w.WriteListEnd();

  // The file is written into the fixture's home rather than /elsewhere, and that is why the
  // picture path moves.
  TProjectFixture p;
  const QString file = p.File("other.cyp");
  ASSERT_TRUE(WriteBytes(file, w.Data()));
  const TLoadResult result = p.Load(file);
  EXPECT_TRUE(result.IsComplete()) << result.DamageReason.toStdString();
  EXPECT_EQ(p.Projects->ProjectInformation.Author, QStringLiteral("作者"));
  EXPECT_EQ(p.Projects->ProjectInformation.SoftwareVer, "1.2.5");
  ASSERT_EQ(p.Pages->ScenePageList().Count(), 2);
  TScenePage& second = p.Pages->ScenePageList().Item(1);
  EXPECT_EQ(second.PageName, QStringLiteral("页2"));
  EXPECT_EQ(second.PageView->FPageViewList.Item(0).PageViewName, QStringLiteral("视图1"));
  auto* pic = dynamic_cast<TTestMedia_Pic*>(second.FDesignedObjectList->Item(0).MediaObject.get());
  ASSERT_NE(pic, nullptr);
  // Moved: the picture's folder follows the project's.
  EXPECT_EQ(pic->PICPath, p.Home.path() + QStringLiteral("/图片.png"));
  EXPECT_EQ(p.Pages->MainMusicPageIndex(), 1);
  // The first page is the current one after loading.
  EXPECT_EQ(p.Current().PageName, QStringLiteral("页1"));
}

// Project files written on Windows store a text's memo as a whole VCL
// component: properties this program does not model, sets, string lists, identifiers
// and binary data among the ones it does.
TEST(ProjectFile, TextMemoWithUnmodelledComponentPropertiesLoads) {
  // Everything except the memo follows the usual layout. The memo is a TMemo_AutoSize component
  // whose properties mix ones the text keeps, such as Color, Font.Style and Lines.Strings, with
  // ones it must step over, each stored in a different value form.
  TComponentStreamWriter w;
  w.WriteSignature();
  w.WriteComponentHeader("TSaveProject", "");
  w.WriteName("ProjectInformation.Ver");
  w.WriteWideString("1.3");
  w.WriteName("ProjectInformation.SerializeData");
  w.WriteString("1.2.5");
  w.WriteName("ScenePageManager.ScenePageList");
  w.WriteCollectionBegin();
  w.WriteListBegin();
  w.WriteName("PageName");
  w.WriteWideString("P");
  w.WriteName("DesignedObjectList");
  w.WriteCollectionBegin();
  w.WriteListBegin();
  w.WriteName("MediaObjectClassName");
  w.WriteWideString("TMediaObject_Text");
  w.WriteName("SerializeData");
  w.WriteString("TMediaObject_Text");
  w.WriteComponentHeader("TMediaObject_Text", "");
  w.WriteName("MediaTag");
  w.WriteInteger(0);
  w.WriteName("Text");
  w.WriteWideString(QStringLiteral("原来的文字"));
  w.WriteName("MediaObjectData");
  w.WriteComponentHeader("TMemo_AutoSize", "");
  w.WriteName("Left");  // not modelled
  w.WriteInteger(8);
  w.WriteName("Anchors");  // a set not modelled
  w.WriteSet({"akLeft", "akTop"});
  w.WriteName("Color");
  w.WriteIdent("clYellow");
  w.WriteName("Font.Charset");
  w.WriteIdent("GB2312_CHARSET");
  w.WriteName("Font.Pitch");  // not modelled
  w.WriteIdent("fpVariable");
  w.WriteName("Font.Style");
  w.WriteSet({"fsBold", "fsItalic"});
  w.WriteName("Lines.Strings");
  w.WriteListBegin();
  w.WriteWideString(QStringLiteral("原来的文字"));
  w.WriteListEnd();
  w.WriteName("ScrollBars");
  w.WriteIdent("ssVertical");
  w.WriteName("Glyph.Data");  // binary, not modelled
  w.WriteBinary(QByteArray(9, '\x7f'));
  w.WriteName("TabOrder");
  w.WriteInteger(0);
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteListEnd();  // end of the text media
  w.WriteListEnd();
  w.WriteListEnd();  // end of the item
  w.WriteListEnd();  // end of the list
  w.WriteListEnd();  // end of the page
  w.WriteListEnd();  // end of the pages
  w.WriteName("ScenePageManager.ScenePageManagerData");
  w.WriteInteger(-1);
  w.WriteListEnd();
  w.WriteListEnd();

  // Real kinds are needed because the test requires a TMediaObject_Text with its memo.
  TProjectFixture p(TKinds::Real);
  const QString file = p.File("vcl.cyp");
  ASSERT_TRUE(WriteBytes(file, w.Data()));
  const TLoadResult r = p.Load(file);
  EXPECT_TRUE(r.IsComplete()) << r.DamageReason.toStdString();
  EXPECT_FALSE(r.Warnings.isEmpty());  // the unmodelled ones, passed over
  ASSERT_EQ(p.Current().FDesignedObjectList->Count(), 1);
  auto* text =
      dynamic_cast<TMediaObject_Text*>(p.Current().FDesignedObjectList->Item(0).MediaObject.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, QStringLiteral("原来的文字"));
  EXPECT_EQ(text->Memo.Lines.Strings, QStringList({QStringLiteral("原来的文字")}));
  EXPECT_EQ(text->Memo.Font.Style, 0b11);  // bold and italic
  EXPECT_EQ(text->Memo.Color, 0x00FFFF);   // clYellow
}

}  // namespace
