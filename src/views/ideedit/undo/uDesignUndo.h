#pragma once

#include <QObject>
#include <QSize>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <vector>

#include "entity/programme/uPageBrowseItem.h"
#include "views/ideedit/undo/uUndoMedia.h"
#include "views/ideedit/undo/uUndoPages.h"

class TDesignedObject;
class TMediaData;
class TMediaObject;
enum class TPageBrowseEdit;

// The design panel's undo and redo: one stack of steps for the programme
// being designed. The editing commands run their changes through the
// Record operations, which take the state before and after and push one
// step when something changed. The stack is emptied when another programme
// is opened or a new one made, and cannot be used while a show runs (the
// show samples the pages being designed).
class TDesignUndo : public QObject {
  Q_OBJECT
 public:
  static constexpr int csUndoLimit = 100;

  TDesignUndo(const TEditMediaContext& aContext, TSelectMediaControl& aSelect,
              TSetMediaZOrder& aZOrder);
  ~TDesignUndo() override;

  QUndoStack& Stack() { return FStack; }
  TUndoPages& Pages() { return FPages; }
  TUndoMedia& Media() { return FMedia; }

  // "撤销" and "重做".
  void Undo();
  void Redo();
  bool CanUndo() const { return !FShowRunning && FStack.canUndo(); }
  bool CanRedo() const { return !FShowRunning && FStack.canRedo(); }
  void SetShowRunning(bool Running);
  // Another programme: nothing of the old one can be undone.
  void Clear();

  // Each runs Change, and records it unless a step is being undone or
  // redone (whose own changes are no new steps).
  // Values of these media (drag, resize, key move, alignment).
  void RecordMediaEdit(const std::vector<TMediaObject*>& Media, const QString& Text,
                       const std::function<void()>& Change);
  // A committed property row of the media (or multi-selection) behind Bag.
  void RecordPropertyEdit(const std::shared_ptr<TMediaData>& Bag,
                          const std::function<void()>& Change);
  void RecordDeleteMedia(const std::vector<TDesignedObject*>& Items,
                         const std::function<void()>& Delete);
  void RecordZOrder(const QString& Text, const std::function<void()>& Change);
  void RecordVisibility(const QString& Text, const std::function<void()>& Change);
  void RecordPageEdit(TPageBrowseEdit Edit, const std::function<void()>& Run);
  // After the fact: a media made with a media button, a page or view renamed.
  void RecordAddMedia(TDesignedObject* Item);
  void RecordRename(const TPageBrowseItem& Item, const QString& OldName, const QString& NewName);

  // The whole programme's design-panel size (the background's 宽度 and 高度
  // rows change it); invalid without settings.
  QSize PanelSize() const;
  void SetPanelSize(QSize Size);

  // Told when a step could not be taken (the status bar); optional.
  std::function<void(const QString&)> OnHint;

  // While a step is undone or redone.
  class TApplying {
   public:
    explicit TApplying(TDesignUndo& aUndo) : FUndo(aUndo), FWas(aUndo.FApplying) {
      FUndo.FApplying = true;
    }
    ~TApplying() { FUndo.FApplying = FWas; }
    TApplying(const TApplying&) = delete;
    TApplying& operator=(const TApplying&) = delete;

   private:
    TDesignUndo& FUndo;
    bool FWas;
  };
  bool IsApplying() const { return FApplying; }
  // A step no longer matches the programme: the history goes.
  void HistoryLost();

 signals:
  // CanUndo, CanRedo or the steps' texts changed.
  void StateChanged();

 private:
  void push(QUndoCommand* Command);
  void recordPageDelete(const TPageBrowseItem& Selected, const std::function<void()>& Run);

  TUndoPages FPages;
  TUndoMedia FMedia;
  QUndoStack FStack;
  bool FApplying = false;
  bool FShowRunning = false;
};
