#pragma once

#include <QString>
#include <atomic>
#include <vector>

#include "platform/soap/uSoapNode.h"

class TSoapTransport;

// What one service call gave: the operation's "…Result" element, or why
// there is none. Every failure (network, HTTP, SOAP fault, an answer that
// is no SOAP) ends here, with one message for the user.
struct TSoapResult {
  bool Ok = false;
  TSoapNode Result;
  QString Error;

  static TSoapResult Failure(QString Why) {
    TSoapResult r;
    r.Error = std::move(Why);
    return r;
  }
};

// A client of one ".asmx" service at BaseUrl + EndpointPath.
class TSoapClient {
 public:
  TSoapClient(TSoapTransport& aTransport, QString aEndpointPath);

  // The service's base address, "http://host[:port]" (https allowed).
  void SetBaseUrl(const QString& aBaseUrl) { FBaseUrl = aBaseUrl; }
  QString Url() const;

  TSoapResult Call(const QString& Operation, const std::vector<TSoapNode>& Parameters,
                   const std::atomic<bool>* Cancel = nullptr) const;

 private:
  TSoapTransport& FTransport;
  QString FEndpointPath;
  QString FBaseUrl;
};
