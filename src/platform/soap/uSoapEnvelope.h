#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/soap/uSoapNode.h"

// SOAP 1.1 messages of the ".asmx" kind: every operation and type in the
// namespace "http://tempuri.org/", UTF-8.
class TSoapEnvelope {
 public:
  static constexpr auto csNamespace = "http://tempuri.org/";

  // <soap:Envelope><soap:Body><Operation xmlns="http://tempuri.org/">
  // Parameters...</Operation></soap:Body></soap:Envelope>
  static QByteArray Request(const QString& Operation, const std::vector<TSoapNode>& Parameters);
  // The SOAPAction header's value, quoted as the services expect.
  static QByteArray Action(const QString& Operation);

  struct TAnswer {
    bool Ok = false;
    // The body's first element (the "…Response"); an empty answer gives a
    // node with no name.
    TSoapNode Response;
    // Not Ok: the fault's text, or why the message could not be read.
    QString Fault;
    bool IsFault = false;
  };
  // Reads an answer leniently: any prefixes, whitespace, an empty body
  // element. Element depth and count are bounded.
  static TAnswer Parse(const QByteArray& Xml);
};
