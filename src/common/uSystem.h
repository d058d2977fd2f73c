#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TPublic;
class TEntity;
class TOperation;
class ISharedControlsSource;

// The root of the running program's object tree. Every part of the program
// reaches the rest through it (Sys->FPublicObject->FPubParameter->...).
class TSystem {
 public:
  TSystem();
  ~TSystem();
  TSystem(const TSystem&) = delete;
  TSystem& operator=(const TSystem&) = delete;

  // Builds the layers in the order public, entity, business and runs the
  // start-up runner. Sys must already point at this object, because the
  // later layers read the earlier ones through it. mainWindow may be null
  // (headless use: the command line and tests). BeforeRun, when given, runs
  // once the layers exist and before the runner opens the first programme
  // (the window's parts that follow the programme attach there).
  void Init(ISharedControlsSource* mainWindow, const QStringList& arguments = {},
            const std::function<void()>& BeforeRun = {});

  TPublic* PublicObject() const { return FPublicObject.get(); }
  TEntity* EntityObject() const { return FEntityObject.get(); }
  TOperation* OperationObject() const { return FOperationObject.get(); }

  // Reports construction and destruction of the tree's objects, in order, to
  // OnLifecycle when it is set (used to check the shut-down order).
  static void LifecycleEvent(const QString& event);
  std::function<void(const QString&)> OnLifecycle;

  std::unique_ptr<TPublic> FPublicObject;
  std::unique_ptr<TEntity> FEntityObject;
  std::unique_ptr<TOperation> FOperationObject;
};

// The root, or null before start-up step 7 and after shut-down.
extern TSystem* Sys;
// Set by the welcome window when the user asks for the template programme.
extern bool IfLoadMyVideoProjecct;
