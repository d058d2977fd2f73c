#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class ILayOutConDLL;
class IPubConList;
class TDesignUndo;
class TDesignedObjectManager;
class TMediaData;
class TMediaModule;
class TMediaObject;
class TScenePageManager;

// What the design-time editing objects work on. The entity layer's objects
// outlive the editing objects; the layout library and the main window may
// be missing (headless use), and every editing object copes with that.
// The property and action panels are reached through the callbacks, each
// of which may be unset.
struct TEditMediaContext {
  ILayOutConDLL* LayOutConDLL = nullptr;
  TDesignedObjectManager* DesignedObject = nullptr;
  TMediaModule* MediaModule = nullptr;
  TScenePageManager* ScenePages = nullptr;
  // The main window (deletion waits for it to be active) and the design
  // panel (a click on the empty panel gives it the focus).
  QPointer<QWidget> MainForm;
  QPointer<QWidget> DesignPanel;

  // The property panel shows this bag.
  std::function<void(const std::shared_ptr<TMediaData>&)> ReadMediaData;
  // The action panel of this media is created, updated and selected.
  std::function<void(TMediaObject*)> SelectMediaActPanel;
  // The action panel is refreshed from this media.
  std::function<void(TMediaObject*)> UpdateMediaActPanel;
  // The action panel goes back to its empty state.
  std::function<void()> InitActPanel;
  // The shared picture dialog: the chosen file, empty when cancelled.
  std::function<QString()> OpenPicture;
  // The camera a new camera media shows (its position in the device list);
  // -1 when there is none or the user cancelled.
  std::function<int()> ChooseCamera;
  // A show is playing (its play state is 0).
  std::function<bool()> IsShowPlaying;
  // The design panel's undo, while the editing objects exist; the commands
  // record their changes with it.
  TDesignUndo* Undo = nullptr;
};
