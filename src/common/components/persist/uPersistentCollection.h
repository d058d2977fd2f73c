#pragma once

#include "common/components/persist/uPersistentObject.h"

// A collection property's value: an ordered list of items that the stream
// stores as tag 14, each item as tag 1, its properties, tag 0. Add creates
// the item that the reader then fills, so a subclass decides the item class.
class TPersistentCollection : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TCollection"; }

  virtual int Count() const = 0;
  virtual TPersistentObject& Item(int Index) = 0;
  virtual TPersistentObject& Add() = 0;
  virtual void Clear() = 0;
};
