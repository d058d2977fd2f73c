#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "views/actpanel/uMediaActPanel.h"

class TDesignedMedia_RollText;
class TPropertyView_RollText;

// The page-flip text's action panel: the list of texts ("1)  text"), the
// number of the text shown, previous and next (both wrap), and automatic
// flipping. Stepping by hand ends automatic flipping.
class TMediaActPanel_RollText : public TMediaActPanel {
  Q_OBJECT
 public:
  explicit TMediaActPanel_RollText(QWidget* Parent = nullptr);
  ~TMediaActPanel_RollText() override;

  void SetDesignedMedia(TDesignedMedia* ADesignedMedia) override;

  // The list, then the automatic mode, from the media.
  void InitParm();
  void SetTextList();
  // The box follows the media object's AutoModel without calling back.
  void SetAutoModel();
  // The number and the list row follow the text shown.
  void SetCurrentIndex();

  TDesignedMedia_RollText* DesignedMedia() const { return FDesignedMedia; }
  // The list as one text when the list box was last filled.
  QString CurrentTextList;

  QCheckBox* cbAutoModel = nullptr;
  QLineEdit* edtTextIndex = nullptr;
  QLabel* lbTextCount = nullptr;
  QPushButton* btnPrevious = nullptr;
  QPushButton* btnNext = nullptr;
  QListWidget* lbTextList = nullptr;

 protected:
  void ParentResized(const QSize& Size) override;

 private:
  // Ends automatic flipping before a step by hand; the property row and
  // the box follow.
  void ClearAutoModel();
  void OnTextIndexEnter();
  void OnAutoModelClick(bool Checked);
  TPropertyView_RollText* PropertyView_RollText();
  void ReleaseDesignedMedia();

  TDesignedMedia_RollText* FDesignedMedia = nullptr;
  std::weak_ptr<const void> FDesignedMediaAlive;
  bool FTextListShown = false;
};
