/*
 * Drives the slideshow media's property view through a real property grid in a shown window. SetUp
 * saves three small pictures to a temporary folder and appends their paths to the media's picture
 * list. Each test may then set media fields, and it calls Show before looking up any row. Show
 * writes the media into its data bag and hands the bag to the view manager. Choose and
 * EditPictures work the row editors the way a user would, and the checks compare both the grid's
 * text and the media object's own fields.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "ModalDialogs.h"
#include "TestActPanel.h"
#include "TestHome.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "forms/uImageExListfrm.h"
#include "views/property/uPropertyButtonEdit.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyViewManager.h"
#include "views/property/views/uPropertyView_PICEx.h"

namespace {

// A slideshow of three pictures shown in the property grid.
class PICExRows : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(Window.get());
    Grid = new TPropertyGrid(Window.get());
    Grid->setMinimumSize(260, 460);
    layout->addWidget(Grid);
    Window->show();
    QApplication::setActiveWindow(Window.get());
    // The manager reaches the grid only through this callback, which returns a pointer into
    // Window, so TearDown resets the manager before the window.
    Manager = std::make_unique<TPropertyViewManager>([this] { return Grid; });
    Media = CreateMediaObject<TMediaObject_PICEx>();
    for (const char* name : {"a.png", "b.png", "c.png"}) {
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      const QString path = Dir.filePath(QString::fromLatin1(name));
      // A fatal failure here leaves SetUp, and gtest then skips the test body.
      ASSERT_TRUE(image.save(path));
      // Add appends an item and the path is set on it in place; Names later reduces these paths to
      // a.png, b.png and c.png.
      Media->ImageExList.Add().ImagePath = path;
    }
  }
  void TearDown() override {
    Manager.reset();
    Media.reset();
    Window.reset();
  }

  void Show() {
    // Writing first puts into the bag the fields a test changed after SetUp, such as AutoModel or
    // the current picture, so the manager reads them.
    Media->WriteMediaData();
    Manager->ReadMediaData(Media->MediaData);
  }
  TPropertyGridRow* RowNamed(const char* Caption) const {
    TPropertyGridRow* row = Grid->FindRow(QString::fromUtf8(Caption));
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the missing caption is printed with the failure.
    EXPECT_NE(row, nullptr) << Caption;
    return row;
  }
  void Choose(const char* Caption, const char* Item) {
    auto* combo = qobject_cast<QComboBox*>(RowNamed(Caption)->Editor());
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(QString::fromUtf8(Item));
    ASSERT_GE(index, 0);
    // setCurrentIndex emits only currentIndexChanged, so activated, which a user's pick emits, is
    // raised by hand with the same index.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // Presses the picture list's button; Edit answers the editor.
  void EditPictures(const std::function<void(TImageExListFrom&)>& Edit) {
    auto* box = qobject_cast<TPropertyButtonEdit*>(RowNamed("图片列表")->Editor());
    ASSERT_NE(box, nullptr);
    // The watcher passes each modal dialog shown during the click to this callback; an ASSERT that
    // fails inside it returns only from the lambda, not from EditPictures.
    TModalDialogWatcher watcher([&](QWidget* w) {
      auto* form = qobject_cast<TImageExListFrom*>(w);
      ASSERT_NE(form, nullptr);
      Edit(*form);
    });
    box->Button()->click();
    // Exactly one dialog must have opened, and it must carry the picture-group title.
    EXPECT_EQ(watcher.Titles(), QStringList({"选择图片组"}));
  }
  QStringList Names() const {
    QStringList names;
    // File names only, since the temporary folder differs on each run.
    for (int i = 0; i < Media->ImageExList.Count(); ++i)
      names << QFileInfo(Media->ImageExList.Item(i).ImagePath).fileName();
    return names;
  }

  TTestHome Home;
  // Destroyed with its files only after TearDown has dropped everything that refers to them.
  QTemporaryDir Dir;
  std::unique_ptr<QWidget> Window;
  TPropertyGrid* Grid = nullptr;
  std::unique_ptr<TPropertyViewManager> Manager;
  std::unique_ptr<TMediaObject_PICEx> Media;
};

TEST_F(PICExRows, ShowsThePictureCountAndTheSlideshowSettings) {
  Show();
  ASSERT_NE(dynamic_cast<TPropertyView_PICEx*>(Manager->PropertyView()), nullptr);
  EXPECT_EQ(Grid->Title(), QStringLiteral("媒体设置  (幻灯片)"));
  const QStringList captions = {"图片列表",         "是否自动播放", "播放的停顿时间(秒)",
                                "是否开启显示特效", "位置参数",     "左坐标",
                                "顶坐标",           "宽度",         "高度",
                                "边框参数",         "边框宽度",     "边框样式",
                                "边框颜色",         "纹理图像"};
  // ASSERT, so the loop below never indexes past the grid's rows.
  ASSERT_EQ(Grid->RowCount(), captions.size());
  for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(Grid->Row(i)->Caption(), captions[i]);
  // The list row shows its count, three from SetUp's files.
  EXPECT_EQ(RowNamed("图片列表")->DisplayText(), QStringLiteral("图片数目(3)"));
  EXPECT_EQ(RowNamed("是否自动播放")->DisplayText(), QStringLiteral("是"));
  EXPECT_EQ(RowNamed("播放的停顿时间(秒)")->DisplayText(), QStringLiteral("3"));
  EXPECT_TRUE(RowNamed("播放的停顿时间(秒)")->Visible());
  EXPECT_EQ(RowNamed("是否开启显示特效")->DisplayText(), QStringLiteral("否"));
  EXPECT_EQ(RowNamed("宽度")->DisplayText(), QStringLiteral("300"));

  // Editing another row leaves the list reference in the bag alone.
  Choose("是否开启显示特效", "是");
  EXPECT_TRUE(Media->EnableEffect);
  auto guard = Media->MediaData->Lock();
  // The bag is read under its lock; item 0 must still hold the address of the media's own list,
  // not a copy.
  EXPECT_EQ(Media->MediaData->GetItem(0).PropertyVal.value<TImageExList*>(), &Media->ImageExList);
}

TEST_F(PICExRows, AutoPlayRowShowsThePauseRowAndTellsTheActionPanel) {
  // Starts with auto-play off so the pause row begins hidden.
  Media->AutoModel = false;
  Show();
  TTestActPanel panel;
  Manager->BindMediaActPanel(&panel);
  EXPECT_FALSE(RowNamed("播放的停顿时间(秒)")->Visible());

  Choose("是否自动播放", "是");
  EXPECT_TRUE(Media->AutoModel);
  EXPECT_TRUE(RowNamed("播放的停顿时间(秒)")->Visible());
  Choose("是否自动播放", "否");
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_FALSE(RowNamed("播放的停顿时间(秒)")->Visible());
  // One call per change, in order: on, then off.
  EXPECT_EQ(panel.Calls, QList<bool>({true, false}));

  // The panel's check box comes back through SetAutoMedia.
  auto* view = dynamic_cast<TPropertyView_PICEx*>(Manager->PropertyView());
  ASSERT_NE(view, nullptr);
  view->SetAutoMedia(true);
  EXPECT_EQ(RowNamed("是否自动播放")->DisplayText(), QStringLiteral("是"));
  EXPECT_TRUE(Media->AutoModel);
  EXPECT_TRUE(RowNamed("播放的停顿时间(秒)")->Visible());
}

TEST_F(PICExRows, PictureListEditorWorksOnTheMediasOwnList) {
  Media->AutoModel = true;
  // Index 2 is c.png; removing a.png, which sits below it, must shift the current index to 1.
  Media->SetCurrentPicIndex(2);
  Show();
  EditPictures([](TImageExListFrom& form) {
    EXPECT_EQ(form.CurrentIndex, 2);
    EXPECT_TRUE(form.AutoModelBox()->isChecked());
    EXPECT_FALSE(form.EnableEffectBox()->isChecked());
    ASSERT_EQ(form.List()->topLevelItemCount(), 3);
    form.List()->setCurrentItem(form.List()->topLevelItem(0));
    ASSERT_TRUE(ClickButton(&form, QStringLiteral("删除图片")));
    // Each click flips a box: auto-play from checked to unchecked, effects from unchecked to
    // checked.
    form.AutoModelBox()->click();
    form.EnableEffectBox()->click();
    ASSERT_TRUE(ClickButton(&form, QStringLiteral("确定")));
  });
  EXPECT_EQ(Names(), QStringList({"b.png", "c.png"}));
  EXPECT_EQ(RowNamed("图片列表")->DisplayText(), QStringLiteral("图片数目(2)"));
  // The picture that was current is now the second.
  EXPECT_EQ(Media->CurrentPicIndex(), 1);
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_TRUE(Media->EnableEffect);
  EXPECT_EQ(RowNamed("是否自动播放")->DisplayText(), QStringLiteral("否"));
  EXPECT_FALSE(RowNamed("播放的停顿时间(秒)")->Visible());
}

TEST_F(PICExRows, CancelledEditorChangesNothing) {
  Media->SetCurrentPicIndex(1);
  Show();
  EditPictures([](TImageExListFrom& form) {
    // The same kind of edits as the accepted case; Cancel must discard both the deletion and the
    // auto-play flip.
    form.List()->setCurrentItem(form.List()->topLevelItem(0));
    ASSERT_TRUE(ClickButton(&form, QStringLiteral("删除图片")));
    form.AutoModelBox()->click();
    ASSERT_TRUE(ClickButton(&form, QStringLiteral("取消")));
  });
  EXPECT_EQ(Names(), QStringList({"a.png", "b.png", "c.png"}));
  EXPECT_EQ(RowNamed("图片列表")->DisplayText(), QStringLiteral("图片数目(3)"));
  EXPECT_EQ(Media->CurrentPicIndex(), 1);
  EXPECT_TRUE(Media->AutoModel);
}

}  // namespace
