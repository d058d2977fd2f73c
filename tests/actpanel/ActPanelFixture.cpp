/*
 * A test fixture that builds a small system with a shared layer, a shown window holding a property
 * grid and a media action panel host, and an entity layer wired to both. Helpers add slideshow and
 * rolling-text media, select them, and look up panels and grid rows for the tests to check. SetUp
 * must run before any helper. TearDown dismantles things in reverse of their dependencies: the
 * selection control, then the entity layer, the window and finally the system.
 */
#include "ActPanelFixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include "common/params/uPublicParameter.h"
#include "common/uPublic.h"
#include "entity/actpanel/uActPanelManager.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/media/picex/uDesignedMedia_PICEx.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "entity/media/rolltext/uDesignedMedia_RollText.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "views/actpanel/uConnectActPanel.h"
#include "views/actpanel/uMediaActPanel.h"
#include "views/actpanel/uRegisterMediaActPanelClasses.h"
#include "views/params/uPubConList.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyViewManager.h"

void ActPanelFixture::SetUp() {
  // The slideshow images are written into Dir, so it must be usable.
  ASSERT_TRUE(Dir.isValid());
  FSys = std::make_unique<TSystem>();
  Sys = FSys.get();
  // The public layer is built first, because its parameters receive the control list below.
  FSys->FPublicObject = std::make_unique<TPublic>(nullptr);
  TPublicParameter* parameters = FSys->FPublicObject->FPubParameter.get();
  auto controls = std::make_shared<TPubConList>(parameters->SystemParameter.get());
  // The parameters hold the list as a shared pointer, which keeps it alive after SetUp returns.
  parameters->_IPubConList = controls;

  Window = std::make_unique<QWidget>();
  Window->resize(900, 700);
  Grid = new TPropertyGrid(Window.get());
  Grid->setGeometry(600, 0, 300, 600);
  pnlMediaAct = new QWidget(Window.get());
  pnlMediaAct->setObjectName(QStringLiteral("pnlMediaAct"));
  pnlMediaAct->setGeometry(0, 610, 800, 78);
  controls->SetpnlMediaAct(pnlMediaAct);
  controls->SetPropertyView(Grid);
  // The window is shown, activated and awaited until exposed, so the widgets have real geometry
  // before any panel is built.
  Window->show();
  QApplication::setActiveWindow(Window.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

  // Built only after the window and the control list exist, since its property view and panel
  // getter below refer to Grid and pnlMediaAct.
  FSys->FEntityObject = MakeLayer<TEntity>();
  Entity = FSys->FEntityObject.get();
  // The lambda reads Grid at each call rather than capturing its value now.
  Entity->_IPropertyView = std::make_shared<TPropertyViewManager>([this] { return Grid; });
  TActPanelManager* panels = Entity->ActPanelManager();
  RegisterMediaActPanelClasses(panels->Registry);
  panels->GetpnlMediaAct = [this]() -> QWidget* { return pnlMediaAct.data(); };
  Entity->ScenePageManager()->InitPage();

  Context.DesignedObject = Entity->DesignedObjectManager();
  Context.MediaModule = Entity->MediaModule();
  Context.ScenePages = Entity->ScenePageManager();
  Context.ReadMediaData = [this](const std::shared_ptr<TMediaData>& Data) {
    Entity->_IPropertyView->ReadMediaData(Data);
  };
  // Context is filled in completely before the action panel is connected and the selection control
  // copies it.
  ConnectActPanel(Context, Entity->_IActPanel);
  SelectControl = std::make_unique<TSelectMediaControl>(Context);
}

void ActPanelFixture::TearDown() {
  // Released first because it was built from Context, which points into the entity layer.
  SelectControl.reset();
  if (FSys) FSys->FEntityObject.reset();
  // The entity goes before the window because its getters return widgets the window owns.
  Window.reset();
  FSys.reset();
  Sys = nullptr;
}

TMediaObject_PICEx* ActPanelFixture::AddSlideshow(int Pictures, bool AutoModel) {
  TDesignedObject* item =
      Entity->DesignedObjectManager()->AddMedia(QStringLiteral("TMediaObject_PICEx"));
  EXPECT_NE(item, nullptr);
  auto* media = static_cast<TMediaObject_PICEx*>(item->MediaObject.get());
  for (int i = 0; i < Pictures; ++i) {
    QImage image(32, 24, QImage::Format_RGB32);
    // Each picture gets a different hue, 40 degrees apart; the hues repeat only from the tenth
    // picture on.
    image.fill(QColor::fromHsv(i * 40 % 360, 255, 255));
    // The name holds the media's address and the picture index, so two slideshows in one test
    // never write to the same file.
    const QString path = Dir.filePath(QStringLiteral("slide%1-%2.png").arg(quintptr(media)).arg(i));
    EXPECT_TRUE(image.save(path));
    media->ImageExList.Add().ImagePath = path;
  }
  media->AutoModel = AutoModel;
  media->EnableEffect = false;
  media->DesignedMedia = std::make_unique<TDesignedMedia_PICEx>(media, true, [] { return 1000; });
  media->DesignedMedia->RefreshMedia();
  return media;
}

TMediaObject_RollText* ActPanelFixture::AddRollText(const QStringList& Texts, bool AutoModel) {
  TDesignedObject* item =
      Entity->DesignedObjectManager()->AddMedia(QStringLiteral("TMediaObject_RollText"));
  EXPECT_NE(item, nullptr);
  auto* media = static_cast<TMediaObject_RollText*>(item->MediaObject.get());
  media->TextList.Strings = Texts;
  // The first text becomes the current one; an empty list leaves Text as it was.
  if (!Texts.isEmpty()) media->Text = Texts.first();
  media->AutoModel = AutoModel;
  media->DesignedMedia = std::make_unique<TDesignedMedia_RollText>(media, true, [] { return 0; });
  media->DesignedMedia->RefreshMedia();
  return media;
}

TDesignedMedia_PICEx* ActPanelFixture::Designed(TMediaObject_PICEx* Media) {
  // The cast relies on the designed media having been created by AddSlideshow; the RollText
  // overload relies on AddRollText in the same way.
  return static_cast<TDesignedMedia_PICEx*>(Media->DesignedMedia.get());
}

TDesignedMedia_RollText* ActPanelFixture::Designed(TMediaObject_RollText* Media) {
  return static_cast<TDesignedMedia_RollText*>(Media->DesignedMedia.get());
}

void ActPanelFixture::Select(TMediaObject* Media, bool IsSame) {
  // Selects exactly this one media, passing IsSame straight through.
  SelectControl->SelectMediaOnDesignPanel({Media->DesignedMedia.get()}, IsSame);
}

int ActPanelFixture::PanelCount() const {
  // Counts only panels placed directly in pnlMediaAct; panels nested deeper are not counted.
  return int(pnlMediaAct->findChildren<TMediaActPanel*>(Qt::FindDirectChildrenOnly).size());
}

TPropertyGridRow* ActPanelFixture::Row(const QString& Caption) const {
  TPropertyGridRow* row = Grid->FindRow(Caption);
  // A missing caption fails the check with the caption in the message, but null is still returned,
  // so callers must check it.
  EXPECT_NE(row, nullptr) << Caption.toStdString();
  return row;
}
