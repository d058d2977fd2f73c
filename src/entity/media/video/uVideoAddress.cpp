#include "entity/media/video/uVideoAddress.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include "common/components/uStringEx.h"

namespace {

const QStringList& AllowedSchemes() {
  static const QStringList schemes = {"http", "https", "rtmp", "rtsp", "mmsh", "mms"};
  return schemes;
}

QString SchemeOf(const QString& Address) {
  const int colon = Address.indexOf(QLatin1String("://"));
  return colon > 0 ? Address.left(colon).toLower() : QString();
}

}  // namespace

bool TVideoAddress::IsAllowedNetworkAddress(const QString& Address) {
  const QString address = Address.trimmed();
  if (!AllowedSchemes().contains(SchemeOf(address))) return false;
  // A host must follow; control characters and blanks have no place in it.
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  for (const QChar c : address)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace()) return false;
  return true;
}

QString TVideoAddress::Refusal(const QString& Address) {
  if (IsAllowedNetworkAddress(Address)) return {};
  return QStringLiteral("不支持的网络视频地址: %1 (只能播放 http、https、rtmp、rtsp 和 mms 地址)")
      .arg(TStringEx::Printable(Address.trimmed()));
}

QString TVideoAddress::PlayableAddress(const QString& Address) {
  const QString address = Address.trimmed();
  if (SchemeOf(address) == QLatin1String("mms"))
    return QStringLiteral("mmsh") + address.mid(address.indexOf(QLatin1String("://")));
  return address;
}

bool TVideoAddress::IsStillPicture(const QString& Path) {
  static const QStringList pictures = {"bmp", "jpg", "jpeg", "jpe", "gif", "png"};
  return pictures.contains(QFileInfo(Path.trimmed()).suffix().toLower());
}

TAvPlaySession::TOpenOptions TVideoAddress::FileOpenOptions() {
  return {{"protocol_whitelist", "file"}, {"probesize", "5000000"}, {"analyzeduration", "5000000"}};
}

TAvPlaySession::TOpenOptions TVideoAddress::NetworkOpenOptions() {
  // The transports under the allowed addresses (tls, tcp, udp, rtp) and
  // encrypted playlist segments (crypto); never file, concat, pipe or data.
  return {{"protocol_whitelist", "http,https,tls,tcp,udp,rtp,rtmp,rtsp,mmsh,crypto"},
          // Each read ends after 10 s without data (microseconds).
          {"rw_timeout", "10000000"},
          {"probesize", "5000000"},
          {"analyzeduration", "5000000"}};
}
