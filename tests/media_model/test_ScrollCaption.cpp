// A text scrolling to the right is shown, stored and listed reversed; the
// text as typed must survive saving, loading and panel edits unchanged.

#include <gtest/gtest.h>

#include "MediaModelSupport.h"
#include "entity/media/scrolltext/uMediaObject_ScrollText.h"
#include "entity/media/uRegisterMediaObjectClasses.h"

namespace {

const QString kTyped = QStringLiteral("AB你好\U0001F600");
const QString kShown = QStringLiteral("\U0001F600好你BA");

class ScrollCaption : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMediaObjectClasses(Registry);
    Media = CreateMediaObject<TMediaObject_ScrollText>();
    Media->FCaption = kTyped;
    Media->Direct = sdRight;
    Media->WriteMediaData();
  }

  TMediaObjectRegistry Registry;
  std::unique_ptr<TMediaObject_ScrollText> Media;
};

TEST_F(ScrollCaption, ReversesByWholeCharacters) {
  EXPECT_EQ(TMediaObject_ScrollText::ReverseText(kTyped), kShown);
  EXPECT_EQ(TMediaObject_ScrollText::ReverseText(QString()), QString());
  EXPECT_EQ(Media->GetCaption(), kShown);
  Media->Direct = sdUp;
  EXPECT_EQ(Media->GetCaption(), kTyped);
}

TEST_F(ScrollCaption, StoredInDisplayOrderAndReadBackAsTyped) {
  const QByteArray bytes = WriteMedia(*Media);
  EXPECT_EQ(PropertyValue(*Media, "Caption"), kShown);
  auto media = ReadMedia(Registry, bytes);
  auto* read = dynamic_cast<TMediaObject_ScrollText*>(media.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->FCaption, kTyped);
  EXPECT_EQ(read->ScrollLabel.ScrollText, kShown);
  EXPECT_EQ(read->ScrollLabel.ScrollDirection, sdRight);
  // Saving again stores the same: no flip on every load.
  EXPECT_EQ(WriteMedia(*read), bytes);
}

TEST_F(ScrollCaption, BagEditsKeepTheTypedText) {
  EXPECT_EQ(Media->MediaData->ItemString(0), kShown);
  Media->ReadMediaData();  // an edit of another row
  EXPECT_EQ(Media->FCaption, kTyped);

  // The direction changes in the panel: row 0 still holds the old order.
  Media->MediaData->GetItem(5).PropertyVal = int(sdLeft);
  Media->ReadMediaData();
  EXPECT_EQ(Media->Direct, sdLeft);
  EXPECT_EQ(Media->FCaption, kTyped);
  // The next edit of another row, before anything listed the caption anew:
  // the old order is still no typed text.
  Media->ReadMediaData();
  EXPECT_EQ(Media->FCaption, kTyped);

  // A caption typed into row 0 is new typed text, whatever the direction.
  Media->Direct = sdRight;
  Media->WriteMediaData();
  Media->MediaData->GetItem(0).PropertyVal = QStringLiteral("xyz");
  Media->ReadMediaData();
  EXPECT_EQ(Media->FCaption, "xyz");
  EXPECT_EQ(Media->GetCaption(), "zyx");
}

TEST_F(ScrollCaption, DirectionWithoutANameIsNotTaken) {
  Media->MediaData->GetItem(5).PropertyVal = 9;
  Media->ReadMediaData();
  EXPECT_EQ(Media->Direct, sdRight);
  EXPECT_NO_THROW(WriteMedia(*Media));
}

}  // namespace
