// The object writer against bytes built by hand from the file format.

#include <gtest/gtest.h>

#include "TestBytes.h"
#include "TestModel.h"

namespace {

// A blank programme as the project writer produces it: the header, one page
// "页1" with one view "视图1" holding only the whiteboard, main music -1.
void MakeBlankProject(TTestProject& P) {
  // Date and Author are never set here, yet the expected bytes carry values for them, so those
  // values come from the model's defaults.
  P.ProjectInformation.ProjectFileName = "/home/user/项目/项目1.cyp";
  P.ProjectInformation.Ver = "1.3";
  P.ProjectInformation.VideoWidth = 640;
  P.ProjectInformation.VideoHeight = 480;
  P.ProjectInformation.DesignPanelWidth = 800;
  P.ProjectInformation.DesignPanelHeight = 600;
  // Each Add returns the new item by reference, so the page, view and board are filled in place
  // inside their collections.
  TTestPage& page = P.ScenePageManager.ScenePageList.Add();
  page.PageName = "页1";
  TTestView& view = page.PageView.PageViewList.Add();
  view.PageViewName = "视图1";
  TTestViewMedia& board = view.PageViewMediaList.Add();
  board.Width = 400;
  board.Height = 300;
  board.ZIndex = -1;
  // No MediaIndex name appears in the expected bytes; the item's SerializeData carries a -1,
  // written as an Int8 just like ZIndex.
  board.MediaIndex = -1;
}

TEST(ObjectWriter, BlankProjectMatchesTheFileFormatByteForByte) {
  TTestProject project;
  MakeBlankProject(project);
  TObjectWriter writer;
  // WriteRootComponent adds the TPF0 signature, which the WriteComponent calls in the later tests
  // leave out.
  writer.WriteRootComponent(project);

  // Shared prefix of the page's background-music properties: the nested object path is flattened
  // into dotted names.
  const std::string music = "PageMedia.PageMedia_Sound.MediaObject_BackgroundMusic.";
  // Layout: signature, class name and empty component name, then name-value pairs. A collection is
  // Tag 14; each item opens with Tag 1 and closes with End, and the collection closes with End. A
  // Name followed straight by another Name or by End is a custom value that wrote nothing, as with
  // DesignedObjectList.SerializeData. The view's SerializeData holds an embedded whiteboard
  // component with its own header, properties and two Ends. The last two Ends close the root's
  // property and child lists.
  const QByteArray expected = TBytes()
                                  .Text("TPF0")
                                  .Name("TSaveProject")
                                  .Name("")
                                  .Name("ProjectInformation.ProjectFileName")
                                  .Utf8("/home/user/项目/项目1.cyp")
                                  .Name("ProjectInformation.Ver")
                                  .Short("1.3")
                                  .Name("ProjectInformation.Date")
                                  .Short("2007-08-08")
                                  .Name("ProjectInformation.Author")
                                  .Short("Cadmyra")
                                  .Name("ProjectInformation.VideoWidth")
                                  .Int16(640)
                                  .Name("ProjectInformation.VideoHeight")
                                  .Int16(480)
                                  .Name("ProjectInformation.DesignPanelWidth")
                                  .Int16(800)
                                  .Name("ProjectInformation.DesignPanelHeight")
                                  .Int16(600)
                                  .Name("ProjectInformation.SerializeData")
                                  .Short("1.2.5")
                                  .Name("ScenePageManager.ScenePageList")
                                  .Tag(14)
                                  /**/
                                  .Tag(1)
                                  /**/
                                  .Name("PageName")
                                  /**/
                                  .Wide("页1")
                                  /**/
                                  .Name("DesignedObjectList.SerializeData")
                                  /**/
                                  .Name("DesignedObjectList")
                                  /**/
                                  .Tag(14)
                                  /**/
                                  .End()
                                  /**/
                                  .Name(music + "MediaTag")
                                  /**/
                                  .Int8(0)
                                  /**/
                                  .Name(music + "IsLoop")
                                  /**/
                                  .Tag(9)
                                  /**/
                                  .Name(music + "MediaObjectData")
                                  /**/
                                  .Short("")
                                  /**/
                                  .Name("PageView.PageViewList")
                                  /**/
                                  .Tag(14)
                                  /**/ /**/
                                  .Tag(1)
                                  /**/ /**/
                                  .Name("PageViewName")
                                  /**/ /**/
                                  .Wide("视图1")
                                  /**/ /**/
                                  .Name("PageViewMediaList")
                                  /**/ /**/
                                  .Tag(14)
                                  /**/ /**/ /**/
                                  .Tag(1)
                                  /**/ /**/ /**/
                                  .Name("Visible")
                                  /**/ /**/ /**/
                                  .Tag(9)
                                  /**/ /**/ /**/
                                  .Name("Top")
                                  /**/ /**/ /**/
                                  .Int8(0)
                                  /**/ /**/ /**/
                                  .Name("Left")
                                  /**/ /**/ /**/
                                  .Int8(0)
                                  /**/ /**/ /**/
                                  .Name("Height")
                                  /**/ /**/ /**/
                                  .Int16(300)
                                  /**/ /**/ /**/
                                  .Name("Width")
                                  /**/ /**/ /**/
                                  .Int16(400)
                                  /**/ /**/ /**/
                                  .Name("ZIndex")
                                  /**/ /**/ /**/
                                  .Int8(-1)
                                  /**/ /**/ /**/
                                  .Name("SerializeData")
                                  /**/ /**/ /**/
                                  .Int8(-1)
                                  /**/ /**/ /**/
                                  .End()
                                  /**/ /**/
                                  .End()
                                  /**/ /**/
                                  .Name("SerializeData")
                                  /**/ /**/
                                  .End()
                                  /**/
                                  .End()
                                  /**/
                                  .Name("PageView.ScenePageManagerData")
                                  /**/
                                  .Name("SerializeData")
                                  /**/
                                  .Name("TMediaObject_WhiteBoard")
                                  /**/
                                  .Name("")
                                  /**/ /**/
                                  .Name("MediaTag")
                                  /**/ /**/
                                  .Int8(0)
                                  /**/ /**/
                                  .Name("Width")
                                  /**/ /**/
                                  .Int16(400)
                                  /**/ /**/
                                  .Name("Height")
                                  /**/ /**/
                                  .Int16(300)
                                  /**/ /**/
                                  .Name("BackColor")
                                  /**/ /**/
                                  .Ident("clWhite")
                                  /**/ /**/
                                  .Name("MediaObjectData")
                                  /**/
                                  .End()
                                  /**/
                                  .End()
                                  /**/.End()
                                  .End()
                                  .Name("ScenePageManager.ScenePageManagerData")
                                  .Int8(-1)
                                  .End()
                                  .End();
  // Comparing hex renderings makes a wrong byte show up in a readable diff instead of raw binary.
  EXPECT_EQ(Hex(writer.Data()), Hex(expected));
}

TEST(ObjectWriter, MediaComponentWritesKindsInDeclarationOrder) {
  TTestPictureMedia pic;
  pic.MediaTag = 1;
  // -129 is one below the Int8 range, so the two-byte tag 3 is needed: 0x7F, 0xFF, little-endian.
  pic.Left = -129;
  // 32768 is one past the Int16 maximum and so takes the four-byte form.
  pic.Top = 32768;
  pic.FrameBorderColor = 0x123456;  // no name: written as an integer
  pic.Alignment = TTestAlignment::taCenter;
  // False is still written, as Tag 8 with no payload, unlike an empty string.
  pic.IsTransparent = false;
  pic.PICPath.clear();  // empty strings are not written at all
  TObjectWriter writer;
  writer.WriteComponent(pic);
  // Width and Height are never set but appear as 300, so defaults are written. Nothing for PICPath
  // appears between IsTransparent and MediaObjectData, and MediaObjectData has no data before the
  // two Ends.
  const QByteArray expected = TBytes()
                                  .Name("TMediaObject_PIC")
                                  .Name("")
                                  .Name("MediaTag")
                                  .Int8(1)
                                  .Name("Left")
                                  .Raw({3, 0x7F, 0xFF})
                                  .Name("Top")
                                  .Int32(32768)
                                  .Name("Width")
                                  .Int16(300)
                                  .Name("Height")
                                  .Int16(300)
                                  .Name("FrameBorderColor")
                                  .Int32(0x123456)
                                  .Name("Alignment")
                                  .Ident("taCenter")
                                  .Name("IsTransparent")
                                  .Tag(8)
                                  .Name("MediaObjectData")
                                  .End()
                                  .End();
  EXPECT_EQ(Hex(writer.Data()), Hex(expected));
}

TEST(ObjectWriter, EmbeddedMemoComponentWithFontSetAndLines) {
  TTestTextMedia text;
  text.Text = "Hello";
  // A colour value with a known name is written as an identifier, so this one appears as clRed in
  // the expected bytes.
  text.Memo.Color = 0x0000FF;  // clRed
  // Charset 134 comes out as the identifier GB2312_CHARSET, not as a number.
  text.Memo.Font.Charset = 134;
  text.Memo.Font.Name = "宋体";
  // Bits 0 and 2 are set, so exactly two names appear in the written set, followed by the empty
  // name that ends it.
  text.Memo.Font.Style = 0b0101;  // fsBold, fsUnderline
  // The second line is not ASCII. As a list item it is written in the UTF-8 form, while the
  // all-CJK Font.Name property gets the wide form.
  text.Memo.Lines.Strings = {"Hello", "第二行"};
  TObjectWriter writer;
  writer.WriteComponent(text);
  // The memo is an embedded component inside MediaObjectData: class name, empty name, properties
  // and its own Ends, with Font.Color and Font.Height written from defaults and Lines.Strings as a
  // Tag 1 list closed by End.
  const QByteArray expected = TBytes()
                                  .Name("TMediaObject_Text")
                                  .Name("")
                                  .Name("MediaTag")
                                  .Int8(0)
                                  .Name("Text")
                                  .Short("Hello")
                                  .Name("MediaObjectData")
                                  /**/
                                  .Name("TMemo")
                                  /**/
                                  .Name("")
                                  /**/
                                  .Name("Color")
                                  /**/
                                  .Ident("clRed")
                                  /**/
                                  .Name("Font.Charset")
                                  /**/
                                  .Ident("GB2312_CHARSET")
                                  /**/
                                  .Name("Font.Color")
                                  /**/
                                  .Ident("clWindowText")
                                  /**/
                                  .Name("Font.Height")
                                  /**/
                                  .Int8(-12)
                                  /**/
                                  .Name("Font.Name")
                                  /**/
                                  .Wide("宋体")
                                  /**/
                                  .Name("Font.Style")
                                  /**/
                                  .Tag(11)
                                  /**/
                                  .Name("fsBold")
                                  /**/
                                  .Name("fsUnderline")
                                  /**/
                                  .Name("")
                                  /**/
                                  .Name("Lines.Strings")
                                  /**/
                                  .Tag(1)
                                  /**/
                                  .Short("Hello")
                                  /**/
                                  .Utf8("第二行")
                                  /**/
                                  .End()
                                  /**/
                                  .End()
                                  /**/.End()
                                  .End()
                                  .End();
  EXPECT_EQ(Hex(writer.Data()), Hex(expected));
}

// The checks look for substrings only, since the point is what is absent, not the exact layout.
TEST(ObjectWriter, NilObjectsAndUnstoredCustomValuesAreOmitted) {
  TTestPage page;
  // With no sound object, no name that starts with PageMedia. may appear, not even one followed by
  // a nil tag.
  page.HasSound = false;  // PageMedia.PageMedia_Sound is nil
  page.Note.clear();
  page.PageName.clear();
  TObjectWriter writer;
  writer.WriteProperties(page);
  const QByteArray data = writer.Data();
  // The whole stream is printed as hex on failure, so the stray name can be found.
  EXPECT_FALSE(data.contains("PageMedia.")) << Hex(data);
  EXPECT_FALSE(data.contains("PageName"));
  EXPECT_FALSE(data.contains("Note"));

  TPersistentStrings noLines;
  TObjectWriter linesWriter;
  // An empty string list writes nothing at all, not even its property name with an empty list.
  linesWriter.WriteProperties(noLines);
  EXPECT_TRUE(linesWriter.Data().isEmpty());
}

TEST(ObjectWriter, VersionOneCustomValuesCarryNoData) {
  TTestProject project;
  // With Ver 1.0, ProjectInformation.SerializeData and ScenePageManagerData are bare names. The
  // blank 1.3 project above gives them a short string and an Int8 -1.
  project.ProjectInformation.Ver = "1.0";
  TObjectWriter writer;
  writer.WriteProperties(project);
  // Only the tail is compared. The empty ScenePageList still appears, as Tag 14 followed at once
  // by End.
  const QByteArray expectedTail = TBytes()
                                      .Name("ProjectInformation.SerializeData")
                                      .Name("ScenePageManager.ScenePageList")
                                      .Tag(14)
                                      .End()
                                      .Name("ScenePageManager.ScenePageManagerData");
  EXPECT_TRUE(writer.Data().endsWith(expectedTail)) << Hex(writer.Data());
}

TEST(ObjectWriter, ObjectGraphThatContainsItselfIsRefused) {
  struct TLoop : TPersistentObject {
    const char* ClassName() const override { return "TLoop"; }
    void DeclareProperties(TPropertyList& L) const override {
      // The getter returns the object itself, so following Self would recurse without end unless
      // the writer notices the repeat.
      L.Object<TLoop>("Self", [](TLoop& O) { return &O; });
    }
  } loop;
  TObjectWriter writer;
  // Expected as std::logic_error, not as EComponentStreamError.
  EXPECT_THROW(writer.WriteComponent(loop), std::logic_error);
}

}  // namespace
