#pragma once

#include <QPoint>
#include <QWidget>

class IScenePage;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TPageBrowseManagement;

// The page-note window: a small stay-on-top window without a caption bar.
// Its sky-blue title "页注释" moves it when dragged; its memo shows the note
// of the node selected in the page browse tree and stores every edit into
// that page or view as it is typed.
class TPageViewNoteForm : public QWidget {
  Q_OBJECT
 public:
  explicit TPageViewNoteForm(QWidget* parent = nullptr);

  // Shows the window; on its first showing only, its right edge goes 2
  // pixels left of PropertyViewLeftTop and its top 2 pixels below it.
  void ShowForm(const QPoint& PropertyViewLeftTop);
  // "页注释(F3)": shows the window, or hides it when it is visible.
  void ToggleForm(const QPoint& PropertyViewLeftTop);
  // Fills the memo; only the user's typing is stored back.
  void SetNote(const QString& Note);
  // Edits go to aScenePage's SetNote; notes shown by aBrowse fill the memo.
  void Attach(TPageBrowseManagement* aBrowse, IScenePage* aScenePage);

  bool IfFirstShow = true;
  QLabel* pnlTitle = nullptr;
  QToolButton* btnHide = nullptr;
  QPlainTextEdit* memNote = nullptr;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void memoChanged();

  IScenePage* FScenePage = nullptr;
  bool FFilling = false;
  bool FDragging = false;
  QPoint FDragOffset;  // from the window's top-left to the grab point
};

// The application's page-note window; null before it is created.
extern TPageViewNoteForm* PageViewNoteForm;
