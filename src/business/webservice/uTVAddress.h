#pragma once

#include <QString>
#include <mutex>

#include "business/webservice/uServiceTypes.h"

class TSystemParameter;

// Where viewers reach this computer's live show: the address on the local
// network, the public address the service sees, and the two ports, one for
// a recording published to the service, one for a recording kept local.
// Read by the window's thread and written by the start-up's worker.
class TTVAddress {
 public:
  // Both ports drawn at random from 3500 to 9499, different from each other.
  TTVAddress();

  QString LocalIP() const;
  QString HostAddress() const;
  void SetHostAddress(const QString& Address);
  int OnlinePlayComm() const;
  int LocalPlayComm() const;
  void SetOnlinePlayComm(int Port);
  // The next recording is also published to the service.
  bool IsOnlinePlay() const;
  void SetIsOnlinePlay(bool On);

  // Looks up the local address (an interface that is up, not the loopback).
  QString GetLocalIP();
  // Fixed ports from the settings replace the random ones where they are
  // switched on and above 100.
  void GetCommFromConfigFile(const TSystemParameter& Settings);
  // The port the live server listens on for the next recording.
  int BindComm() const;

  // "mms://" + the public address + ":" + the online port.
  QString DefaultInternetAddress() const;
  // "mms://" + the local address + ":" + Port.
  QString LanAddress(int Port) const;
  // What SetOnlineTVAddress registers for a local recording, and for a
  // published one (the user's own Internet address when given).
  TTVAddressData LocalList() const;
  TTVAddressData PublishingList(const QString& ChangedHostAddress) const;

  // The port an address names: from the end, the first ":" followed by a
  // number above 0 (up to the next ":"); 0 when there is none.
  static int PortOf(const QString& Address);

 private:
  mutable std::mutex FLock;
  QString FLocalIP;
  QString FHostAddress;
  int FOnlinePlayComm = 0;
  int FLocalPlayComm = 0;
  bool FIsOnlinePlay = false;
};
