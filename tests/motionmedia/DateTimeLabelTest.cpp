#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "entity/media/datetime/uDateTimeText.h"
#include "entity/media/datetime/uDesignedMedia_DateTime.h"
#include "entity/media/datetime/uMediaObject_DateTime.h"
#include "entity/media/label/uDesignedMedia_Label.h"
#include "entity/media/label/uMediaObject_Label.h"
#include "entity/media/label/uVideoFrameMedia_Label.h"
#include "project/ProjectFixture.h"

namespace {

const QDateTime kMorning(QDate(2010, 3, 7), QTime(9, 5, 41));

TEST(DateTimeText, EveryFormatAtAFixedMoment) {
  const struct {
    const char* Format;
    const char* Text;
  } cases[] = {{"00:00", "9:05"},
               {"00-00 00:00", "3-7 9:05"},
               {"00-00-00 00:00", "2010-3-7 9:05"},
               {"x年x月x日", "2010年3月7日"},
               {"hh:mm", ""},
               {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(TDateTimeText::Text(QString::fromUtf8(c.Format), kMorning), QString::fromUtf8(c.Text))
        << c.Format;
  EXPECT_EQ(TDateTimeText::Text("00:00", QDateTime(QDate(2026, 12, 31), QTime(23, 59))),
            QStringLiteral("23:59"));
}

TEST(DateTimeMedia, ShowsTheInjectedClocksTimeAndFollowsIt) {
  TProjectFixture p(TKinds::Real);
  QDateTime now = kMorning;
  auto make = [&](bool IsDeSerialize) {
    TDesignedObject& item = p.Current().FDesignedObjectList->AddMedia("TMediaObject_DateTime");
    auto* media = static_cast<TMediaObject_DateTime*>(item.MediaObject.get());
    media->DateTimeFormat = QStringLiteral("00-00-00 00:00");
    media->Text = QStringLiteral("stored");
    media->DesignedMedia =
        std::make_unique<TDesignedMedia_DateTime>(media, IsDeSerialize, [&now] { return now; });
    return media;
  };
  // Made new: the time at once.
  TMediaObject_DateTime* fresh = make(false);
  EXPECT_EQ(fresh->Text, QStringLiteral("2010-3-7 9:05"));
  now = now.addSecs(60);
  static_cast<TDesignedMedia_DateTime*>(fresh->DesignedMedia.get())->SetDateTime();
  EXPECT_EQ(fresh->Text, QStringLiteral("2010-3-7 9:06"));
  fresh->DateTimeFormat = QStringLiteral("no such format");
  fresh->DesignedMedia->RefreshMedia();
  EXPECT_EQ(fresh->Text, QString());

  // Read from a project: the stored text survives the reader's refresh, so
  // loading and saving again changes nothing; the next tick shows the time.
  TMediaObject_DateTime* read = make(true);
  read->DesignedMedia->RefreshMedia();
  EXPECT_EQ(read->Text, QStringLiteral("stored"));
  static_cast<TDesignedMedia_DateTime*>(read->DesignedMedia.get())->SetDateTime();
  EXPECT_EQ(read->Text, QStringLiteral("2010-3-7 9:06"));
}

TEST(LabelMedia, DrawsInItsOwnFontWhateverTheCanvasHoldsAndHonoursTransparency) {
  TProjectFixture p(TKinds::Real);
  TDesignedObject& item = p.Current().FDesignedObjectList->AddMedia("TMediaObject_Label");
  auto* media = static_cast<TMediaObject_Label*>(item.MediaObject.get());
  media->Caption = QStringLiteral("标签 Label");
  media->Left = 0;
  media->Top = 0;
  media->Width = 120;
  media->Height = 20;
  media->FrameBorderStyle = 0;
  media->CreateDesignedMedia(0, false, false, true);
  auto* designed = static_cast<TDesignedMedia_Label*>(media->DesignedMedia.get());

  auto render = [&](bool Transparent) {
    media->IsTransparent = Transparent;
    designed->RefreshMedia();
    QImage frame(160, 40, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    {
      // A huge font left on a canvas by someone else must not matter.
      QPainter other(&frame);
      other.setFont(QFont(QStringLiteral("Sans"), 40));
    }
    TVideoFrameMedia_Label snapshot;
    designed->Sample(snapshot);
    snapshot.Render(frame);
    return frame;
  };
  const QImage opaque = render(false);
  EXPECT_EQ(opaque.pixelColor(118, 18), QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(opaque.pixelColor(140, 10), QColor(Qt::blue));
  // Text in the label's 12-pixel font stays in the first line of pixels.
  int darkRows = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x)
      if (qGray(opaque.pixel(x, y)) < 80) {
        ++darkRows;
        break;
      }
  EXPECT_GT(darkRows, 3);
  EXPECT_LT(darkRows, 17);
  const QImage transparent = render(true);
  EXPECT_EQ(transparent.pixelColor(118, 18), QColor(Qt::blue));
}

}  // namespace

namespace {

// The clock ticking on changes what the media shows, not the project: a
// saved project with a date-time needs no saving a minute later.
TEST(DateTimeFile, TheClockAloneDoesNotChangeTheProject) {
  TProjectFixture p(TKinds::Real);
  TDesignedObject& item = p.Current().FDesignedObjectList->AddMedia("TMediaObject_DateTime");
  auto* media = static_cast<TMediaObject_DateTime*>(item.MediaObject.get());
  media->CreateDesignedMedia(0, false, false, false);
  const QString file = p.File("clock.cyp");
  ASSERT_TRUE(p.SaveAs(file));
  EXPECT_FALSE(p.Projects->IsNeedSavingProject());
  media->Text = QStringLiteral("23:59");  // what the next tick shows
  EXPECT_FALSE(p.Projects->IsNeedSavingProject());
  // A change the user makes still counts.
  media->Left += 10;
  EXPECT_TRUE(p.Projects->IsNeedSavingProject());
}

}  // namespace
