#pragma once

// Where a design change was made: the page designed and the view shown, by
// their positions in the programme. Undoing or redoing a change first goes
// back there, so that the user sees it and the view that is shown keeps it.
struct TDesignPlace {
  int Page = -1;
  // -1: the page's current view.
  int View = -1;
};
