#pragma once

#include <QPointer>

#include "views/designpanel/uMediaFrameFace.h"
#include "views/media/text/uTSText.h"

class TDesignedMedia_Text_Basic;

// The text family on the design panel: a TTSText in the frame, painting the
// text as frames show it, with its in-place editor; every edit goes to the
// media as typed text.
class TMediaFace_Text : public TMediaFrameFace {
 public:
  TMediaFace_Text(TDesignedMedia_Text_Basic& aMedia, QWidget* aPageContainer);
  ~TMediaFace_Text() override;

  TTSText* TSText() const { return FTSText.data(); }
  void RefreshContent() override;
  void BeginEditing() override;
  void EndEditing() override;

 private:
  TDesignedMedia_Text_Basic& FTextMedia;
  QPointer<TTSText> FTSText;
};
