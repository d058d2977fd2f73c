#pragma once

class TPropertyList;

// Base of every object that the component stream stores. A subclass
// declares its published properties and custom values in
// DeclareProperties, calling its base class's DeclareProperties first, so
// that the list runs from the base class down; the object writer and reader
// work only through that list.
class TPersistentObject {
 public:
  TPersistentObject() = default;
  virtual ~TPersistentObject() = default;
  TPersistentObject(const TPersistentObject&) = delete;
  TPersistentObject& operator=(const TPersistentObject&) = delete;

  // The name a component of this class is stored and registered under.
  virtual const char* ClassName() const = 0;

  TPropertyList PublishedProperties() const;

 protected:
  virtual void DeclareProperties(TPropertyList& List) const {}
};
