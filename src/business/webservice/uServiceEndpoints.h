#pragma once

#include <QString>

// Where the four services answer on the service's host.
struct TServiceEndpoints {
  static QString VWebService() { return QStringLiteral("/CADMYRAService/VWebService.asmx"); }
  static QString TVService() { return QStringLiteral("/CADMYRAService/TVService.asmx"); }
  static QString ADWebService() { return QStringLiteral("/CADMYRAService/ADWebService.asmx"); }
  static QString UploadTVFileService() {
    return QStringLiteral("/CADMYRAService/UploadTVFileService.asmx");
  }

  // The base address for a configured service address: "host[:port]"
  // means http; an address that names http:// or https:// keeps it.
  static QString BaseUrl(const QString& WebAddress) {
    const QString address = WebAddress.trimmed();
    if (address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://")))
      return address;
    return QStringLiteral("http://") + address;
  }
};
