#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTranslator>
#include <memory>

#include "views/startup/uQtTranslations.h"

namespace {

// Qt's own dialogs speak Chinese once the program has installed Qt's
// catalogue, as it does at start-up. The translator is taken out again so
// that the other tests of this process see Qt as they expect.
class QtTranslations : public testing::Test {
 protected:
  void SetUp() override {
    Translator = TQtTranslations::Install(*qApp);
    ASSERT_NE(Translator, nullptr) << "qt6-translations-l10n is not installed";
  }
  void TearDown() override {
    if (!Translator) return;
    QCoreApplication::removeTranslator(Translator);
    delete Translator;
  }
  QTranslator* Translator = nullptr;
};

TEST_F(QtTranslations, StandardButtonsAreChinese) {
  const struct {
    QDialogButtonBox::StandardButton Button;
    const char* Text;
  } cases[] = {
      {QDialogButtonBox::Ok, "确定"},
      {QDialogButtonBox::Cancel, "取消"},
      {QDialogButtonBox::Save, "保存"},
  };
  for (const auto& c : cases) {
    QDialogButtonBox box(c.Button);
    EXPECT_TRUE(box.button(c.Button)->text().contains(QString::fromUtf8(c.Text)))
        << box.button(c.Button)->text().toStdString();
  }
}

TEST_F(QtTranslations, TheFileDialogIsChinese) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QStringList texts;
  for (QAbstractButton* button : buttons->buttons()) texts << button->text();
  EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("打开")))
      << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("取消")))
      << texts.join(QLatin1Char('|')).toStdString();
}

// Texts Qt's catalogue lacks: the type column of the file dialog.
TEST_F(QtTranslations, TheFileDialogsTypeColumnIsChinese) {
  const struct {
    const char* Source;
    const char* Chinese;
  } cases[] = {{"Folder", "文件夹"}, {"%1 File", "%1 文件"}, {"Drive", "驱动器"}};
  for (const auto& c : cases)
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", c.Source),
              QString::fromUtf8(c.Chinese))
        << c.Source;
  QFileSystemModel model;
  const QModelIndex folder = model.index(QDir::tempPath());
  EXPECT_EQ(model.type(folder), QStringLiteral("文件夹"));
}

}  // namespace
