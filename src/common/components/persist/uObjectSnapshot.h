#pragma once

#include <QByteArray>

class TPersistentObject;

// An object's state as the component stream holds it, taken so that it can
// be put back later (the design panel's undo). The same writer and reader as
// the project file, so whatever a project keeps of an object a snapshot
// keeps too.
class TObjectSnapshot {
 public:
  // The object as a whole component.
  static QByteArray OfComponent(TPersistentObject& Component);
  // Puts a component taken with OfComponent back into an object of the
  // same class. What the stream leaves out when it is empty (strings, lists
  // of strings, collections) is emptied first, so that it comes back empty
  // rather than keeping the value it has now.
  static void RestoreComponent(TPersistentObject& Component, const QByteArray& Data);
  // Whether the object streams exactly as Data now.
  static bool Matches(TPersistentObject& Component, const QByteArray& Data);

  // A collection item's properties, as its collection stores it.
  static QByteArray OfItem(TPersistentObject& Item);
  // Reads such properties into a new item of the same collection.
  static void ReadItem(TPersistentObject& Item, const QByteArray& Data);

 private:
  static void EmptyOmittedValues(TPersistentObject& Object, int Depth);
};
