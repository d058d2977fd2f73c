#pragma once

#include <QMetaObject>
#include <QPointer>
#include <memory>

class QSocketNotifier;
class TCursorPointerTracker;
class TMainForm;
class TMainFormSoundLinks;
class TMainFormTitle;
class TPageBrowseManagement;
class TPropertyClickWatcher;
class TRecordingRecovery;
class TShowCommands;
class TShowPanelMirror;

// Joins the main window to the running program once the object tree
// exists: the page browse tree, the page-note window, the presentation
// cursor, the property panel's click-away commit, the design-time edit
// commands, the show, the repair of recordings an earlier run left
// unfinished and the close that a termination signal asks for. Made after the layers and before the
// first programme opens; freed before the object tree goes, since its parts hold on to the
// programme's pages.
class TMainFormLinks {
 public:
  explicit TMainFormLinks(TMainForm& aMainForm);
  ~TMainFormLinks();
  TMainFormLinks(const TMainFormLinks&) = delete;
  TMainFormLinks& operator=(const TMainFormLinks&) = delete;

  TPageBrowseManagement* PageBrowse() const { return FPageBrowse.get(); }
  TShowCommands* ShowCommands() const { return FShowCommands.get(); }
  TShowPanelMirror* ShowMirror() const { return FShowMirror.get(); }

 private:
  void LinkEditCommands();
  void LinkPageBrowse();
  void LinkShow();
  void LinkSafety();
  void LinkUndo();
  // "撤销" and "重做" follow the undo stack.
  void RefreshUndoCommands();

  TMainForm& FMainForm;
  std::unique_ptr<TPageBrowseManagement> FPageBrowse;
  std::unique_ptr<TCursorPointerTracker> FCursorTracker;
  std::unique_ptr<TPropertyClickWatcher> FPropertyClickWatcher;
  // Outlives the show commands, whose hooks reach it.
  std::unique_ptr<TShowPanelMirror> FShowMirror;
  std::shared_ptr<TShowCommands> FShowCommands;
  std::unique_ptr<TRecordingRecovery> FRecovery;
  std::unique_ptr<TMainFormSoundLinks> FSoundLinks;
  std::unique_ptr<QSocketNotifier> FTerminationNotifier;
  // A child of the window; it goes with the links, before the programme.
  QPointer<TMainFormTitle> FTitle;
  QMetaObject::Connection FUndoState;
};
