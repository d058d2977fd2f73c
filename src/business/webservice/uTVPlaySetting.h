#pragma once

#include <QString>
#include <functional>

class TWebService;

// What "录制视频" does once the user has chosen: whether the show can be
// published from here, and registering the chosen mode's addresses and
// playing state with the service. Runs on a worker thread; it changes no
// settings itself (the window applies the outcome on its own thread).
class TTVPlaySetting {
 public:
  struct TChoice {
    bool Publish = false;
    int CategoryIndex = 0;
    QString Summary;
    QString ChangedHostAddress;  // the user's own Internet address, or empty
  };
  struct TOutcome {
    // The account has logged in again elsewhere: nothing was registered and
    // the recording must not start.
    bool RepeatLogin = false;
    // Nothing was registered: why, in the user's words.
    QString Refusal;
    // Registered, but the service did not take the addresses: why. The
    // window asks whether to record anyway.
    QString AddressError;
    // The first address registered (the one viewers are sent to).
    QString OnlinePlayAdress;
  };
  // Whether viewers from outside reach this computer on a port.
  using TPortCheck = std::function<bool(const QString& Host, int Port)>;

  // The subject of a published show: at most 50 bytes, not blank. Empty
  // when it is acceptable.
  static QString SubjectRefusal(const QString& Summary);
  // The real check: listens on the port and connects to the host within
  // 500 ms.
  static bool CheckPort(const QString& Host, int Port);

  // First asks whether the account is in use elsewhere (a recording never
  // starts then), then checks and registers the choice.
  static TOutcome Register(TWebService& Web, const TChoice& Choice, const TPortCheck& PortCheck);
};
