/*
 * Holds where viewers reach the live show, with every field guarded by the one mutex FLock. Each
 * accessor takes the lock for a single read or write. The list builders combine several accessors,
 * and each of those locks separately, so the lock is never held across a whole list.
 * GetHostAddress in TTVService and GetCommFromConfigFile fill the state. LocalList and
 * PublishingList turn it into the items that SetOnlineTVAddress registers. PortOf reads a port
 * back out of an address text.
 */
#include "business/webservice/uTVAddress.h"

#include <QRandomGenerator>

#include "common/params/uSystemParameter.h"
#include "platform/net/uLocalAddress.h"

namespace {

// bounded(6000) yields 0 to 5999, so every port is between 3500 and 9499.
int RandomPort() { return 3500 + int(QRandomGenerator::global()->bounded(6000)); }

TTVAddressItem Item(int IPType, const QString& Address, int Port) {
  TTVAddressItem item;
  item.IPType = IPType;
  item.IPAdress = Address;
  item.Com = QString::number(Port);
  return item;
}

}  // namespace

TTVAddress::TTVAddress() : FOnlinePlayComm(RandomPort()) {
  // Draws again until the two ports differ; if both come out as 4200, the local port is redrawn.
  do FLocalPlayComm = RandomPort();
  while (FLocalPlayComm == FOnlinePlayComm);
}

QString TTVAddress::LocalIP() const {
  std::lock_guard lock(FLock);
  return FLocalIP;
}

QString TTVAddress::HostAddress() const {
  std::lock_guard lock(FLock);
  return FHostAddress;
}

void TTVAddress::SetHostAddress(const QString& Address) {
  std::lock_guard lock(FLock);
  FHostAddress = Address;
}

int TTVAddress::OnlinePlayComm() const {
  std::lock_guard lock(FLock);
  return FOnlinePlayComm;
}

int TTVAddress::LocalPlayComm() const {
  std::lock_guard lock(FLock);
  return FLocalPlayComm;
}

void TTVAddress::SetOnlinePlayComm(int Port) {
  std::lock_guard lock(FLock);
  FOnlinePlayComm = Port;
}

bool TTVAddress::IsOnlinePlay() const {
  std::lock_guard lock(FLock);
  return FIsOnlinePlay;
}

void TTVAddress::SetIsOnlinePlay(bool On) {
  std::lock_guard lock(FLock);
  FIsOnlinePlay = On;
}

QString TTVAddress::GetLocalIP() {
  // The interface lookup runs before the lock is taken, so a slow lookup never blocks the readers.
  const QString address = TLocalAddress::FirstIPv4();
  std::lock_guard lock(FLock);
  FLocalIP = address;
  return address;
}

void TTVAddress::GetCommFromConfigFile(const TSystemParameter& Settings) {
  std::lock_guard lock(FLock);
  // A switched-on setting of 0 or 80 is ignored and the random port stays; only values above 100
  // replace it.
  if (Settings.IsActiveLocalPlayComm && Settings.LocalPlayComm > 100)
    FLocalPlayComm = Settings.LocalPlayComm;
  if (Settings.IsActiveOnlinePlayComm && Settings.OnlinePlayComm > 100)
    FOnlinePlayComm = Settings.OnlinePlayComm;
}

int TTVAddress::BindComm() const {
  std::lock_guard lock(FLock);
  return FIsOnlinePlay ? FOnlinePlayComm : FLocalPlayComm;
}

QString TTVAddress::DefaultInternetAddress() const {
  std::lock_guard lock(FLock);
  return QStringLiteral("mms://%1:%2").arg(FHostAddress).arg(FOnlinePlayComm);
}

QString TTVAddress::LanAddress(int Port) const {
  std::lock_guard lock(FLock);
  return QStringLiteral("mms://%1:%2").arg(FLocalIP).arg(Port);
}

TTVAddressData TTVAddress::LocalList() const {
  // The port is read once and used for both items. FLock is not held here because std::mutex is
  // not recursive and LanAddress and HostAddress lock it again.
  const int port = LocalPlayComm();
  TTVAddressData data;
  data.TVAddressList.push_back(Item(2, LanAddress(port), port));
  // Both items carry the local port in Com; only the host differs, LAN address against the public
  // address.
  data.TVAddressList.push_back(Item(3, QStringLiteral("mms://%1:%2").arg(HostAddress()).arg(port), port));
  return data;
}

TTVAddressData TTVAddress::PublishingList(const QString& ChangedHostAddress) const {
  const int port = OnlinePlayComm();
  TTVAddressData data;
  const QString internet =
      ChangedHostAddress.trimmed().isEmpty() ? DefaultInternetAddress() : ChangedHostAddress.trimmed();
  data.TVAddressList.push_back(Item(1, internet, port));
  data.TVAddressList.push_back(Item(2, LanAddress(port), port));
  return data;
}

int TTVAddress::PortOf(const QString& Address) {
  for (qsizetype at = Address.lastIndexOf(QLatin1Char(':')); at >= 0;
       at = at > 0 ? Address.lastIndexOf(QLatin1Char(':'), at - 1) : -1) {
    bool ok = false;
    const qsizetype next = Address.indexOf(QLatin1Char(':'), at + 1);
    // Takes the text up to the next colon. For "host:8080:" the last colon yields an empty text,
    // which fails, and the one before it yields 8080.
    const int port = Address.mid(at + 1, next < 0 ? -1 : next - at - 1).toInt(&ok);
    if (ok && port > 0) return port;
  }
  return 0;
}
