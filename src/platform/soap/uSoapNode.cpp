/*
 * Lookups on a parsed node's children. Each takes the first child with the given name, and the
 * typed readers fall back to Default when the value is missing or unreadable.
 */
#include "platform/soap/uSoapNode.h"

const TSoapNode* TSoapNode::Child(QStringView aName) const {
  for (const TSoapNode& child : Children)
    if (child.Name == aName) return &child;
  return nullptr;
}

QString TSoapNode::ChildText(QStringView aName) const {
  const TSoapNode* child = Child(aName);
  return child ? child->Text : QString();
}

int TSoapNode::ChildInt(QStringView aName, int Default) const {
  bool ok = false;
  // Empty or non-numeric text, or a value outside the int range, fails toInt and yields Default.
  const int value = ChildText(aName).toInt(&ok);
  return ok ? value : Default;
}

bool TSoapNode::ChildBool(QStringView aName, bool Default) const {
  const QString text = ChildText(aName);
  if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
  if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  return Default;
}
