/*
 * Covers the media object model: the registry builds media and fills their property bag, the bag
 * looks up rows and converts booleans, and designed-object lists are streamed with TObjectWriter
 * and read back with TObjectReader. Reading goes through a factory whose registry decides which
 * classes can be built. Unknown classes are either skipped and later removed with
 * ClearDeSerializeErroObject, or they stop the read when they carry extra data. Stored paths are
 * rewritten by the factory's path converter as they are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestMediaKinds.h"
#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uMediaObjectFactory.h"

namespace {

// Rewrites a leading "/old/": "/old/a.png" becomes "/new/" + mid(5) = "/new/a.png". Any other path
// is returned as it is.
class TPrefixConverter : public IFilePathConverter {
 public:
  QString ConvertFilePath(const QString& FileName) const override {
    return FileName.startsWith("/old/") ? "/new/" + FileName.mid(5) : FileName;
  }
};

// Holds a designed-object list the way a page does.
class TListHolder : public TPersistentObject {
 public:
  explicit TListHolder(const TMediaObjectFactory* Factory) : List(Factory) {}
  const char* ClassName() const override { return "THolder"; }
  TDesignedObjectList List;

 protected:
  // The list is streamed as the collection "DesignedObjectList", which is how the reader finds
  // each designed object and builds its media.
  void DeclareProperties(TPropertyList& L) const override {
    L.Collection("DesignedObjectList", &TListHolder::List);
  }
};

class MediaObjectTest : public ::testing::Test {
 protected:
  MediaObjectTest() { RegisterTestMediaKinds(Registry); }
  TMediaObjectRegistry Registry;
  // Declared after Registry, so it is built from a registry that already exists and has the test
  // kinds registered.
  TMediaObjectFactory Factory{&Registry};
};

// The bag gets three rows from MediaDataItemCount, points back to its media, and row 1 holds the
// default Left of 10 as text. A name that was never registered gives null.
TEST_F(MediaObjectTest, RegistryRunsBothConstructionStepsAndFillsTheBag) {
  std::unique_ptr<TMediaObject> media = Registry.CreateInstance("TTestMedia_Pic");
  ASSERT_NE(media, nullptr);
  ASSERT_EQ(media->MediaData->Count(), 3);
  EXPECT_EQ(media->MediaData->_IMediaObject, media.get());
  EXPECT_EQ(media->MediaData->PropertyViewClassName, "TPropertyView_TestPic");
  EXPECT_EQ(media->MediaData->GetItem(1).PropertyName, "左坐标");
  EXPECT_EQ(media->MediaData->ItemString(1), "10");
  EXPECT_EQ(Registry.CreateInstance("TVideoFrameMedia_PIC"), nullptr);
}

// Lookup trims both the stored caption and the one asked for and ignores case. Indexing past the
// last row throws std::out_of_range.
TEST_F(MediaObjectTest, BagFindsCaptionsTrimmedAndIgnoringCase) {
  TMediaData bag;
  bag.Add().PropertyName = "  Width ";
  bag.Add().PropertyName = "左坐标";
  EXPECT_EQ(bag.FindItem("width"), &bag.GetItem(0));
  EXPECT_EQ(bag.FindItem(" 左坐标"), &bag.GetItem(1));
  EXPECT_EQ(bag.FindItem("高度"), nullptr);
  EXPECT_THROW(bag.GetItem(2), std::out_of_range);
}

// Each default passed is the opposite of the expected result, so falling back to the default would
// fail the check. "yes" and the empty string come out equal to the default given.
TEST_F(MediaObjectTest, BagBooleansAreMinusOneAndZeroAndReadWords) {
  EXPECT_EQ(TMediaData::BoolToStr(true), "-1");
  EXPECT_EQ(TMediaData::BoolToStr(false), "0");
  const struct {
    const char* text;
    bool expected;
  } cases[] = {{"-1", true}, {"0", false}, {"TRUE", true}, {"false", false}, {" 1 ", true}};
  for (const auto& c : cases) EXPECT_EQ(TMediaData::StrToBoolDef(c.text, !c.expected), c.expected);
  EXPECT_TRUE(TMediaData::StrToBoolDef("yes", true));
  EXPECT_FALSE(TMediaData::StrToBoolDef("", false));
}

// The bag is shared and can outlive its media. Destroying the media nulls the bag's back pointer.
TEST_F(MediaObjectTest, BagKeptByAViewNoLongerReachesAFreedMedia) {
  std::shared_ptr<TMediaData> bag;
  {
    auto media = CreateMediaObject<TTestMedia_Pic>();
    bag = media->MediaData;
    EXPECT_NE(bag->_IMediaObject, nullptr);
  }
  EXPECT_EQ(bag->_IMediaObject, nullptr);
}

// Pic and text are written, then read through a factory that now has a converter. The pic's
// ReadData runs once and turns "/old/a.png" into "/new/a.png". The bag rows are then rebuilt from
// the fields read, so they show the converted path and Left 200. The text's memo comes back
// through its extra data.
TEST_F(MediaObjectTest, DesignedObjectsRoundTripWithTheirMediaAndExtraData) {
  TListHolder source(&Factory);
  auto& pic = static_cast<TTestMedia_Pic&>(*source.List.AddMedia("TTestMedia_Pic").MediaObject);
  pic.Left = 200;
  pic.PICPath = "/old/a.png";
  auto& text = static_cast<TTestMedia_Text&>(*source.List.AddMedia("TTestMedia_Text").MediaObject);
  text.Text = "你好";
  text.Memo.Lines.Strings = {"line 1", "line 2"};
  text.Memo.Color = 0x123456;
  TObjectWriter writer;
  writer.WriteRootComponent(source);

  TPrefixConverter converter;
  // The converter is set only after writing, so the stream holds "/old/a.png" and the path is
  // converted on reading.
  Factory.SetFilePathConverter(&converter);
  TListHolder target(&Factory);
  TObjectReader reader(writer.Data());
  reader.ReadRootComponent(target);
  EXPECT_TRUE(reader.Warnings().empty());
  ASSERT_EQ(target.List.Count(), 2);
  auto* readPic = dynamic_cast<TTestMedia_Pic*>(target.List.Item(0).MediaObject.get());
  auto* readText = dynamic_cast<TTestMedia_Text*>(target.List.Item(1).MediaObject.get());
  ASSERT_NE(readPic, nullptr);
  ASSERT_NE(readText, nullptr);
  EXPECT_EQ(target.List.Item(0).FMediaObjectClassName, "TTestMedia_Pic");
  EXPECT_EQ(readPic->DesignedObject, &target.List.Item(0));
  EXPECT_EQ(readPic->Left, 200);
  EXPECT_EQ(readPic->ReadDataCalls, 1);
  EXPECT_EQ(readPic->PICPath, "/new/a.png");
  // The bag follows the fields read from the file.
  EXPECT_EQ(readPic->MediaData->ItemString(1), "200");
  EXPECT_EQ(readPic->MediaData->ItemString(0), "/new/a.png");
  EXPECT_EQ(readText->Text, "你好");
  EXPECT_EQ(readText->Memo.Lines.Strings, QStringList({"line 1", "line 2"}));
  EXPECT_EQ(readText->Memo.Color, 0x123456);
}

// A registry without the pic class keeps that item with a null media and still reads the text
// after it. ClearDeSerializeErroObject returns the unknown class names, removes those items, and
// leaves the text item at index 0.
TEST_F(MediaObjectTest, UnknownMediaClassIsSkippedReportedAndDropped) {
  TListHolder source(&Factory);
  source.List.AddMedia("TTestMedia_Pic");
  source.List.AddMedia("TTestMedia_Text");
  TObjectWriter writer;
  writer.WriteRootComponent(source);

  TMediaObjectRegistry narrow;  // knows only the text
  narrow.RegisterClass<TTestMedia_Text>("TTestMedia_Text");
  TMediaObjectFactory narrowFactory(&narrow);
  TListHolder target(&narrowFactory);
  TObjectReader reader(writer.Data());
  reader.ReadRootComponent(target);
  ASSERT_EQ(target.List.Count(), 2);
  EXPECT_EQ(target.List.Item(0).MediaObject, nullptr);
  ASSERT_NE(target.List.Item(1).MediaObject, nullptr);
  EXPECT_EQ(target.List.ClearDeSerializeErroObject(), QStringList({"TTestMedia_Pic"}));
  ASSERT_EQ(target.List.Count(), 1);
  EXPECT_STREQ(target.List.Item(0).MediaObject->ClassName(), "TTestMedia_Text");
  EXPECT_EQ(target.List.Item(0).Index(), 0);
}

// Extra data of a class nobody knows cannot be measured: reading stops
// there with a stream error, and what was read before stays.
TEST_F(MediaObjectTest, UnknownClassWithExtraDataStopsTheReadingKeepingWhatCameBefore) {
  // The pic comes first and is known. The text is unknown and carries a memo as extra data, so the
  // read throws after the pic has been built.
  TListHolder source(&Factory);
  source.List.AddMedia("TTestMedia_Pic");
  static_cast<TTestMedia_Text&>(*source.List.AddMedia("TTestMedia_Text").MediaObject)
      .Memo.Lines.Strings = {"x"};
  TObjectWriter writer;
  writer.WriteRootComponent(source);

  TMediaObjectRegistry narrow;
  narrow.RegisterClass<TTestMedia_Pic>("TTestMedia_Pic");
  TMediaObjectFactory narrowFactory(&narrow);
  TListHolder target(&narrowFactory);
  TObjectReader reader(writer.Data());
  EXPECT_THROW(reader.ReadRootComponent(target), EComponentStreamError);
  ASSERT_GE(target.List.Count(), 1);
  EXPECT_NE(target.List.Item(0).MediaObject, nullptr);
}

// The middle item is flagged as failed. It is removed from the list, but its class is known, so no
// name is returned and 3 items become 2.
TEST_F(MediaObjectTest, FailedFaceIsDroppedAfterLoading) {
  TListHolder list(&Factory);
  list.List.AddMedia("TTestMedia_Pic");
  list.List.AddMedia("TTestMedia_Pic").IfFailCreate = true;
  list.List.AddMedia("TTestMedia_Pic");
  EXPECT_TRUE(list.List.ClearDeSerializeErroObject().isEmpty());
  EXPECT_EQ(list.List.Count(), 2);
}

// The shared stop object outlives the list and still answers stopped. Calling SafeStop on it after
// its item is gone is exercised too.
TEST_F(MediaObjectTest, StopObjectOutlivingItsItemAnswersStopped) {
  std::shared_ptr<TMediaSafeStopObject> stop;
  {
    TListHolder list(&Factory);
    stop = list.List.AddMedia("TTestMedia_Pic").MediaSafeStopObject;
    stop->SafeStop();
    EXPECT_TRUE(stop->IsSafeStopped());
    // An item whose class is unknown runs nothing and must not hold up a stop.
    EXPECT_TRUE(list.List.AddMedia("TNoSuchMedia").MediaSafeStopObject->IsSafeStopped());
  }
  EXPECT_TRUE(stop->IsSafeStopped());
  stop->SafeStop();
}

}  // namespace
