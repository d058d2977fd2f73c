#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

#include "entity/designed/uDesignedObjectList.h"
#include "entity/programme/uScenePage.h"

// A one-page programme at 640 × 480 on a whiteboard of one colour (0xBBGGRR,
// as the project file keeps it), holding what Shape puts on the page, saved
// where the command line can render and record it. Every media on the page
// is made and refreshed as the design panel would.
bool WriteOnePageProgramme(const QString& File, std::uint32_t BoardColor,
                           const std::function<void(TScenePage&)>& Shape);

// A media of that class on the page at Rect, without a frame.
template <class TMedia>
TMedia& AddPageMedia(TScenePage& Page, const char* ClassName, const QRect& Rect) {
  TDesignedObject& item = Page.FDesignedObjectList->AddMedia(QLatin1String(ClassName));
  auto& media = static_cast<TMedia&>(*item.MediaObject);
  media.Left = Rect.left();
  media.Top = Rect.top();
  media.Width = Rect.width();
  media.Height = Rect.height();
  media.FrameBorderStyle = 0;
  return media;
}
