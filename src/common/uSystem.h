#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TPublic;
class TEntity;
class TOperation;
class TDesignOperation;

// A layer of the object tree that this layer cannot name in full: the layer
// that builds it hands over how to free it with the object.
template <class TLayer>
using TLayerPtr = std::unique_ptr<TLayer, void (*)(TLayer*)>;

template <class TLayer, class... TArgs>
TLayerPtr<TLayer> MakeLayer(TArgs&&... Args) {
  return TLayerPtr<TLayer>(new TLayer(std::forward<TArgs>(Args)...),
                           [](TLayer* Layer) { delete Layer; });
}

// The root of the running program's object tree. Every part of the program
// reaches the rest through it (Sys->FPublicObject->FPubParameter->...).
//
// The layers are built from the top, each by the layer that knows it
// (TSystemBuild for the public, entity and business layers; the window's
// build adds the design layer), so that no layer includes one above it.
class TSystem {
 public:
  TSystem();
  ~TSystem();
  TSystem(const TSystem&) = delete;
  TSystem& operator=(const TSystem&) = delete;

  TPublic* PublicObject() const { return FPublicObject.get(); }
  TEntity* EntityObject() const { return FEntityObject.get(); }
  TOperation* OperationObject() const { return FOperationObject.get(); }
  TDesignOperation* DesignObject() const { return FDesignObject.get(); }

  // Reports construction and destruction of the tree's objects, in order, to
  // OnLifecycle when it is set (used to check the shut-down order).
  static void LifecycleEvent(const QString& event);
  std::function<void(const QString&)> OnLifecycle;

  std::unique_ptr<TPublic> FPublicObject;
  TLayerPtr<TEntity> FEntityObject{nullptr, nullptr};
  TLayerPtr<TOperation> FOperationObject{nullptr, nullptr};
  // The design panel's editing (the layout library, the edit commands);
  // only while there is a main window.
  TLayerPtr<TDesignOperation> FDesignObject{nullptr, nullptr};
};

// The root, or null before start-up step 7 and after shut-down.
extern TSystem* Sys;
// Set by the welcome window when the user asks for the template programme.
extern bool IfLoadMyVideoProjecct;
