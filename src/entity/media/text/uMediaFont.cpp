/*
 * Declares the font's five stored properties. Charset may be written as an identifier or as a
 * number, and Style as a set of the font style identifiers.
 */
#include "entity/media/text/uMediaFont.h"

#include "common/components/persist/uGraphicsIdents.h"
#include "common/components/persist/uPropertyList.h"

void TMediaFont::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.IdentOrInteger("Charset", &TMediaFont::Charset, FontCharsetIdents());
  List.Color("Color", &TMediaFont::Color);
  List.Integer("Height", &TMediaFont::Height);
  List.String("Name", &TMediaFont::Name);
  List.Set("Style", &TMediaFont::Style, FontStyleIdents());
}
