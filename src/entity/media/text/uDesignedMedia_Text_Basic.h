#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "entity/designed/uMediaFrame.h"

class TMediaObject_Text_Basic;

// The text family on the page: its text in a frame (on the design panel,
// the face's text control with its in-place editor), and the text, font and colours the frames draw
// with. The media is made as tall as its wrapped lines (plus the border when one is set) whenever
// what it wraps by changes: its text, font, width or border; a text read from a project keeps its
// stored height until then. Without a design panel only the render state and the border exist.
class TDesignedMedia_Text_Basic : public TMediaFrame {
 public:
  // IsDeSerialize: rebuilt from a project file (the reader refreshes it);
  // otherwise the media was just created and starts in its editor.
  TDesignedMedia_Text_Basic(TMediaObject_Text_Basic* aMediaObject, bool aIsOnlyRead,
                            bool IsDeSerialize);
  ~TDesignedMedia_Text_Basic() override;

  void RefreshMedia() override;
  void UpdatePosition() override;
  // The design focus moved to another media: leave the in-place editor.
  void OnLostFocuse();

  // Applies text, font, colours, transparency and blend to the control and
  // the render state.
  void ShowText();
  // Puts a text into the media as if typed (the in-place editor reports
  // each change here).
  void SetText(const QString& Text);
  // The frame height the model's text needs at the model's width.
  int FittedHeight() const;

  TMediaObject_Text_Basic* const Model;
  const bool IsOnlyRead;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;

 private:
  // What RefreshMedia does: border, height fitted (unless KeepHeight) when
  // what the text wraps by changed, place, look, bag.
  void ApplyModel(bool KeepHeight);
  void OnTSTextChangHeigth();

  // What the height was last fitted to (font, width, border, text).
  QString FitKey() const;

  QString FFittedKey;
  bool FKeepStoredHeight = false;
  // Under the render-state lock. The font travels as its description: each
  // snapshot builds a font of its own, so no two threads share one.
  QString FText;
  QString FFontDesc;
  std::int32_t FFontColor = 0;
  std::int32_t FColor = 0;
  bool FTransparent = false;
};
