#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "views/actpanel/uMediaActPanel.h"

class TDesignedMedia_PICEx;
class TPropertyView_PICEx;
class TViewImageBarControl_ImageEx;
class TViewImageBarControlThread;
class TViewImageBarFrame;

// The slideshow's action panel: previous and next picture, the picture
// number, automatic play, and the image browse bar with its page buttons.
// It owns the bar: its controls, its controller and the worker that runs
// the controller, made when the panel is handed its media.
class TMediaActPanel_PICEx : public TMediaActPanel {
  Q_OBJECT
 public:
  explicit TMediaActPanel_PICEx(QWidget* Parent = nullptr);
  ~TMediaActPanel_PICEx() override;

  void SetDesignedMedia(TDesignedMedia* ADesignedMedia) override;

  // Shows current + 1 and "/ " + count; hides both when count is 0.
  void SetMediaPicIndex(int aCurrentMediaPicIndex, int aMediaPicIndexCount);
  // The property view's automatic-play row changed: the box follows
  // without calling back.
  Q_INVOKABLE void SetAutoMedia(bool IsAutoMedia);

  TDesignedMedia_PICEx* DesignedMedia() const { return FDesignedMedia; }
  TViewImageBarControlThread* ViewImageBarControlThread() const { return FThread.get(); }

  QPushButton* btnPrevious = nullptr;
  QPushButton* btnNext = nullptr;
  QCheckBox* cbAutoModel = nullptr;
  QLineEdit* edtMediaPicIndex = nullptr;
  QLabel* lbMediaPicCount = nullptr;
  QToolButton* btnPreviousPage = nullptr;
  QFrame* Panel1 = nullptr;
  TViewImageBarFrame* ViewImageBarFrame = nullptr;
  QToolButton* btnNextPage = nullptr;

 protected:
  void ParentResized(const QSize& Size) override;

 private:
  // Stops automatic play before the user steps by hand; the property row
  // and the box follow.
  void StopAutoPlaying();
  void OnNextClick();
  void OnPreviousClick();
  void OnMediaPicIndexEnter();
  void OnAutoModelClick(bool Checked);
  void OnViewImageBarImageClick(int Index, int MediaIndex);
  TPropertyView_PICEx* PropertyView_PICEx();
  // Ends the bar's worker and lets go of the media.
  void ReleaseDesignedMedia();

  TDesignedMedia_PICEx* FDesignedMedia = nullptr;
  std::weak_ptr<const void> FDesignedMediaAlive;
  std::unique_ptr<TViewImageBarControl_ImageEx> FControl;
  std::unique_ptr<TViewImageBarControlThread> FThread;
};
