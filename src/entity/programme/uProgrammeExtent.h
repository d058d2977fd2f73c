#pragma once

class TScenePageList;

// How the programme's media lie against a page size: a smaller design panel
// hides whatever reaches past it on any page.
class TProgrammeExtent {
 public:
  // Media (whiteboards aside) of every page that reach past Width × Height.
  static int MediaBeyond(const TScenePageList& Pages, int Width, int Height);
};
