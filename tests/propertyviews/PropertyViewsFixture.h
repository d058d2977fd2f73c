#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "TestHome.h"
#include "common/params/uPublicParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uMediaObject.h"
#include "views/params/uPubConList.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyView.h"

// A property grid in a window, the program's shared controls (the text and
// text list forms open through them), and one view made by class name from
// the registry, as the panel makes it.
class PropertyViewsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Public for the table cases' edit steps.

  // Makes the view the bag names (nullptr when it is not registered),
  // points it at Media's bag and reads the rows, as selecting Media does.
  TPropertyView* Show(TMediaObject& Media);

  TPropertyGridRow* RowNamed(const QString& Caption) const;
  // Focuses the row's editor and types Text into it (nothing posted yet).
  void TypeInto(TPropertyGridRow* Row, const QString& Text);
  // Types Text into the row and presses Enter.
  void Enter(TPropertyGridRow* Row, const QString& Text);
  // Picks Text from the row's drop-down as a click would.
  void Choose(TPropertyGridRow* Row, const QString& Text);
  // Presses the row's ellipsis button.
  void PressButton(TPropertyGridRow* Row);

  TTestHome Home;
  std::unique_ptr<TSystem> FSys;
  std::unique_ptr<QWidget> Window;
  TPropertyGrid* Grid = nullptr;
  std::unique_ptr<TPropertyView> View;
};
