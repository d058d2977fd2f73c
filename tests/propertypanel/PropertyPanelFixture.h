#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>
#include <memory>

#include "TestHome.h"
#include "entity/designed/uMediaObject.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "views/property/uPropertyClickWatcher.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyViewManager.h"

// A text media that counts how often the panel asked it to redraw.
class TCountingText : public TMediaObject_Text {
 public:
  void RefreshMedia() override {
    ++Refreshes;
    TMediaObject_Text::RefreshMedia();
  }
  int Refreshes = 0;
};

// A main window in miniature: a design panel that takes no focus (as the
// real one) next to the property grid, the manager showing bags on that
// grid, and the click watcher on the application.
class PropertyPanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(Window.get());
    DesignPanel = new QWidget(Window.get());
    DesignPanel->setFocusPolicy(Qt::NoFocus);
    DesignPanel->setMinimumSize(200, 200);
    Grid = new TPropertyGrid(Window.get());
    Grid->setMinimumSize(260, 400);
    layout->addWidget(DesignPanel);
    layout->addWidget(Grid);
    Window->resize(520, 460);
    Window->show();
    QApplication::setActiveWindow(Window.get());
    Manager = std::make_unique<TPropertyViewManager>([this] { return Grid; });
    Watcher = std::make_unique<TPropertyClickWatcher>(Manager.get());
    qApp->installEventFilter(Watcher.get());
  }

  void TearDown() override {
    qApp->removeEventFilter(Watcher.get());
    Manager.reset();
    Window.reset();
  }

  template <class TKind>
  std::unique_ptr<TKind> Media() {
    return CreateMediaObject<TKind>();
  }

  // Shows a media as selecting it does.
  void Show(TMediaObject& Media) {
    Media.WriteMediaData();
    Manager->ReadMediaData(Media.MediaData);
  }

  TPropertyGridRow* RowNamed(const QString& Caption) const {
    TPropertyGridRow* row = Grid->FindRow(Caption);
    EXPECT_NE(row, nullptr) << Caption.toStdString();
    return row;
  }

  // Focuses the row's editor and types Text into it (nothing posted yet).
  void TypeInto(TPropertyGridRow* Row, const QString& Text);

  TTestHome Home;
  std::unique_ptr<QWidget> Window;
  QWidget* DesignPanel = nullptr;
  TPropertyGrid* Grid = nullptr;
  std::unique_ptr<TPropertyViewManager> Manager;
  std::unique_ptr<TPropertyClickWatcher> Watcher;
};
