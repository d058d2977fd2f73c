#pragma once

#include <QDateTime>
#include <QTimer>
#include <functional>
#include <memory>

#include "entity/media/text/uDesignedMedia_Text_Basic.h"

class TMediaObject_DateTime;

// The date-time media on the page: a read-only text that shows the current
// date and/or time in its format, refreshed twice a second on the GUI
// thread, on the design panel and during a show alike.
class TDesignedMedia_DateTime : public TDesignedMedia_Text_Basic {
 public:
  using TClock = std::function<QDateTime()>;
  static constexpr int TickMs = 500;

  // aClock: nullptr is the local time now.
  TDesignedMedia_DateTime(TMediaObject_DateTime* aMediaObject, bool IsDeSerialize,
                          TClock aClock = nullptr);
  ~TDesignedMedia_DateTime() override;

  void RefreshMedia() override;
  void SafeStop() override;
  // Puts the text for the clock's time into the media.
  void SetDateTime();

  TMediaObject_DateTime* const DateTimeModel;

 private:
  const TClock FClock;
  std::unique_ptr<QTimer> FTimer;
  // A media read from a project keeps its stored text through the reader's
  // refresh (loading and saving again changes no byte); the clock's next
  // tick brings the time.
  bool FKeepStoredText = false;
};
