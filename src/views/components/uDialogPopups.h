#pragma once

class QDialog;

// A dialog kept for reuse (the picture choosers) is only hidden when it
// closes. Its name completer fills its list as the folder is read, so after
// a quick Enter the completer's list may appear once the dialog is gone and
// stay over the window, where no click closes it.
class TDialogPopups {
 public:
  // From now on, closing Dialog also hides its completers' lists.
  static void HideOnClose(QDialog* Dialog);
};
