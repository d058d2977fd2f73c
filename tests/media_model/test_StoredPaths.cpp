// Paths stored by a media, its list items included, are mapped onto the
// project's new place when read; texts that are no paths are left alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaModelSupport.h"
#include "common/components/persist/uPersistentCollection.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/media/uRegisterMediaObjectClasses.h"

namespace {

// One media kind. List and ItemPath default to "", so rows without a collection can leave them out
// of the braces.
struct TPathCase {
  const char* ClassName;
  std::vector<std::string> Paths;     // converted on reading
  std::vector<std::string> NotPaths;  // strings kept as stored
  const char* List = "";              // a collection of items with a path
  const char* ItemPath = "";
};

// The text kinds keep Text, and DateTime also keeps its format; BackgroundMusic stores paths only
// in its list items.
const std::vector<TPathCase> kPathCases = {
    {"TMediaObject_Text", {"FrameBorderTexturePic"}, {"Text"}},
    {"TMediaObject_RollText", {"FrameBorderTexturePic"}, {"Text"}},
    {"TMediaObject_DateTime", {"FrameBorderTexturePic"}, {"Text", "DateTimeFormat"}},
    {"TMediaObject_ScrollText", {"FrameBorderTexturePic"}, {}},
    {"TMediaObject_PIC", {"PICPath", "FrameBorderTexturePic"}, {}},
    {"TMediaObject_PICEx", {"FrameBorderTexturePic"}, {}, "ImageExList", "ImagePath"},
    {"TMediaObject_Video", {"FrameBorderTexturePic"}, {}, "VideoFilesList", "VideoPath"},
    {"TMediaObject_Camera", {"BackgroundImagePath", "FrameBorderTexturePic"}, {}},
    {"TMediaObject_SoundSpectrum", {"FrameBorderTexturePic"}, {}},
    {"TMediaObject_WhiteBoard", {"BackGroundPICPath"}, {}},
    {"TMediaObject_BackgroundMusic", {}, {}, "BackgroundMusicList", "SoundPath"},
};

class StoredPaths : public ::testing::TestWithParam<TPathCase> {
 protected:
  void SetUp() override { RegisterMediaObjectClasses(Registry); }
  TMediaObjectRegistry Registry;
  // Maps "/old/" to "/new/" inside each stored path.
  TMovedProject Moved;
};

// The collection published under Name, or null when the kind has no such property.
TPersistentCollection* collectionOf(TMediaObject& Media, const std::string& Name) {
  const TPropertyList list = Media.PublishedProperties();
  const TPropertyDescriptor* p = list.FindProperty(Name);
  return p ? static_cast<TPersistentCollection*>(p->GetObject(Media)) : nullptr;
}

// Trace: FrameBorderTexturePic is filled as "/old/FrameBorderTexturePic", and reading through
// Moved must give "/new/FrameBorderTexturePic".
TEST_P(StoredPaths, AreConvertedOnReading) {
  const TPathCase& c = GetParam();
  auto media = Registry.CreateInstance(c.ClassName);
  ASSERT_NE(media, nullptr);
  FillNonDefault(*media);  // every string is "/old/<its name>"
  auto read = ReadMedia(Registry, WriteMedia(*media), &Moved);
  ASSERT_NE(read, nullptr);

  for (const std::string& name : c.Paths)
    EXPECT_EQ(PropertyValue(*read, name), QString::fromStdString("/new/" + name)) << name;
  for (const std::string& name : c.NotPaths)
    EXPECT_EQ(PropertyValue(*read, name), QString::fromStdString("/old/" + name)) << name;
  // *c.List is false for "", so only rows that name a collection check items.
  if (*c.List) {
    TPersistentCollection* items = collectionOf(*read, c.List);
    ASSERT_NE(items, nullptr);
    // FillNonDefault added exactly two items to the collection.
    ASSERT_EQ(items->Count(), 2);
    // Item i was filled as "/old/<List>[i].<ItemPath>", so it must now start with "/new/" instead.
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(PropertyValue(items->Item(i), c.ItemPath),
                QString::fromStdString("/new/" + std::string(c.List) + "[" + std::to_string(i) +
                                       "]." + c.ItemPath));
  }
}

// Without a converter (a project opened where it was saved) paths stay.
TEST_P(StoredPaths, StayWithoutAConverter) {
  const TPathCase& c = GetParam();
  auto media = Registry.CreateInstance(c.ClassName);
  ASSERT_NE(media, nullptr);
  FillNonDefault(*media);
  // ReadMedia's converter defaults to null.
  auto read = ReadMedia(Registry, WriteMedia(*media));
  ASSERT_NE(read, nullptr);
  for (const std::string& name : c.Paths)
    EXPECT_EQ(PropertyValue(*read, name), QString::fromStdString("/old/" + name)) << name;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, StoredPaths, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<TPathCase>& Info) {
                           // Names each instance by the class name without its first 13
                           // characters, as in MediaKinds.
                           return std::string(Info.param.ClassName).substr(13);
                         });

}  // namespace
