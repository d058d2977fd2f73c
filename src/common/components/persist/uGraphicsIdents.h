#pragma once

#include "common/components/persist/uIdentTable.h"

// The standard symbolic names that component streams use for colours, font
// character sets and font styles. Colours are 0x00BBGGRR; system colours are
// 0xFF000000 plus the system colour index.
const TIdentTable& ColorIdents();
const TIdentTable& FontCharsetIdents();
// Set elements of a font style by ordinal: fsBold, fsItalic, fsUnderline, fsStrikeOut.
const TIdentTable& FontStyleIdents();
