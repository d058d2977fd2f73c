#pragma once

#include <QString>

// Names a media by where it sits in the programme, not by its address: the
// media object a change was made to may have been freed and built again
// since (a delete undone and redone), while its place stays the same as long
// as every change of pages and media goes through the undo stack.
struct TMediaRef {
  // Item values for the media a page owns itself.
  static constexpr int csWhiteBoard = -1;
  static constexpr int csPageMusic = -3;
  static constexpr int csNone = -2;

  int Page = -1;
  // The index in the page's designed-object list, or one of the above.
  int Item = csNone;
  // The media class, checked when the media is looked up again.
  QString ClassName;

  bool IsValid() const { return Page >= 0 && Item != csNone; }
  bool IsListItem() const { return Page >= 0 && Item >= 0; }
};
