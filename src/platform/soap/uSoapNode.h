#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// One XML element of a SOAP message, by its local name (prefixes and
// namespaces are dropped on reading: the services are read leniently).
// Text is the element's own text, trimmed; elements with children carry
// no text.
struct TSoapNode {
  QString Name;
  QString Text;
  std::vector<TSoapNode> Children;

  TSoapNode() = default;
  TSoapNode(QString aName, QString aText = {}) : Name(std::move(aName)), Text(std::move(aText)) {}
  TSoapNode(QString aName, std::vector<TSoapNode> aChildren)
      : Name(std::move(aName)), Children(std::move(aChildren)) {}

  // The first child of that name, or nullptr.
  const TSoapNode* Child(QStringView aName) const;
  // The text of the first child of that name; empty when there is none.
  QString ChildText(QStringView aName) const;
  // An xsd:int or xsd:boolean child; Default when missing or malformed.
  int ChildInt(QStringView aName, int Default = 0) const;
  bool ChildBool(QStringView aName, bool Default = false) const;

  static TSoapNode Int(QString aName, int Value) { return {std::move(aName), QString::number(Value)}; }
  static TSoapNode Bool(QString aName, bool Value) {
    return {std::move(aName), Value ? QStringLiteral("true") : QStringLiteral("false")};
  }
};
