/*
 * Keeps a read-only text media showing the clock. A QTimer started in the constructor calls
 * SetDateTime every TickMs; it formats the injected clock's time, or the local time, in the
 * model's format. RefreshMedia lets a media read from a file keep its stored text once, and
 * SafeStop or a project being loaded stops the updates.
 */
#include "entity/media/datetime/uDesignedMedia_DateTime.h"

#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/media/datetime/uDateTimeText.h"
#include "entity/media/datetime/uMediaObject_DateTime.h"

TDesignedMedia_DateTime::TDesignedMedia_DateTime(TMediaObject_DateTime* aMediaObject,
                                                 bool IsDeSerialize, TClock aClock)
    : TDesignedMedia_Text_Basic(aMediaObject, true, IsDeSerialize),
      DateTimeModel(aMediaObject),
      FClock(std::move(aClock)) {
  EnableFullScreen = false;
  // A media read from a file keeps its stored text through the first refresh; a new one gets the
  // time at once.
  FKeepStoredText = IsDeSerialize;
  if (!IsDeSerialize) SetDateTime();
  FTimer = std::make_unique<QTimer>();
  FTimer->setInterval(TickMs);
  QObject::connect(FTimer.get(), &QTimer::timeout, [this] { SetDateTime(); });
  FTimer->start();
}

TDesignedMedia_DateTime::~TDesignedMedia_DateTime() {
  FTimer.reset();
}

void TDesignedMedia_DateTime::SetDateTime() {
  if (IsSafeStopping) return;
  if (Sys && Sys->FPublicObject && Sys->FPublicObject->FPubParameter &&
      Sys->FPublicObject->FPubParameter->SystemParameter &&
      Sys->FPublicObject->FPubParameter->SystemParameter->IsLoadingProject)
    return;
  const QDateTime now = FClock ? FClock() : QDateTime::currentDateTime();
  const QString text = TDateTimeText::Text(DateTimeModel->DateTimeFormat, now);
  // SetText runs only when the text differs, so most 500 ms ticks change nothing: the finest unit
  // shown is the minute.
  if (text != DateTimeModel->Text) SetText(text);
}

void TDesignedMedia_DateTime::RefreshMedia() {
  TDesignedMedia_Text_Basic::RefreshMedia();
  if (FKeepStoredText) {
    FKeepStoredText = false;
    return;
  }
  SetDateTime();
}

void TDesignedMedia_DateTime::SafeStop() {
  TDesignedMedia_Text_Basic::SafeStop();
  if (FTimer) FTimer->stop();
}
