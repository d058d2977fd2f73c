/*
 * Gives the property view tests a bare grid without a manager: Show builds or reuses a view from a
 * freshly filled registry and loads the media's bag into it, and the helpers drive rows by typing,
 * choosing a combo entry or pressing a row's button. SetUp installs the global Sys and its public
 * objects before any view exists, and TearDown frees the view, then the window holding the grid,
 * then the system object.
 */
#include "PropertyViewsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "entity/designed/uMediaData.h"
#include "views/property/uPropertyButtonEdit.h"
#include "views/property/uRegisterPropertyViewClasses.h"

void PropertyViewsFixture::SetUp() {
  FSys = std::make_unique<TSystem>();
  Sys = FSys.get();
  FSys->FPublicObject = std::make_unique<TPublic>(nullptr);
  TPublicParameter* parameters = FSys->FPublicObject->FPubParameter.get();
  parameters->_IPubConList = std::make_shared<TPubConList>(parameters->SystemParameter.get());

  Window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(Window.get());
  Grid = new TPropertyGrid(Window.get());
  layout->addWidget(Grid);
  Window->resize(320, 640);
  Window->show();
  QApplication::setActiveWindow(Window.get());
}

void PropertyViewsFixture::TearDown() {
  View.reset();
  Window.reset();
  FSys.reset();
  Sys = nullptr;
}

TPropertyView* PropertyViewsFixture::Show(TMediaObject& Media) {
  Media.WriteMediaData();
  TPropertyViewRegistry registry;
  RegisterPropertyViewClasses(registry);
  const std::string className = Media.MediaData->PropertyViewClassName.toStdString();
  // Keeps the current view when the bag names the same class, so a second media of that kind only
  // swaps the bag.
  if (!View || className != View->ClassName()) {
    View.reset();
    // An unregistered class leaves no view and returns null, so a test can assert that a kind has
    // none.
    if (!registry.IsRegistered(className)) return nullptr;
    View = registry.CreateInstance(className);
    View->Create(Grid);
  }
  View->MediaData = Media.MediaData;
  View->ReadMediaData();
  return View.get();
}

TPropertyGridRow* PropertyViewsFixture::RowNamed(const QString& Caption) const {
  TPropertyGridRow* row = Grid->FindRow(Caption);
  EXPECT_NE(row, nullptr) << Caption.toStdString();
  return row;
}

void PropertyViewsFixture::TypeInto(TPropertyGridRow* Row, const QString& Text) {
  ASSERT_NE(Row, nullptr);
  ASSERT_NE(Row->Editor(), nullptr);
  // Expands a collapsed category before scrolling, so the row is shown when its editor takes
  // focus.
  if (Row->Item()->parent()) Row->Item()->parent()->setExpanded(true);
  Grid->scrollToItem(Row->Item());
  auto* edit = Row->Editor()->findChild<QLineEdit*>();
  if (!edit) edit = qobject_cast<QLineEdit*>(Row->Editor());
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(Row->IsEditing()) << Row->Caption().toStdString();
  edit->selectAll();
  QTest::keyClicks(edit, Text);
}

void PropertyViewsFixture::Enter(TPropertyGridRow* Row, const QString& Text) {
  TypeInto(Row, Text);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void PropertyViewsFixture::Choose(TPropertyGridRow* Row, const QString& Text) {
  ASSERT_NE(Row, nullptr);
  auto* combo = qobject_cast<QComboBox*>(Row->Editor());
  ASSERT_NE(combo, nullptr) << Row->Caption().toStdString();
  const int index = combo->findText(Text);
  ASSERT_GE(index, 0) << Text.toStdString();
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is raised
  // by hand to post the entry.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

void PropertyViewsFixture::PressButton(TPropertyGridRow* Row) {
  ASSERT_NE(Row, nullptr);
  auto* box = qobject_cast<TPropertyButtonEdit*>(Row->Editor());
  ASSERT_NE(box, nullptr) << Row->Caption().toStdString();
  // Clicks the row's own button rather than the editor, which is what opens the row's dialog or
  // action.
  QTest::mouseClick(box->Button(), Qt::LeftButton);
}
