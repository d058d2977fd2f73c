/*
 * Builds the editor's test world. Pictures are written as small one-colour images into the
 * temporary folder, and FillList puts them into the shared TImageExList under its lock. Open
 * creates the form with a clock that returns Now, sets the settings the form loads, then shows it.
 * The row helpers read the form's tree widget, while ListNames and ListStyles read the list under
 * its lock. A test can thus compare what is shown with what was written back. ClickRow, Click and
 * AddThroughDialog act through real mouse clicks and the real file dialog.
 */
#include "ImageExListFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "ModalDialogs.h"

ImageExListFixture::ImageExListFixture() = default;

// The form points at List and reads Now through the captured this, so it is destroyed first, in
// the destructor body.
ImageExListFixture::~ImageExListFixture() {
  Form.reset();
}

// A failed save is reported but the path is still returned.
QString ImageExListFixture::Picture(const QString& Name, const QColor& Colour) {
  const QString path = Dir.filePath(Name);
  QImage image(16, 12, QImage::Format_RGB32);
  image.fill(Colour);
  EXPECT_TRUE(image.save(path)) << path.toStdString();
  return path;
}

// Hues step by 40 (0, 40, …, 320), so the first nine rows differ in colour. Rows beyond Styles get
// style 0.
void ImageExListFixture::FillList(const QStringList& Names, const std::vector<int>& Styles) {
  auto guard = List.Lock();
  List.Clear();
  for (int i = 0; i < Names.size(); ++i) {
    TImageExItem& item = List.Add();
    item.ImagePath = Picture(Names[i], QColor::fromHsv(i * 40 % 360, 255, 255));
    item.EffectStyle = std::size_t(i) < Styles.size() ? Styles[std::size_t(i)] : 0;
  }
}

// The form's clock returns the fixture's Now, so a test moves time by changing Now. The Qt dialog
// replaces the native one so AddThroughDialog can reach its name box. The settings are set before
// LoadData reads them. The window is activated and awaited so clicks and focus land.
void ImageExListFixture::Open(std::int32_t Current) {
  Form = std::make_unique<TImageExListFrom>(nullptr, [this] { return Now; });
  Form->OpenPicDialog()->setOption(QFileDialog::DontUseNativeDialog);
  Form->ImageExList = &List;
  Form->CurrentIndex = Current;
  Form->AutoModel = false;
  Form->AutoModel_PauseTime = 3;
  Form->EnableEffect = true;
  Form->LoadData();
  Form->show();
  QApplication::setActiveWindow(Form.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
}

QStringList ImageExListFixture::RowNames() const {
  QStringList names;
  for (int i = 0; i < Form->List()->topLevelItemCount(); ++i)
    names << Form->List()->topLevelItem(i)->text(TImageExListFrom::ColName);
  return names;
}

QStringList ImageExListFixture::RowNumbers() const {
  QStringList numbers;
  for (int i = 0; i < Form->List()->topLevelItemCount(); ++i)
    numbers << Form->List()->topLevelItem(i)->text(TImageExListFrom::ColNumber);
  return numbers;
}

QStringList ImageExListFixture::ListNames() const {
  auto guard = List.Lock();
  QStringList names;
  for (int i = 0; i < List.Count(); ++i) names << QFileInfo(List.Item(i).ImagePath).fileName();
  return names;
}

std::vector<int> ImageExListFixture::ListStyles() const {
  auto guard = List.Lock();
  std::vector<int> styles;
  for (int i = 0; i < List.Count(); ++i) styles.push_back(List.Item(i).EffectStyle);
  return styles;
}

QList<int> ImageExListFixture::SelectedRows() const {
  QList<int> rows;
  for (int i = 0; i < Form->List()->topLevelItemCount(); ++i)
    if (Form->List()->topLevelItem(i)->isSelected()) rows << i;
  return rows;
}

// Scrolls first so the row has a rectangle on the viewport, then clicks 10 pixels into the name
// column at the row's vertical centre.
void ImageExListFixture::ClickRow(int Row, Qt::KeyboardModifiers Modifiers) {
  QTreeWidget* list = Form->List();
  QTreeWidgetItem* item = list->topLevelItem(Row);
  ASSERT_NE(item, nullptr);
  list->scrollToItem(item);
  const QRect rect = list->visualItemRect(item);
  // Inside the name column, clear of the chooser over the effect column.
  const QPoint at(list->header()->sectionViewportPosition(TImageExListFrom::ColName) + 10,
                  rect.center().y());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Modifiers, at);
}

void ImageExListFixture::Click(const char* Caption) {
  // A caption with no matching button fails the test, naming the caption.
  ASSERT_TRUE(ClickButton(Form.get(), QString::fromUtf8(Caption))) << Caption;
}

// The watcher answers the modal file dialog. It checks the dialog allows several existing files,
// types each path in double quotes separated by spaces into fileNameEdit, and accepts it. Exactly
// one dialog must have opened.
void ImageExListFixture::AddThroughDialog(const QStringList& Files) {
  TModalDialogWatcher watcher([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QStringList quoted;
    for (const QString& file : Files) quoted << QLatin1Char('"') + file + QLatin1Char('"');
    name->setText(quoted.join(QLatin1Char(' ')));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  Click("新增图片");
  EXPECT_EQ(watcher.Count(), 1);
}
