/*
 * Writes SOAP 1.1 requests and reads the answers. Request and Action give the body and the header
 * that the transport posts. Parse turns the reply body into a TAnswer by reading the first element
 * inside Body through the recursive readNode, which bounds depth and element count.
 */
#include "platform/soap/uSoapEnvelope.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr auto kSoapNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr int kMaxDepth = 32;
constexpr int kMaxElements = 100000;

// A leaf writes its escaped text, and a node with children writes only the children, so a node's
// Text is dropped as soon as it has any child.
void writeNode(QXmlStreamWriter& xml, const TSoapNode& Node) {
  xml.writeStartElement(Node.Name);
  if (Node.Children.empty()) {
    xml.writeCharacters(Node.Text);
  } else {
    for (const TSoapNode& child : Node.Children) writeNode(xml, child);
  }
  xml.writeEndElement();
}

// Reads the element the reader stands on (a StartElement) with everything
// in it. False when the message is malformed or too deep or too large.
bool readNode(QXmlStreamReader& xml, TSoapNode& Node, int Depth, int& Count) {
  // Count is shared by the whole parse, so the 100000 bound covers all elements together rather
  // than each branch on its own.
  if (Depth > kMaxDepth || ++Count > kMaxElements) return false;
  Node.Name = xml.name().toString();
  QString text;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement: {
        TSoapNode child;
        if (!readNode(xml, child, Depth + 1, Count)) return false;
        Node.Children.push_back(std::move(child));
        break;
      }
      case QXmlStreamReader::Characters:
        // Text is gathered across the pieces the reader splits it into, and it is kept only when
        // the element turns out to be a leaf.
        text += xml.text();
        break;
      case QXmlStreamReader::EndElement:
        if (Node.Children.empty()) Node.Text = text.trimmed();
        return true;
      default:
        break;
    }
  }
  // The data ended before this element's end tag, so the message is truncated or malformed.
  return false;
}

}  // namespace

QByteArray TSoapEnvelope::Request(const QString& Operation,
                                  const std::vector<TSoapNode>& Parameters) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.writeStartDocument();
  // These are declared before the Envelope starts, so they land on the root element.
  xml.writeNamespace(QString::fromLatin1(kSoapNamespace), QStringLiteral("soap"));
  xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                     QStringLiteral("xsi"));
  xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
  xml.writeStartElement(QString::fromLatin1(kSoapNamespace), QStringLiteral("Envelope"));
  xml.writeStartElement(QString::fromLatin1(kSoapNamespace), QStringLiteral("Body"));
  xml.writeStartElement(Operation);
  // It is added after the operation element opens, so that element and its unprefixed parameters
  // fall in the service namespace.
  xml.writeDefaultNamespace(QString::fromLatin1(csNamespace));
  for (const TSoapNode& parameter : Parameters) writeNode(xml, parameter);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

QByteArray TSoapEnvelope::Action(const QString& Operation) {
  // The result is the namespace followed by the operation name, in double quotes.
  return '"' + QByteArray(csNamespace) + Operation.toUtf8() + '"';
}

TSoapEnvelope::TAnswer TSoapEnvelope::Parse(const QByteArray& Xml) {
  TAnswer answer;
  QXmlStreamReader xml(Xml);
  int count = 0;
  bool inBody = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (!inBody) {
      // Elements before Body, such as the Envelope or a Header, are passed over. name() is the
      // local name, so any prefix matches.
      inBody = xml.name() == QLatin1String("Body");
      continue;
    }
    TSoapNode first;
    if (!readNode(xml, first, 0, count)) {
      answer.Fault = xml.hasError() ? xml.errorString() : QStringLiteral("message too deep or too large");
      return answer;
    }
    if (first.Name == QLatin1String("Fault")) {
      answer.IsFault = true;
      answer.Fault = first.ChildText(u"faultstring");
      // faultstring is preferred, and faultcode stands in when it is missing or empty.
      if (answer.Fault.isEmpty()) answer.Fault = first.ChildText(u"faultcode");
      return answer;
    }
    answer.Ok = true;
    answer.Response = std::move(first);
    return answer;
  }
  if (inBody && !xml.hasError()) {
    // A body with nothing in it: an operation without a result.
    answer.Ok = true;
    return answer;
  }
  answer.Fault = xml.hasError() ? xml.errorString() : QStringLiteral("no SOAP body");
  return answer;
}
