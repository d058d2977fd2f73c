/*
 * Reads a SOAP request down to its operation element, and writes responses and faults inside a
 * SOAP envelope. ParseRequest skips to the envelope's Body and hands the first element in it to
 * readElement, which builds a TSoapElement tree by recursion. Response and Fault both go through
 * envelope, which writes the Envelope and Body around whatever its callback writes. Names are kept
 * without their namespace, so callers look children up by local name.
 */
#include "uSoapMessage.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

namespace {

constexpr auto kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr auto kTempuri = "http://tempuri.org/";

bool readElement(QXmlStreamReader& xml, TSoapElement& Element, int Depth) {
  // Nesting deeper than 32 levels fails the whole parse instead of recursing further.
  if (Depth > 32) return false;
  Element.Name = xml.name().toString();
  QString text;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      TSoapElement child;
      if (!readElement(xml, child, Depth + 1)) return false;
      Element.Children.push_back(std::move(child));
    } else if (token == QXmlStreamReader::Characters) {
      // Text before, between and after child elements is joined, so mixed content comes out as one
      // string.
      text += xml.text();
    } else if (token == QXmlStreamReader::EndElement) {
      Element.Text = text.trimmed();
      return true;
    }
  }
  // Reaching the end without this element's end tag means a truncated or malformed document.
  return false;
}

void writeElement(QXmlStreamWriter& xml, const TSoapElement& Element) {
  xml.writeStartElement(Element.Name);
  // Text is written only for an element without children; the text of an element that has children
  // is dropped.
  if (Element.Children.empty()) xml.writeCharacters(Element.Text);
  for (const TSoapElement& child : Element.Children) writeElement(xml, child);
  xml.writeEndElement();
}

std::string envelope(const std::function<void(QXmlStreamWriter&)>& Body) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.writeStartDocument();
  xml.writeNamespace(QString::fromLatin1(kEnvelopeNs), QStringLiteral("soap"));
  xml.writeStartElement(QString::fromLatin1(kEnvelopeNs), QStringLiteral("Envelope"));
  xml.writeStartElement(QString::fromLatin1(kEnvelopeNs), QStringLiteral("Body"));
  Body(xml);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out.toStdString();
}

}  // namespace

const TSoapElement* TSoapElement::Find(const QString& aName) const {
  for (const TSoapElement& child : Children)
    if (child.Name == aName) return &child;
  return nullptr;
}

QString TSoapElement::Value(const QString& aName) const {
  const TSoapElement* child = Find(aName);
  // Only the first child of that name counts, and a missing child gives the same empty string as
  // an empty one.
  return child ? child->Text : QString();
}

bool TSoapMessage::ParseRequest(const std::string& Body, TSoapElement& Operation) {
  QXmlStreamReader xml(QByteArray::fromStdString(Body));
  bool inBody = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (!inBody) {
      inBody = xml.name() == QLatin1String("Body") &&
               xml.namespaceUri() == QLatin1String(kEnvelopeNs);
      continue;
    }
    return readElement(xml, Operation, 0);
  }
  return false;
}

std::string TSoapMessage::Response(const QString& Operation, const TSoapElement* Result) {
  return envelope([&](QXmlStreamWriter& xml) {
    xml.writeStartElement(Operation + QStringLiteral("Response"));
    // The default namespace is declared on the Response element, so it and the result inside it
    // are in that namespace: operation Clear gives ClearResponse holding ClearResult.
    xml.writeDefaultNamespace(QString::fromLatin1(kTempuri));
    if (Result) {
      TSoapElement named = *Result;
      named.Name = Operation + QStringLiteral("Result");
      writeElement(xml, named);
    }
    xml.writeEndElement();
  });
}

std::string TSoapMessage::Fault(const QString& Code, const QString& Text) {
  return envelope([&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QString::fromLatin1(kEnvelopeNs), QStringLiteral("Fault"));
    xml.writeTextElement(QStringLiteral("faultcode"), Code);
    xml.writeTextElement(QStringLiteral("faultstring"), Text);
    xml.writeEndElement();
  });
}
