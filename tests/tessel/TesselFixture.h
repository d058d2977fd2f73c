#pragma once

// A window with a container, real controls bound to an in-process library
// and a host that counts what the library reports. Events reach the library
// the way the program delivers them: once each, through the application
// events object, before the widgets see them.

#include "uActiveCon.h"
#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <tessel/TesselHost.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>
#include <set>
#include <vector>

// A plain panel as the program names it: its children act as part of it when
// it is bound.
class TPanel : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
};

namespace tessel::test {

// The host's two interfaces, recording every call.
class TFakeHost : public IMediaModule, public IDesignedObject {
 public:
  struct TSelectionReport {
    TDesignedMediaList List;
    bool IsSame;
  };

  void SelectDesignPanel() override { ++SelectDesignPanelCount; }
  void DeleteCons(const TDesignedMediaList& list) override {
    DeleteRequests.push_back(list);
    if (OnDeleteCons) OnDeleteCons();
  }
  void SelectMediaOnDesignPanel(const TDesignedMediaList& list, bool IsSame) override {
    SelectionReports.push_back({list, IsSame});
  }
  void ChangeConPositionByDrag(const TDesignedMediaList& list) override {
    PositionReports.push_back(list);
  }
  bool IsEnableFullScreen(TDesignedMediaRef DesignedMedia) override {
    return FullScreenMedia.count(DesignedMedia) > 0;
  }

  int SelectDesignPanelCount = 0;
  std::vector<TDesignedMediaList> DeleteRequests;
  std::vector<TSelectionReport> SelectionReports;
  std::vector<TDesignedMediaList> PositionReports;
  std::set<TDesignedMediaRef> FullScreenMedia;
  std::function<void()> OnDeleteCons;
};

// Stands in for the program's QApplication::notify override. The test
// widgets accept their key and mouse events, so Qt never passes one event on
// to a parent and each event reaches the filter exactly once.
class TAppEventsForwarder : public QObject {
 public:
  explicit TAppEventsForwarder(TTesselAppEvents& aEvents) : FEvents(aEvents) {
    qApp->installEventFilter(this);
  }
  ~TAppEventsForwarder() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    return FEvents.Handle(receiver, event);
  }

 private:
  TTesselAppEvents& FEvents;
};

// A design surface that takes the keys it is given, as the program's does.
class TTestContainer : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }
  void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }
};

class TesselFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown label inside parent (the container by default), bound unless told.
  QLabel* AddCon(const QRect& bounds, QWidget* parent = nullptr, bool bind = true);
  TLaidOutCon* Bind(QWidget* con) { return Management().AddDragCon(con, con); }

  TLaidOutConManagement& Management() { return *FSys->LaidOutConManagement(); }
  TActiveConList& Selection() { return Management().ActiveConList(); }
  TLayOutCon& LayOutCon() { return *FSys->LayOutCon(); }
  TActiveCon* ActiveConOf(QWidget* con) {
    TBindConProperty* binding = Management().BindingOf(con);
    return binding ? binding->ActiveCon : nullptr;
  }
  bool IsSelected(QWidget* con) { return ActiveConOf(con) != nullptr; }
  TDesignedMediaList Media(std::initializer_list<QWidget*> cons) {
    return TDesignedMediaList(cons.begin(), cons.end());
  }

  // Mouse actions; positions are in the widget's own coordinates.
  void Press(QWidget* w, QPoint pos = QPoint(5, 5), Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(w, Qt::LeftButton, mods, pos);
  }
  void MoveTo(QWidget* w, QPoint pos) { QTest::mouseMove(w, pos); }
  void Release(QWidget* w, QPoint pos = QPoint(5, 5), Qt::KeyboardModifiers mods = {}) {
    QTest::mouseRelease(w, Qt::LeftButton, mods, pos);
  }
  void Click(QWidget* w, Qt::KeyboardModifiers mods = {}) {
    Press(w, QPoint(5, 5), mods);
    Release(w, QPoint(5, 5), mods);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods, QWidget* target = nullptr) {
    QTest::keyClick(target ? target : FContainer.data(), key, mods);
  }

  TTesselAppEvents FAppEvents;
  std::unique_ptr<TAppEventsForwarder> FForwarder;
  std::unique_ptr<QWidget> FWindow;
  QPointer<TTestContainer> FContainer;
  std::shared_ptr<TFakeHost> FHost;
  std::unique_ptr<TSystem> FSys;
  QStringList FErrors;
};

}  // namespace tessel::test
