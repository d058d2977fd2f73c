// Every media kind through one table: what the registry creates (bag rows,
// captions, default values, property view), the property names the writer
// emits in order, what "MediaObjectData" holds, and byte-identical round
// trips through the real writer and reader.

#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "MediaModelSupport.h"
#include "entity/media/uRegisterMediaObjectClasses.h"

namespace {

// Rows are "caption=value"; "*" as the value skips it (references to live
// list or font objects, paths that depend on the install).
struct TKindCase {
  // The registered class name; dropping its first 13 characters names the test instance.
  const char* ClassName;
  const char* PropertyView;
  // names() always puts "MediaTag" first and "MediaObjectData" last.
  std::vector<std::string> Names;  // written with every property set
  const char* MediaObjectData;     // class of the component stored there, or ""
  QStringList Rows;                // the bag after creation
};

const std::vector<std::string> kGeometry = {"Left", "Top", "Width", "Height"};
const std::vector<std::string> kBorder = {"FrameBorderWidth", "FrameBorderStyle",
                                          "FrameBorderColor", "FrameBorderTexturePic"};

// Joins the parts between the two fixed names; names({}) gives just "MediaTag" and
// "MediaObjectData", which is the Label row.
std::vector<std::string> names(std::initializer_list<std::vector<std::string>> Parts) {
  std::vector<std::string> all = {"MediaTag"};
  for (const auto& part : Parts) all.insert(all.end(), part.begin(), part.end());
  all.push_back("MediaObjectData");
  return all;
}

QStringList rows(std::initializer_list<QStringList> Parts) {
  QStringList all;
  for (const auto& part : Parts) all += part;
  return all;
}

// Left and top are always 10; geometryRows(300, 28) gives "宽度=300" and "高度=28".
QStringList geometryRows(int Width, int Height) {
  return {"左坐标=10", "顶坐标=10", QString("宽度=%1").arg(Width), QString("高度=%1").arg(Height)};
}
// Used by every kind except the white board and the background music.
const QStringList kBorderRows = {"边框宽度=1", "边框样式=0", "边框颜色=16711680", "纹理图像="};

// The text-like kinds share these rows and a height of 28, and differ only in width.
QStringList textRows(int Width) {
  return rows({{"文本=", "字体=*", "背景颜色=0", "是否透明=0", "透明度=0"},
               geometryRows(Width, 28),
               kBorderRows});
}
// Written names of the text-like kinds; the font row in the bag has no name here.
const std::vector<std::string> kTextNames = {"Text", "BackGroundColor", "IsTransparent",
                                             "BlendVal"};

// Row order is bag order and name order is write order, so entries may not be sorted. ScrollText
// writes geometry before IsTransparent, and BackgroundMusic writes the list's CurrentIndex before
// the list itself.
const std::vector<TKindCase> kKinds = {
    {"TMediaObject_Text", "TPropertyView_Text", names({kTextNames, kGeometry, kBorder}),
     "TMemo_AutoSize", textRows(300)},
    {"TMediaObject_RollText", "TPropertyView_RollText",
     names({kTextNames,
            kGeometry,
            kBorder,
            {"TextList.Strings", "AutoModel", "AutoModel_PauseTime"}}),
     "TMemo_AutoSize",
     rows({textRows(200), {"文字列表=*", "是否自动播放=false", "播放的停顿时间(秒)=3"}})},
    {"TMediaObject_DateTime", "TPropertyView_DateTime",
     names({kTextNames, kGeometry, kBorder, {"DateTimeFormat"}}), "TMemo_AutoSize",
     rows({textRows(180), {"日期时间=00:00"}})},
    {"TMediaObject_ScrollText", "TPropertyView_ScrollText",
     names({{"Caption", "BackGroundColor", "Direct"},
            kGeometry,
            {"IsTransparent", "BlendVal"},
            kBorder}),
     "TTSScrollText",
     rows({{"文字标题=", "是否透明=0", "透明度=0", "字体=*", "背景颜色=0", "滚动方向=0"},
           geometryRows(300, 28),
           kBorderRows})},
    {"TMediaObject_Label", "TPropertyView_Label", names({}), "",
     rows({{"文字标题=", "文字是否透明=0"}, geometryRows(100, 20), kBorderRows})},
    {"TMediaObject_PIC", "TPropertyView_PIC",
     names({{"PICPath", "IsTransparent", "BlendVal", "SizeModel"}, kGeometry, kBorder}), "",
     rows({{"图片路径=", "是否透明=0", "透明度=0", "显示样式=0"},
           geometryRows(300, 300),
           kBorderRows})},
    {"TMediaObject_PICEx", "TPropertyView_PICEx",
     names({{"ImageExList", "AutoModel", "AutoModel_PauseTime", "DisableEffect"},
            kGeometry,
            kBorder}),
     "",
     rows({{"图片列表=*", "是否自动播放=true", "播放的停顿时间(秒)=3", "是否开启显示特效=false"},
           geometryRows(300, 300),
           kBorderRows})},
    {"TMediaObject_Video", "TPropertyView_Video",
     names({{"VideoFilesList", "IsAutoPlay", "IsRepeat"}, kGeometry, kBorder}), "",
     rows({{"视频列表=*", "是否自动播放=true", "是否循环播放=true"},
           geometryRows(300, 300),
           kBorderRows})},
    {"TMediaObject_Camera", "TPropertyView_Camera",
     names({{"CameraDeviceIndex", "SourceImage_BackColor", "SourceImage_BackColorDriftVal",
             "BackgroundImagePath", "IsBackgroundTransparence", "EnableVirtualBackground"},
            kGeometry,
            kBorder}),
     "",
     rows({{"摄像头设备序号=-1", "背景色=16711680", "背景色偏差值=80", "背景图像文件路径=*",
            "是否背景透明=false", "是否允许虚拟背景=false"},
           geometryRows(160, 120),
           kBorderRows})},
    {"TMediaObject_SoundSpectrum", "TPropertyView_SoundSpectrum",
     names({{"PointColor", "PointHeight", "PointWidth", "PointSpace"}, kGeometry, kBorder}), "",
     rows({{"点颜色=65280", "点宽=7", "点高=6", "点间距=3"}, geometryRows(38, 45), kBorderRows})},
    {"TMediaObject_WhiteBoard",
     "TPropertyView_WhiteBoard",
     names({{"BackGroundPICPath", "BackGroundColor", "Width", "Height"}}),
     "",
     {"背景图片=", "背景颜色=16777215", "宽度=400", "高度=300"}},
    {"TMediaObject_BackgroundMusic",
     "TPropertyView_BackgroundMusic",
     names({{"BackgroundMusicList.CurrentIndex", "BackgroundMusicList", "IsAutoPlay", "IsRepeat"}}),
     "",
     {"背景音乐列表=*", "是否自动播放=true", "是否循环播放=true"}},
};

class MediaKinds : public ::testing::TestWithParam<TKindCase> {
 protected:
  // Each test gets a fresh registry, so registering again cannot clash.
  void SetUp() override { RegisterMediaObjectClasses(Registry); }

  // Returns null after recording a failure; callers stop with ASSERT_NE.
  std::unique_ptr<TMediaObject> Create() {
    std::unique_ptr<TMediaObject> media = Registry.CreateInstance(GetParam().ClassName);
    EXPECT_NE(media, nullptr) << GetParam().ClassName << " is not registered";
    return media;
  }

  TMediaObjectRegistry Registry;
};

// Compares the bag's captions and values with the Rows column, in order.
TEST_P(MediaKinds, RegistryCreatesTheKindWithItsBagRowsAndDefaults) {
  auto media = Create();
  ASSERT_NE(media, nullptr);
  EXPECT_STREQ(media->ClassName(), GetParam().ClassName);
  EXPECT_EQ(media->MediaData->PropertyViewClassName, GetParam().PropertyView);
  const QStringList& expected = GetParam().Rows;
  // MediaDataItemCount and the bag's own count must both equal the number of expected rows.
  ASSERT_EQ(media->MediaDataItemCount, expected.size());
  ASSERT_EQ(media->MediaData->Count(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    // The split is at the first '=': "播放的停顿时间(秒)=3" gives that caption and "3", and a value that
    // contains '=' stays whole.
    const QString caption = expected[i].section('=', 0, 0);
    const QString value = expected[i].section('=', 1);
    const TMediaDataItem& item = media->MediaData->GetItem(i);
    EXPECT_EQ(item.PropertyName, caption) << "row " << i;
    // "*" only requires some non-null value.
    if (value == "*")
      EXPECT_TRUE(item.PropertyVal.isValid() && !item.PropertyVal.isNull()) << "row " << i;
    else
      EXPECT_EQ(item.PropertyVal.toString(), value) << "row " << i << " " << caption.toStdString();
  }
}

TEST_P(MediaKinds, WritesItsPropertiesInDeclarationOrder) {
  auto media = Create();
  ASSERT_NE(media, nullptr);
  // Every property is set first, to match the Names column, which lists the names written with
  // every property set.
  FillNonDefault(*media);
  const QByteArray bytes = WriteMedia(*media);
  EXPECT_EQ(WrittenNames(bytes), GetParam().Names);
  EXPECT_EQ(MediaObjectDataClass(bytes), GetParam().MediaObjectData);
}

// Defaults written, read back and written again must give identical bytes.
TEST_P(MediaKinds, DefaultsRoundTripByteIdentical) {
  auto media = Create();
  ASSERT_NE(media, nullptr);
  const QByteArray first = WriteMedia(*media);
  auto read = ReadMedia(Registry, first);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(WriteMedia(*read), first);
}

TEST_P(MediaKinds, EveryPropertySetRoundTripsByteIdentical) {
  auto media = Create();
  ASSERT_NE(media, nullptr);
  FillNonDefault(*media);
  const QByteArray first = WriteMedia(*media);
  auto read = ReadMedia(Registry, first);
  ASSERT_NE(read, nullptr);
  const QByteArray second = WriteMedia(*read);
  // Comparing hex strings makes a failure show where the bytes differ.
  EXPECT_EQ(second.toHex().toStdString(), first.toHex().toStdString());
}

// The property panel reads the bag back after every edit: a bag written
// from the fields and read back must change none of them.
TEST_P(MediaKinds, BagReadBackChangesNoField) {
  auto media = Create();
  ASSERT_NE(media, nullptr);
  FillNonDefault(*media);
  // WriteMediaData fills the bag from the fields and ReadMediaData copies it back; the serialised
  // fields must not change in between.
  media->WriteMediaData();
  const QByteArray before = WriteMedia(*media);
  media->ReadMediaData();
  EXPECT_EQ(WriteMedia(*media).toHex().toStdString(), before.toHex().toStdString());
}

// An edit in the panel reaches the field that the row captions.
TEST_P(MediaKinds, BagEditOfWidthReachesTheField) {
  auto media = Create();
  ASSERT_NE(media, nullptr);
  // The caption is looked up with blanks around it, and the row must still be found; kinds without
  // a width row are skipped.
  TMediaDataItem* width = media->MediaData->FindItem(QStringLiteral(" 宽度 "));
  if (!width) GTEST_SKIP() << "no width row";
  width->PropertyVal = QStringLiteral("123");
  // ReadMediaData moves "123" into the field, then WriteMediaData rebuilds the bag from it, so the
  // row keeps "123" only if the field took it.
  media->ReadMediaData();
  media->WriteMediaData();
  EXPECT_EQ(media->MediaData->FindItem(QStringLiteral("宽度"))->PropertyVal.toString(), "123");
  // The Width field is checked for every kind except the label.
  if (std::string(GetParam().ClassName) != "TMediaObject_Label")
    EXPECT_EQ(PropertyValue(*media, "Width"), "123");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, MediaKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<TKindCase>& Info) {
                           // Removes "TMediaObject_", which is 13 characters, so
                           // "TMediaObject_PIC" becomes "PIC".
                           return std::string(Info.param.ClassName).substr(13);
                         });

}  // namespace
