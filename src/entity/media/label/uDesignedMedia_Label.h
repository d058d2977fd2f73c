#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

#include "entity/designed/uIPaintedContent.h"
#include "entity/designed/uMediaFrame.h"

class TMediaObject_Label;

// The label on the page: one caption in the label's own font (9-point
// 宋体, black), on the label colour or see-through.
class TDesignedMedia_Label : public TMediaFrame, public IPaintedContent {
 public:
  // The label control's colour (the button face grey).
  static constexpr std::int32_t LabelColor = 0xF0F0F0;

  TDesignedMedia_Label(TMediaObject_Label* aMediaObject, bool IsDeSerialize);
  ~TDesignedMedia_Label() override;

  void RefreshMedia() override;
  void UpdatePosition() override;
  void ShowLabel(const QString& Caption);
  static constexpr std::int32_t LabelFontColor = 0;  // clBlack
  // The label's own font (none without a GUI application).
  static QFont LabelFont();

  void PaintContent(QImage& Target) override;
  int RepaintInterval() const override { return 0; }

  TMediaObject_Label* const Model;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;

 private:
  // Under the render-state lock.
  QString FText;
  QFont FFont;
};
