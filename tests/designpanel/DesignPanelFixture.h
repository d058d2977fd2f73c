#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "ModalDialogs.h"
#include "TestHome.h"
#include "views/params/uPubConList.h"

class TDesignedMedia;
class TDesignedObjectManager;
class TMediaObject;
class TMediaObject_PIC;
class TDesignOperation;
class TProjectManager;
class TScenePage;
class TScenePageManager;
class TApplicationEvents;
class TSystem;
class ILayOutConDLL;

// The few controls of a main window the design panel needs: the design panel
// itself, the shared picture dialog and the two application-events
// components (registered with the program's application object).
class TDesignWindow : public QWidget, public TSharedControlsWindow {
 public:
  TDesignWindow();
  ~TDesignWindow() override;
  void FillPubConList(TPubConList& list) override;

  QWidget* pnlDesign = nullptr;
  QFileDialog* dlgOpenPicture = nullptr;
  TApplicationEvents* ApplicationEvents1 = nullptr;
  TApplicationEvents* apeIDEMessage = nullptr;
};

// The whole program's object tree on that window, started as the program
// starts it: the real layout library bound, then a blank programme.
class DesignPanelFixture : public ::testing::Test {
 protected:
  DesignPanelFixture();
  ~DesignPanelFixture() override;

  TScenePageManager& Pages();
  TDesignedObjectManager& Designed();
  TDesignOperation& Operation();
  ILayOutConDLL& Dll();
  TProjectManager& Projects();

  // Writes the template programme into the test's home and loads it.
  void LoadTemplate();
  TScenePage* PageNamed(const QString& name);
  // The page's pictures in list order.
  std::vector<TMediaObject_PIC*> Pictures(TScenePage& page);
  // As the page tree does when the user picks a page: the page becomes
  // current and its current view is shown.
  void SelectPage(TScenePage& page);
  // The designed media the library reports as selected.
  std::vector<TDesignedMedia*> Selected();
  // Answers the next picture dialog with this file, or cancels it when empty.
  std::unique_ptr<TModalDialogWatcher> AnswerPictureDialog(const QString& file);

  // Press and release as the user does, on whatever lies at pos inside w.
  static QWidget* WidgetAt(QWidget* w, QPoint& pos);
  void Click(QWidget* w, QPoint pos = QPoint(5, 5));
  void Drag(QWidget* w, QPoint from, QPoint by);

  TTestHome Home;
  TDesignWindow Window;
  std::unique_ptr<TSystem> System;
};
