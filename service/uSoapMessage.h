#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <string>
#include <vector>

// The service's own reading and writing of SOAP 1.1 messages (kept apart
// from the program's client on purpose: a second reading of the contract).
struct TSoapElement {
  QString Name;
  QString Text;
  std::vector<TSoapElement> Children;
  const TSoapElement* Find(const QString& aName) const;
  QString Value(const QString& aName) const;

  // A result that is only text (its name is the operation's), and a named
  // field of a result.
  static TSoapElement OfText(QString Value) { return Field({}, std::move(Value)); }
  static TSoapElement Field(QString Name, QString Value) {
    TSoapElement e;
    e.Name = std::move(Name);
    e.Text = std::move(Value);
    return e;
  }
  static TSoapElement OfBool(bool Value) { return OfText(Value ? "true" : "false"); }
};

// What an operation answers: its result element (its name is replaced by
// "…Result"), none for an empty response; Known is false for an operation
// the service does not have.
struct TServiceAnswer {
  bool Known = true;
  std::optional<TSoapElement> Result;
};

class TSoapMessage {
 public:
  // The operation (the body's first element) and its parameters; false when
  // the request is no SOAP envelope.
  static bool ParseRequest(const std::string& Body, TSoapElement& Operation);
  // <Operation + "Response"><Operation + "Result">…</…Result></…Response>;
  // Result's own name is replaced. Without a result: an empty response.
  static std::string Response(const QString& Operation, const TSoapElement* Result);
  static std::string Fault(const QString& Code, const QString& Text);
};
