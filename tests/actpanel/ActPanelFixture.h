#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "TestHome.h"
#include "common/uSystem.h"
#include "views/ideedit/uEditMediaContext.h"
#include "views/ideedit/uSelectMediaControl.h"

class TDesignedMedia_PICEx;
class TDesignedMedia_RollText;
class TEntity;
class TMediaObject;
class TMediaObject_PICEx;
class TMediaObject_RollText;
class TPropertyGrid;
class TPropertyGridRow;

// The program's pieces around the action panels: a window with the
// property grid and the action area, the entity layer with its property
// and action-panel managers (panels registered as at start-up), one page,
// and the design-time selection wired as the program wires it.
class ActPanelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A slideshow of Pictures one-colour pictures, made as a project load
  // makes it (nothing asked), its clock standing still.
  TMediaObject_PICEx* AddSlideshow(int Pictures, bool AutoModel = false);
  TMediaObject_RollText* AddRollText(const QStringList& Texts, bool AutoModel = false);
  static TDesignedMedia_PICEx* Designed(TMediaObject_PICEx* Media);
  static TDesignedMedia_RollText* Designed(TMediaObject_RollText* Media);

  // Selects the media alone, as a click on the design panel does.
  void Select(TMediaObject* Media, bool IsSame = false);

  // The one panel of this class in the action area, or nullptr (and a
  // failure when there are several).
  template <class TPanel>
  TPanel* Panel() const {
    const auto panels = pnlMediaAct->findChildren<TPanel*>(Qt::FindDirectChildrenOnly);
    EXPECT_LE(panels.size(), 1);
    return panels.isEmpty() ? nullptr : panels.first();
  }
  int PanelCount() const;
  TPropertyGridRow* Row(const QString& Caption) const;

  TTestHome Home;
  QTemporaryDir Dir;
  std::unique_ptr<TSystem> FSys;
  std::unique_ptr<QWidget> Window;
  TPropertyGrid* Grid = nullptr;
  QPointer<QWidget> pnlMediaAct;
  TEntity* Entity = nullptr;
  TEditMediaContext Context;
  std::unique_ptr<TSelectMediaControl> SelectControl;
};
