#pragma once

#include <QDialog>

#include "entity/programme/pagemedia/uPageMedia_Cursor.h"

class QAbstractButton;
class QListWidget;
class IScenePage;
class TPageMedia_CursorList;

// "选择光标": the installed presentation cursors as large icons captioned
// with their numbers. "确定" (or a double-click) chooses the selected one,
// "禁止光标" switches the presentation cursor off, "取消" changes nothing.
class TSelectCursorForm : public QDialog {
  Q_OBJECT
 public:
  // Done codes besides Accepted and Rejected.
  static constexpr int mrNo = 2;

  TSelectCursorForm(const TPageMedia_CursorList& aCursorList, int aPreset,
                    QWidget* parent = nullptr);

  // The chosen number: the selected entry's, the preset without a selection.
  int ChosenCursor() const;
  QListWidget* List() const { return lvCursor; }

  // Runs the window modally; the shape TPageMedia_Cursor::SelectCursor asks for.
  static TPageMedia_Cursor::TSelection Ask(const TPageMedia_CursorList& aCursorList, int aPreset);
  // The button "光标(F2)" opens the window for the current page's cursor.
  static void BindButton(QAbstractButton* aButton, IScenePage* aScenePage);

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  int FPreset;
  QListWidget* lvCursor;
};
