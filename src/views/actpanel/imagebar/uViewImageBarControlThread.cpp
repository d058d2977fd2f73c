/*
 * Turns the bar's commands into queued operations. Each public call stores a command name and its
 * argument, and DoOperation replays them by name against the TViewImageBarControl on the worker
 * thread. The constructor ties the controller's slide waits to this thread, and the destructor
 * unties them.
 */
#include "views/actpanel/imagebar/uViewImageBarControlThread.h"

#include <QVariantList>
#include <mutex>

#include "views/actpanel/imagebar/uViewImageBarControl.h"

TViewImageBarControlThread::TViewImageBarControlThread(TViewImageBarControl& aViewImageBarControl)
    : ViewImageBarControl(aViewImageBarControl) {
  // A slide's steps wait on this thread's own wake-up, so that terminating
  // it ends a slide at once.
  ViewImageBarControl.WaitUntil = [this](TViewImageBarControl::TClock::time_point Deadline) {
    return SleepUntil(Deadline);
  };
}

TViewImageBarControlThread::~TViewImageBarControlThread() {
  // The thread is stopped first, so no command is running while the wait is replaced.
  TerminateAndWait();
  // The controller may outlive this thread; its slides no longer wait here.
  ViewImageBarControl.WaitUntil = [](TViewImageBarControl::TClock::time_point) { return false; };
}

void TViewImageBarControlThread::InitParm(int aCurrentPicIndex) {
  // Packed as a list; DoOperation reads its first element, or 0 when the list is empty.
  AddOperation(QStringLiteral("InitParm"), QVariantList{aCurrentPicIndex});
}

void TViewImageBarControlThread::NextImage(int aCurrentMediaPicIndex) {
  AddOperation(QStringLiteral("NextImage"), aCurrentMediaPicIndex);
}

void TViewImageBarControlThread::PreviousImage(int aCurrentMediaPicIndex) {
  AddOperation(QStringLiteral("PreviousImage"), aCurrentMediaPicIndex);
}

void TViewImageBarControlThread::NextPage() {
  AddOperation(QStringLiteral("NextPage"));
}

void TViewImageBarControlThread::PreviousPage() {
  AddOperation(QStringLiteral("PreviousPage"));
}

void TViewImageBarControlThread::SelectImage(int ViewImageBarItemIndex) {
  // The clear and the add happen under one hold of the thread's lock.
  std::lock_guard lock(*this);
  // No step queued before the click runs after it.
  ClearOperation();
  AddOperation(QStringLiteral("SelectImage"), ViewImageBarItemIndex);
}

void TViewImageBarControlThread::DoOperation() {
  TOperationThread::DoOperation();
  const int count = DoOperationCommandList.Count();
  if (count == 0) return;
  // When several commands wait, the whole batch slides fast; three queued steps then take 6 x 20
  // ms each.
  ViewImageBarControl.SetRunSpeed(count > 1);
  // Termination is checked before each command, so the rest of the batch is skipped.
  for (int i = 0; i < count && !IsTerminated(); ++i) {
    const TOperationCommandItem& command = DoOperationCommandList.GetItem(i);
    const QString& name = command.CommandName;
    if (name == QLatin1String("InitParm")) {
      const QVariantList args = command.CommandParameter.toList();
      ViewImageBarControl.InitParm(args.isEmpty() ? 0 : args.first().toInt());
    } else if (name == QLatin1String("NextImage")) {
      ViewImageBarControl.NextImage(command.CommandParameter.toInt());
    } else if (name == QLatin1String("PreviousImage")) {
      ViewImageBarControl.PreviousImage(command.CommandParameter.toInt());
    } else if (name == QLatin1String("NextPage")) {
      ViewImageBarControl.NextPage();
    } else if (name == QLatin1String("PreviousPage")) {
      ViewImageBarControl.PreviousPage();
    } else if (name == QLatin1String("SelectImage")) {
      // The slot number is resolved to whichever item occupies that slot when the command runs,
      // after any slide earlier in the batch; an empty slot gives nullptr. Unknown command names
      // are ignored.
      ViewImageBarControl.SelectImage(
          ViewImageBarControl.GetIndexItem(command.CommandParameter.toInt()));
    }
  }
}
