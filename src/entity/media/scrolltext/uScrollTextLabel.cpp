/*
 * Declares the scrolling label's stored properties in their stream order. Alignment and layout are
 * stored by name through two local name tables, and the direction uses the shared scroll-direction
 * table.
 */
#include "entity/media/scrolltext/uScrollTextLabel.h"

#include "common/components/persist/uPropertyList.h"

namespace {
// The names follow the enum order, so index 0 is taLeftJustify, 1 is taRightJustify and 2 is
// taCenter.
const TIdentTable& alignmentIdents() {
  static const TIdentTable table =
      TIdentTable::FromNames({"taLeftJustify", "taRightJustify", "taCenter"});
  return table;
}
const TIdentTable& layoutIdents() {
  static const TIdentTable table = TIdentTable::FromNames({"tlTop", "tlCenter", "tlBottom"});
  return table;
}
}  // namespace

void TScrollTextLabel::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Enumeration("Alignment", &TScrollTextLabel::Alignment, alignmentIdents());
  List.Color("Color", &TScrollTextLabel::Color);
  List.Object("Font", &TScrollTextLabel::Font);
  List.Enumeration("Layout", &TScrollTextLabel::Layout, layoutIdents());
  List.Boolean("WordWrap", &TScrollTextLabel::WordWrap);
  List.Integer("Interval", &TScrollTextLabel::Interval);
  List.Integer("Step", &TScrollTextLabel::Step);
  List.String("ScrollText", &TScrollTextLabel::ScrollText);
  List.Enumeration("ScrollDirection", &TScrollTextLabel::ScrollDirection, ScrollDirectIdents());
}
