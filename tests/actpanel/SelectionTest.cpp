/*
 * Checks which action panel lives in the action area as design-time selection changes. Selecting
 * media whose panel class is registered creates that panel, and reporting the same media again
 * keeps it. Selecting other media or the whiteboard destroys it, and InitActPanel or deleting the
 * media frees it. Three records must agree throughout: the widgets under pnlMediaAct, the
 * action-panel manager's DesignedMedia, and the media's own MediaActPanel back pointer.
 */
#include <QPointer>
#include <QTest>

#include "ActPanelFixture.h"
#include "ModalDialogs.h"
#include "entity/actpanel/uActPanelManager.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/media/picex/uDesignedMedia_PICEx.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "entity/media/rolltext/uDesignedMedia_RollText.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/uEntity.h"
#include "forms/uInputTextListfrm.h"
#include "views/actpanel/uMediaActPanel_PICEx.h"
#include "views/actpanel/uMediaActPanel_RollText.h"

namespace {

using ActPanelSelection = ActPanelFixture;

TEST_F(ActPanelSelection, SelectingAMediaShowsItsPanelAndAnotherMediaOrNoneRemovesIt) {
  TMediaObject_PICEx* slideshow = AddSlideshow(3);
  TMediaObject_RollText* flip = AddRollText({QStringLiteral("甲"), QStringLiteral("乙")});
  TActPanelManager* manager = Entity->ActPanelManager();

  Select(slideshow);
  // A QPointer goes null when its panel is deleted. That is how the test later proves the switch
  // destroyed the panel rather than hiding it.
  QPointer<TMediaActPanel_PICEx> first = Panel<TMediaActPanel_PICEx>();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(PanelCount(), 1);
  EXPECT_EQ(first->DesignedMedia(), Designed(slideshow));
  EXPECT_EQ(manager->DesignedMedia(), Designed(slideshow));
  // The media's back pointer must name the same widget that sits in the area.
  EXPECT_EQ(slideshow->DesignedMedia->MediaActPanel, first.data());

  // The same media reported again while the panels show it: kept.
  Select(slideshow, true);
  EXPECT_EQ(Panel<TMediaActPanel_PICEx>(), first.data());

  Select(flip);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(PanelCount(), 1);
  TMediaActPanel_RollText* flipPanel = Panel<TMediaActPanel_RollText>();
  ASSERT_NE(flipPanel, nullptr);
  EXPECT_EQ(flipPanel->DesignedMedia(), Designed(flip));
  // Leaving the slideshow also ends its browse-bar worker, and the thread pointer is cleared.
  EXPECT_EQ(Designed(slideshow)->ViewImageBarControlThread, nullptr);

  // A click on the empty design panel selects the page's whiteboard, which
  // has no panel.
  SelectControl->SelectWhiteBoard();
  EXPECT_EQ(PanelCount(), 0);
  TMediaObject* whiteBoard = Entity->DesignedObjectManager()->GetMediaObject_WhiteBoard();
  ASSERT_NE(whiteBoard, nullptr);
  // The manager records the whiteboard even though it has no panel, so an empty area does not mean
  // a null manager media.
  EXPECT_EQ(manager->DesignedMedia(), whiteBoard->DesignedMedia.get());

  // The old panel was destroyed, so this selection must build a fresh one.
  Select(slideshow);
  EXPECT_EQ(PanelCount(), 1);
  EXPECT_NE(Panel<TMediaActPanel_PICEx>(), nullptr);
}

TEST_F(ActPanelSelection, InitFreesThePanelBeforeMediaAreDeletedOrAProjectLoads) {
  TMediaObject_PICEx* slideshow = AddSlideshow(2);
  Select(slideshow);
  ASSERT_EQ(PanelCount(), 1);
  // One call clears the panel, the media's back pointer and the manager's media, so none of them
  // refers to media that may be about to go.
  Context.InitActPanel();
  EXPECT_EQ(PanelCount(), 0);
  EXPECT_EQ(slideshow->DesignedMedia->MediaActPanel, nullptr);
  EXPECT_EQ(Entity->ActPanelManager()->DesignedMedia(), nullptr);
}

TEST_F(ActPanelSelection, AMediaThatGoesWhileItsPanelIsShownTakesThePanelWithIt) {
  TMediaObject_PICEx* slideshow = AddSlideshow(4);
  TMediaObject_RollText* flip = AddRollText({QStringLiteral("甲")});
  Select(slideshow);
  ASSERT_EQ(PanelCount(), 1);
  TDesignedObject* item = slideshow->DesignedObject;
  ASSERT_NE(item, nullptr);
  // Deleting the designed object while its panel is shown must take the panel with it and clear
  // the manager.
  Entity->DesignedObjectManager()->DeleteDesignedObject(item);
  EXPECT_EQ(PanelCount(), 0);
  EXPECT_EQ(Entity->ActPanelManager()->DesignedMedia(), nullptr);
  // The manager holds no dangling media: the next selection works.
  Select(flip);
  EXPECT_NE(Panel<TMediaActPanel_RollText>(), nullptr);
  Context.InitActPanel();
  EXPECT_EQ(PanelCount(), 0);
}

TEST_F(ActPanelSelection, ANewMediaFromTheToolbarGetsItsPanel) {
  TMediaObject_PICEx* slideshow = AddSlideshow(2);
  Select(slideshow);
  // Answers the text-list dialog that adding the media opens: it fills in two lines and confirms,
  // so Execute can return the new object. The Count check expects exactly one such dialog.
  TModalDialogWatcher watcher([](QWidget* Dialog) {
    if (auto* form = dynamic_cast<TInputTextListForm*>(Dialog)) {
      form->SetTextList({QStringLiteral("一"), QStringLiteral("二")});
      ClickButton(form, QStringLiteral("确定"));
    }
  });
  // Adding media through the selection control must also select it, so its panel replaces the
  // slideshow's.
  TDesignedObject* item = SelectControl->Execute(QStringLiteral("TMediaObject_RollText"), 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(watcher.Count(), 1);
  EXPECT_EQ(Panel<TMediaActPanel_PICEx>(), nullptr);
  TMediaActPanel_RollText* panel = Panel<TMediaActPanel_RollText>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DesignedMedia(), item->MediaObject->DesignedMedia.get());
  EXPECT_EQ(panel->lbTextList->count(), 2);
  EXPECT_EQ(panel->lbTextCount->text(), QStringLiteral("/ 2"));
}

TEST_F(ActPanelSelection, AKindWithoutARegisteredPanelLeavesTheAreaEmpty) {
  TMediaObject_PICEx* slideshow = AddSlideshow(1);
  Select(slideshow);
  ASSERT_EQ(PanelCount(), 1);
  TMediaObject_RollText* flip = AddRollText({QStringLiteral("甲")});
  // The padded name matches no registered panel. The area must stay empty while the manager still
  // records this media.
  flip->DesignedMedia->MediaActPanelClassName = QStringLiteral("  TMediaActPanel_Camera ");
  Select(flip);
  EXPECT_EQ(PanelCount(), 0);
  EXPECT_EQ(Entity->ActPanelManager()->DesignedMedia(), flip->DesignedMedia.get());
}

}  // namespace
