// The object reader: round trips, files from other writers, and what it
// passes over.

#include <gtest/gtest.h>

#include "TestBytes.h"
#include "TestModel.h"

namespace {

// A programme that uses every kind of property at least once.
void MakeRichProject(TTestProject& P) {
  // Ver 1.3 is not version one, so the header's SerializeData and the manager's main music index
  // are both stored.
  P.ProjectInformation.ProjectFileName = "/data/项目/演示.cyp";
  P.ProjectInformation.Ver = "1.3";
  P.ProjectInformation.VideoWidth = 720;
  P.ProjectInformation.VideoHeight = 576;
  // Neither panel size fits in 16 bits, and the height is negative, so wider integer forms are
  // exercised.
  P.ProjectInformation.DesignPanelWidth = 100000;
  P.ProjectInformation.DesignPanelHeight = -40000;
  P.ScenePageManager.MainMusicIndex = 1;
  for (int p = 0; p < 2; ++p) {
    TTestPage& page = P.ScenePageManager.ScenePageList.Add();
    page.PageName = p == 0 ? QString("Intro") : QString("第二页");
    // 300 characters is more than a one-byte length can count.
    page.Note = QString(300, 'n');
    page.Sound.Music->SoundFile = "/music/背景.mp3";
    page.Sound.Music->IsLoop = p == 0;
    page.Sound.Music->ExtraData = "额外";
    page.WhiteBoard.BackColor = 0x00102030;

    TTestDesignedObject& picItem = page.DesignedObjectList.Add();
    auto pic = std::make_unique<TTestPictureMedia>();
    pic->PICPath = "/pics/a.png";
    pic->FrameBorderColor = std::int32_t(0xFF00000F);  // clBtnFace
    pic->Alignment = TTestAlignment::taRightJustify;
    pic->IsTransparent = true;
    picItem.MediaObjectClassName = "TMediaObject_PIC";
    picItem.Media = std::move(pic);

    TTestDesignedObject& textItem = page.DesignedObjectList.Add();
    auto text = std::make_unique<TTestTextMedia>();
    text->Text = "字幕 caption";
    // Bits 1 and 3 set, value 10.
    text->Memo.Font.Style = 0b1010;
    text->Memo.Font.Color = 0x00ABCDEF;
    text->Memo.Lines.Strings = {"one", "二"};
    textItem.MediaObjectClassName = "TMediaObject_Text";
    textItem.Media = std::move(text);

    for (int v = 0; v < 2; ++v) {
      TTestView& view = page.PageView.PageViewList.Add();
      view.PageViewName = QString("视图%1").arg(v + 1);
      // Three items per view, with index -1, 0 and 1; only the middle one is hidden.
      for (int m = -1; m < 2; ++m) {
        TTestViewMedia& item = view.PageViewMediaList.Add();
        item.Visible = m != 0;
        item.Left = 10 * m;
        item.ZIndex = m;
        item.MediaIndex = m;
      }
    }
  }
}

QByteArray Write(TTestProject& P) {
  TObjectWriter writer;
  writer.WriteRootComponent(P);
  return writer.Data();
}

TEST(ObjectReader, WriteReadWriteIsByteIdentical) {
  TTestProject original;
  MakeRichProject(original);
  const QByteArray first = Write(original);

  TTestProject loaded;
  TObjectReader reader(first);
  // The root read returns the name stored in the component header, which is empty for this
  // project.
  EXPECT_EQ(reader.ReadRootComponent(loaded), "");
  // Every byte must be consumed, not only the values the model knows.
  EXPECT_TRUE(reader.Stream().AtEnd());
  // The message, and so front(), is evaluated only when the expectation fails, that is when the
  // list is not empty.
  EXPECT_TRUE(reader.Warnings().empty()) << reader.Warnings().front().Text();
  // Comparing hex strings prints both byte sequences on a mismatch.
  EXPECT_EQ(Hex(Write(loaded)), Hex(first));

  // Spot checks that values really arrived, not only bytes.
  const TTestHeader& h = loaded.ProjectInformation;
  EXPECT_EQ(h.ProjectFileName, "/data/项目/演示.cyp");
  EXPECT_EQ(h.DesignPanelWidth, 100000);
  EXPECT_EQ(h.DesignPanelHeight, -40000);
  // Written from WrittenSoftwareVer and read into SoftwareVer.
  EXPECT_EQ(h.SoftwareVer, "1.2.5");
  EXPECT_EQ(loaded.ScenePageManager.MainMusicIndex, 1);
  ASSERT_EQ(loaded.ScenePageManager.ScenePageList.Count(), 2);
  TTestPage& page = loaded.ScenePageManager.ScenePageList.Item(1);
  EXPECT_EQ(page.PageName, "第二页");
  EXPECT_EQ(page.Note, QString(300, 'n'));
  EXPECT_EQ(page.Sound.Music->ExtraData, "额外");
  EXPECT_FALSE(page.Sound.Music->IsLoop);
  EXPECT_EQ(page.WhiteBoard.BackColor, 0x00102030);
  ASSERT_EQ(page.DesignedObjectList.Count(), 2);
  auto* pic = dynamic_cast<TTestPictureMedia*>(page.DesignedObjectList.Item(0).Media.get());
  ASSERT_NE(pic, nullptr);
  // The registry created the picture while reading, and initialise ran once.
  EXPECT_EQ(pic->InitialiseCalls, 1);
  EXPECT_EQ(pic->FrameBorderColor, std::int32_t(0xFF00000F));
  EXPECT_EQ(pic->Alignment, TTestAlignment::taRightJustify);
  EXPECT_TRUE(pic->IsTransparent);
  auto* text = dynamic_cast<TTestTextMedia*>(page.DesignedObjectList.Item(1).Media.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->MemoClassRead, "TMemo");
  EXPECT_EQ(text->Memo.Font.Style, 0b1010);
  EXPECT_EQ(text->Memo.Font.Color, 0x00ABCDEF);
  EXPECT_EQ(text->Memo.Lines.Strings, (QStringList{"one", "二"}));
  ASSERT_EQ(page.PageView.PageViewList.Count(), 2);
  EXPECT_EQ(page.PageView.PageViewList.Item(1).PageViewName, "视图2");
  // The first media item of each view was written with m = -1.
  EXPECT_EQ(page.PageView.PageViewList.Item(1).PageViewMediaList.Item(0).MediaIndex, -1);
}

// A file as another writer could have produced it: long, wide and UTF-8
// strings, item indexes before items, a VCL memo with its prefix, a child
// component, and properties this program does not have.
TEST(ObjectReader, ReadsFilesFromOtherWriters) {
  // Builds the stream by hand with the low-level writer, so the test can use forms the object
  // writer never produces.
  TComponentStreamWriter w;
  w.WriteSignature();
  // The root's class differs from TSaveProject; reading still fills the project and returns the
  // stored name Saver.
  w.WriteComponentHeader("TSomethingElse", "Saver");
  // Dotted names reach the values of nested objects, here the header.
  w.WriteName("ProjectInformation.Ver");
  w.WriteStringAs(TValueTag::vaLString, "1.2");
  w.WriteName("ProjectInformation.Author");
  w.WriteStringAs(TValueTag::vaWString, "Someone");
  w.WriteName("ProjectInformation.ProjectFileName");
  w.WriteStringAs(TValueTag::vaString, "D:\\项目\\a.cyp");  // ANSI bytes
  w.WriteName("ProjectInformation.UnknownFlag");            // unknown: a set
  w.WriteSet({"a", "b"});
  // Ver 1.2 has already been read, so the header reads this UTF-8 string into SoftwareVer.
  w.WriteName("ProjectInformation.SerializeData");
  w.WriteStringAs(TValueTag::vaUTF8String, "2.0");
  // Nested lists are skipped whole, with a single warning for the name.
  w.WriteName("Unknown.Path.Lines");  // unknown: a list of values
  w.WriteListBegin();
  w.WriteString("x");
  w.WriteListBegin();
  w.WriteInteger(5);
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteName("Blob");  // unknown: binary
  w.WriteBinary(QByteArray(40, '\x0E'));
  w.WriteName("ScenePageManager.ScenePageList");
  w.WriteCollectionBegin();
  for (int i = 0; i < 2; ++i) {
    // Each collection item may be preceded by an index, which the reader passes over.
    w.WriteInteger(i);  // item index
    w.WriteListBegin();
    w.WriteName("PageName");
    w.WriteStringAs(TValueTag::vaUTF8String, QString("页%1").arg(i));
    // An unknown collection inside each page, giving one warning per page.
    w.WriteName("Collection.Unknown");
    w.WriteCollectionBegin();
    w.WriteListBegin();
    w.WriteName("X");
    w.WriteInteger(1);
    w.WriteListEnd();
    w.WriteListEnd();
    // A name with no data; the designed list declares it, so it passes without a warning.
    w.WriteName("DesignedObjectList.SerializeData");
    w.WriteName("DesignedObjectList");
    w.WriteCollectionBegin();
    w.WriteListBegin();
    w.WriteName("MediaObjectClassName");
    // MediaObjectClassName arrives as a wide string, while the media class is taken from the plain
    // string after SerializeData.
    w.WriteWideString("TMediaObject_Text");
    w.WriteName("SerializeData");
    w.WriteString("TMediaObject_Text");
    w.WriteComponentHeader("TMediaObject_Text", "");
    w.WriteName("Text");
    w.WriteStringAs(TValueTag::vaWString, "abc");
    w.WriteName("MediaObjectData");
    w.WriteTag(TValueTag(0xF1));  // filer prefix: inherited
    w.WriteComponentHeader("TMemo", "Memo1");
    w.WriteName("Font.Charset");
    w.WriteIdent("GB2312_CHARSET");
    w.WriteName("Font.Style");
    w.WriteSet({"fsItalic", "fsShadow"});  // one element this program lacks
    w.WriteName("Font.Height");
    w.WriteIdent("clRed");  // wrong kind for an integer
    w.WriteName("Lines.Strings");
    w.WriteListBegin();
    w.WriteStringAs(TValueTag::vaString, "第一");
    w.WriteStringAs(TValueTag::vaLString, "second");
    w.WriteListEnd();
    w.WriteName("Color");
    w.WriteInteger(0x123456);
    // TabOrder is not a memo property, so it is warned about and skipped.
    w.WriteName("TabOrder");
    w.WriteInteger(0);
    w.WriteListEnd();
    // A child component inside the memo; reading must pass over it to reach the list ends that
    // close the memo and the media.
    w.WriteComponentHeader("TScrollBar", "Child");  // a child component
    w.WriteName("Max");
    w.WriteInteger(10);
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();  // children of the memo
    w.WriteListEnd();  // properties of the media
    w.WriteListEnd();  // children of the media
    w.WriteListEnd();  // end of item
    w.WriteListEnd();  // end of collection
    w.WriteListEnd();  // end of page item
  }
  // Closes the page collection; the two list ends after ScenePageManagerData close the root's
  // properties and its children.
  w.WriteListEnd();
  w.WriteName("ScenePageManager.ScenePageManagerData");
  // Read into MainMusicIndex because Ver 1.2 is not version one.
  w.WriteInteger(1);
  w.WriteListEnd();
  w.WriteListEnd();

  TTestProject project;
  TObjectReader reader(w.Data());
  EXPECT_EQ(reader.ReadRootComponent(project), "Saver");
  EXPECT_TRUE(reader.Stream().AtEnd());

  EXPECT_EQ(project.ProjectInformation.Ver, "1.2");
  EXPECT_EQ(project.ProjectInformation.Author, "Someone");
  EXPECT_EQ(project.ProjectInformation.ProjectFileName, "D:\\项目\\a.cyp");
  EXPECT_EQ(project.ProjectInformation.SoftwareVer, "2.0");
  EXPECT_EQ(project.ScenePageManager.MainMusicIndex, 1);
  ASSERT_EQ(project.ScenePageManager.ScenePageList.Count(), 2);
  TTestPage& page = project.ScenePageManager.ScenePageList.Item(1);
  EXPECT_EQ(page.PageName, "页1");
  ASSERT_EQ(page.DesignedObjectList.Count(), 1);
  auto* text = dynamic_cast<TTestTextMedia*>(page.DesignedObjectList.Item(0).Media.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "abc");
  EXPECT_EQ(text->Memo.Font.Charset, 134);
  EXPECT_EQ(text->Memo.Font.Style, 0b0010);
  EXPECT_EQ(text->Memo.Font.Height, -12);  // kept: the stored value had the wrong kind
  EXPECT_EQ(text->Memo.Lines.Strings, (QStringList{"第一", "second"}));
  // An integer is accepted for a colour property.
  EXPECT_EQ(text->Memo.Color, 0x123456);

  std::vector<std::string> names;
  for (const TStreamWarning& warning : reader.Warnings()) names.push_back(warning.Name);
  // Warnings follow stream order: three at the root, then the same five for each of the two pages,
  // thirteen in all.
  const std::vector<std::string> expected = {"ProjectInformation.UnknownFlag",
                                             "Unknown.Path.Lines",
                                             "Blob",
                                             "Collection.Unknown",
                                             "Font.Style",
                                             "Font.Height",
                                             "TabOrder",
                                             "TMemo",
                                             "Collection.Unknown",
                                             "Font.Style",
                                             "Font.Height",
                                             "TabOrder",
                                             "TMemo"};
  EXPECT_EQ(names, expected);
}

struct TCollectionCase {
  const char* Label;
  int ItemsInFile;
  int ExpectedCount;
};

// An empty collection in the file leaves the three existing items; any item in the file replaces
// the whole list.
TEST(ObjectReader, CollectionIsReplacedOnlyWhenTheFileHoldsItems) {
  const TCollectionCase cases[] = {
      {"no items keeps", 0, 3}, {"one item replaces", 1, 1}, {"two items replace", 2, 2}};
  for (const TCollectionCase& c : cases) {
    TComponentStreamWriter w;
    w.WriteName("PageViewMediaList");
    w.WriteCollectionBegin();
    for (int i = 0; i < c.ItemsInFile; ++i) {
      w.WriteListBegin();
      w.WriteName("ZIndex");
      w.WriteInteger(100 + i);
      w.WriteListEnd();
    }
    // The first list end closes the collection; the second ends the property list that
    // ReadProperties reads.
    w.WriteListEnd();
    w.WriteListEnd();  // end of properties

    TTestView view;
    for (int i = 0; i < 3; ++i) view.PageViewMediaList.Add().ZIndex = i;
    TObjectReader reader(w.Data());
    reader.ReadProperties(view);
    ASSERT_EQ(view.PageViewMediaList.Count(), c.ExpectedCount) << c.Label;
    // A replaced list starts with ZIndex 100 from the file, while a kept list still starts with
    // its own 0.
    const int firstZ = c.ItemsInFile ? 100 : 0;
    EXPECT_EQ(view.PageViewMediaList.Item(0).ZIndex, firstZ) << c.Label;
  }
}

TEST(ObjectReader, MissingPropertiesKeepThePreviousValues) {
  TTestHeader header;
  header.Ver = "1.3";
  header.VideoWidth = 640;
  header.Author = "kept";
  // The bytes are 3, 0x40, 0x01 for 320; no other property is present.
  const QByteArray data = TBytes().Name("VideoWidth").Int16(320).End();
  TObjectReader reader(data);
  reader.ReadProperties(header);
  EXPECT_EQ(header.VideoWidth, 320);
  EXPECT_EQ(header.Author, "kept");
  EXPECT_EQ(header.Ver, "1.3");
}

TEST(ObjectReader, VersionOneNamesWithoutData) {
  TTestProject original;
  // With Ver 1.0, both version-gated custom values are written as names without data.
  original.ProjectInformation.Ver = "1.0";
  original.ScenePageManager.MainMusicIndex = 3;  // not stored for version 1.0
  const QByteArray data = Write(original);

  TTestProject loaded;
  loaded.ProjectInformation.SoftwareVer = "untouched";
  TObjectReader reader(data);
  reader.ReadRootComponent(loaded);
  EXPECT_TRUE(reader.Warnings().empty());
  EXPECT_EQ(loaded.ProjectInformation.Ver, "1.0");
  // Nothing was read into SoftwareVer, so the marker survives.
  EXPECT_EQ(loaded.ProjectInformation.SoftwareVer, "untouched");
  // The original's 3 was never stored, so the fresh manager keeps its -1.
  EXPECT_EQ(loaded.ScenePageManager.MainMusicIndex, -1);
}

TEST(ObjectReader, UnregisteredMediaClassIsSkippedAndReadingGoesOn) {
  TTestProject original;
  TTestPage& page = original.ScenePageManager.ScenePageList.Add();
  page.PageName = "P";
  TTestDesignedObject& item = page.DesignedObjectList.Add();
  item.MediaObjectClassName = "TMediaObject_WhiteBoard";
  item.Media = std::make_unique<TTestWhiteBoard>();  // never registered
  // Note comes after DesignedObjectList in the page's declarations, so it is read only if the
  // unknown media was skipped whole.
  page.Note = "after the unknown media";
  const QByteArray data = Write(original);

  TTestProject loaded;
  TObjectReader reader(data);
  reader.ReadRootComponent(loaded);
  ASSERT_EQ(loaded.ScenePageManager.ScenePageList.Count(), 1);
  TTestPage& read = loaded.ScenePageManager.ScenePageList.Item(0);
  ASSERT_EQ(read.DesignedObjectList.Count(), 1);
  EXPECT_EQ(read.DesignedObjectList.Item(0).Media, nullptr);
  EXPECT_EQ(read.Note, "after the unknown media");
  // Exactly one warning: skipping produces no further ones.
  ASSERT_EQ(reader.Warnings().size(), 1u);
  EXPECT_EQ(reader.Warnings()[0].Name, "TMediaObject_WhiteBoard");
}

TEST(ObjectReader, RegistryCreatesByExactNameAndReadsTheComponent) {
  TTestMediaRegistry registry;
  RegisterTestMedia(registry);
  // A second registration of the same name throws, and the first one stays registered.
  EXPECT_THROW(registry.RegisterClass<TTestPictureMedia>("TMediaObject_PIC"), std::logic_error);
  EXPECT_TRUE(registry.IsRegistered("TMediaObject_PIC"));
  EXPECT_FALSE(registry.IsRegistered("tmediaobject_pic"));
  // Lookup is exact; a name that differs only in letter case creates nothing.
  EXPECT_EQ(registry.CreateInstance("TMediaObject_Pic"), nullptr);

  TTestPictureMedia pic;
  pic.Left = 77;
  TTestWhiteBoard board;
  TObjectWriter writer;
  writer.WriteComponent(pic);
  writer.WriteComponent(board);
  // A trailing integer shows where the second read stops.
  writer.Stream().WriteInteger(5);

  TObjectReader reader(writer.Data());
  // This overload creates the class named in the component header; for an unregistered name it
  // skips the component and returns null.
  std::unique_ptr<TTestMedia> first = reader.ReadComponent(registry);
  std::unique_ptr<TTestMedia> second = reader.ReadComponent(registry);
  // Reading 5 here proves the white board was consumed whole.
  EXPECT_EQ(reader.Stream().ReadInteger(), 5);
  auto* readPic = dynamic_cast<TTestPictureMedia*>(first.get());
  ASSERT_NE(readPic, nullptr);
  EXPECT_EQ(readPic->Left, 77);
  EXPECT_EQ(readPic->InitialiseCalls, 1);
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(reader.Warnings().size(), 1u);
  EXPECT_EQ(reader.Warnings()[0].Name, "TMediaObject_WhiteBoard");
}

struct TMismatchCase {
  const char* Label;
  QByteArray Value;
};

// A value of the wrong kind is skipped whole; the next property still reads.
TEST(ObjectReader, ValuesOfTheWrongKindAreSkipped) {
  // Each case is appended after Width = 55 and closed by End, so every case must leave the
  // defaults, produce one warning and consume its value whole.
  const TMismatchCase cases[] = {
      {"string for integer", TBytes().Name("Left").Short("12")},
      {"list for integer", TBytes().Name("Left").Tag(1).Int8(1).Int8(2).End()},
      {"integer for string", TBytes().Name("PICPath").Int8(3)},
      {"integer for boolean", TBytes().Name("IsTransparent").Int8(1)},
      {"unknown colour name", TBytes().Name("FrameBorderColor").Ident("clNoSuchColour")},
      {"string for colour", TBytes().Name("FrameBorderColor").Short("clRed")},
      {"unknown enumeration name", TBytes().Name("Alignment").Ident("taJustify")},
      {"integer for enumeration", TBytes().Name("Alignment").Int8(2)},
      {"collection for integer", TBytes().Name("Top").Tag(14).Tag(1).End().End()},
      {"value for nested path", TBytes().Name("Left.Inner").Int8(1)},
      {"unknown name without data", TBytes().Name("Unknown.SerializeData")},
  };
  for (const TMismatchCase& c : cases) {
    // toStdString copies the bytes by size, so zero bytes inside a case, such as an End tag, are
    // kept.
    const QByteArray data = TBytes().Name("Width").Int8(55).Text(c.Value.toStdString()).End();
    TTestPictureMedia pic;
    TObjectReader reader(data);
    reader.ReadProperties(pic);
    EXPECT_EQ(pic.Left, 10) << c.Label;
    EXPECT_EQ(pic.Top, 10) << c.Label;
    EXPECT_EQ(pic.FrameBorderColor, 0xFF0000) << c.Label;
    EXPECT_EQ(pic.Alignment, TTestAlignment::taLeftJustify) << c.Label;
    EXPECT_EQ(pic.Width, 55) << c.Label;
    EXPECT_EQ(reader.Warnings().size(), 1u) << c.Label;
    EXPECT_TRUE(reader.Stream().AtEnd()) << c.Label;
  }
}

// Identifier values and property names match regardless of letter case: TRUE reads as true and
// CLWHITE as white.
TEST(ObjectReader, LenientFormsOfBooleansAndColours) {
  const QByteArray data = TBytes()
                              .Name("IsTransparent")
                              .Ident("TRUE")
                              .Name("FrameBorderColor")
                              .Ident("CLWHITE")
                              .Name("left")  // names ignore letter case
                              .Int8(-5)
                              .End();
  TTestPictureMedia pic;
  TObjectReader reader(data);
  reader.ReadProperties(pic);
  EXPECT_TRUE(pic.IsTransparent);
  EXPECT_EQ(pic.FrameBorderColor, 0xFFFFFF);
  EXPECT_EQ(pic.Left, -5);
  EXPECT_TRUE(reader.Warnings().empty());
}

TEST(ObjectReader, WarningsAreCapped) {
  TBytes bytes;
  // Ten more unknown properties than the cap, each producing a warning.
  for (std::size_t i = 0; i < TObjectReader::csMaxWarnings + 10; ++i) bytes.Name("Nope").Int8(0);
  bytes.End();
  TTestPictureMedia pic;
  TObjectReader reader(bytes);
  reader.ReadProperties(pic);
  // Warnings stop at the cap, and the rest are only counted.
  EXPECT_EQ(reader.Warnings().size(), TObjectReader::csMaxWarnings);
  EXPECT_EQ(reader.SuppressedWarnings(), 10u);
}

}  // namespace
