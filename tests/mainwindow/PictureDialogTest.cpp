/*
 * Checks the window's picture dialog as TPubConList opens it. It offers two filters: readable
 * picture types and all files. With no folder asked for, each opening starts in the folder of the
 * last picture chosen; a folder asked for wins and becomes the new starting point.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include "ModalDialogs.h"
#include "common/params/uSystemParameter.h"
#include "views/params/uPubConList.h"

namespace {

// The window's picture dialog as the media and property rows use it.
class PictureDialog : public testing::Test {
 protected:
  // A non-native dialog is used so that the watcher can find its name field; it is parented to
  // Window, which the list also gets as its main form.
  PictureDialog() : List(&Settings) {
    Dialog = new QFileDialog(&Window);
    Dialog->setOption(QFileDialog::DontUseNativeDialog);
    List.SetMainForm(&Window);
    List.SetdlgOpenPicture(Dialog);
  }
  // Writes a 4 by 4 red picture, typed by the file's extension, under Dir/Folder, creating the
  // folder first, and returns its path.
  QString Picture(const QString& Folder, const QString& Name) {
    QDir().mkpath(Dir.filePath(Folder));
    const QString path = Dir.filePath(Folder + QLatin1Char('/') + Name);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // Answers the dialog with File typed into its name field, as a user does,
  // and notes what the dialog offered.
  QString Choose(const QString& InitialDir, const QString& File) {
    // OpenPicture runs the dialog modally, so the watcher does the answering. It notes the filters
    // and the folder shown, types File and accepts the dialog through its slot.
    TModalDialogWatcher watcher([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      Offered = dialog->nameFilters();
      ShownFolder = dialog->directory().absolutePath();
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(File);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    return List.OpenPicture(InitialDir);
  }

  QTemporaryDir Dir;
  QWidget Window;
  TSystemParameter Settings;
  TPubConList List;
  QFileDialog* Dialog;
  QStringList Offered;
  QString ShownFolder;
};

// The first filter lists the picture types and leaves out kinds the program cannot read; the
// second takes every file.
TEST_F(PictureDialog, OffersThePicturesQtReadsPngIncluded) {
  const QString png = Picture(QStringLiteral("a"), QStringLiteral("red.png"));
  EXPECT_EQ(Choose(QString(), png), png);
  ASSERT_EQ(Offered.size(), 2);
  EXPECT_TRUE(Offered[0].startsWith(QStringLiteral("图片文件 ("))) << Offered[0].toStdString();
  for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.bmp"})
    EXPECT_TRUE(Offered[0].contains(QLatin1String(pattern))) << pattern;
  // Nothing the program cannot read.
  for (const char* pattern : {"*.tee", "*.emf", "*.wmf"})
    EXPECT_FALSE(Offered[0].contains(QLatin1String(pattern))) << pattern;
  EXPECT_EQ(Offered[1], QStringLiteral("所有文件 (*)"));
}

// Choosing one.png makes holiday the start for the next dialog; asking for work overrides that,
// and the following dialog with no folder starts in work.
TEST_F(PictureDialog, StartsWhereTheLastPictureCameFromUnlessToldOtherwise) {
  const QString first = Picture(QStringLiteral("holiday"), QStringLiteral("one.png"));
  const QString second = Picture(QStringLiteral("holiday"), QStringLiteral("two.png"));
  const QString elsewhere = Picture(QStringLiteral("work"), QStringLiteral("three.png"));
  ASSERT_EQ(Choose(QString(), first), first);
  EXPECT_EQ(Choose(QString(), second), second);
  EXPECT_EQ(ShownFolder, Dir.filePath(QStringLiteral("holiday")));
  // A folder asked for wins.
  EXPECT_EQ(Choose(Dir.filePath(QStringLiteral("work")), elsewhere), elsewhere);
  EXPECT_EQ(ShownFolder, Dir.filePath(QStringLiteral("work")));
  // And the next dialog starts there.
  EXPECT_EQ(Choose(QString(), first), first);
  EXPECT_EQ(ShownFolder, Dir.filePath(QStringLiteral("work")));
}

}  // namespace
