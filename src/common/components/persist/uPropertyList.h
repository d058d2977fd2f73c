/*
 * Collects, in declaration order, the descriptors and custom values that the object writer and
 * reader walk, building them from typed member pointers or getter/setter pairs. Each typed helper
 * funnels into a few private builders: descriptor sets the name and kind, ordinal wraps
 * integer-like accessors, and addObject wraps object getters. The as<T> casts turn the stored
 * TPersistentObject back into the declaring class. Each member-pointer overload only makes a
 * getter and setter lambda and forwards to the getter/setter overload of the same helper.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/components/persist/uGraphicsIdents.h"
#include "common/components/persist/uPersistentCollection.h"
#include "common/components/persist/uPropertyDescriptor.h"

// The ordered published properties and custom values of one object, filled
// by TPersistentObject::DeclareProperties. Each helper takes either a
// pointer to a data member of the declaring class T, or a getter
// (const T&) -> value and a setter (T&, value):
//
//   void TProjectInformation::DeclareProperties(TPropertyList& List) const {
//     TBase::DeclareProperties(List);
//     List.String("Ver", &TProjectInformation::Ver);
//     List.Integer<TProjectInformation>("VideoWidth", getter, setter);
//   }
class TPropertyList {
 public:
  // The order of Add calls is the order in which the writer emits properties.
  void Add(TPropertyDescriptor Descriptor) { FProperties.push_back(std::move(Descriptor)); }
  void AddCustomValue(TCustomValue Value) { FCustomValues.push_back(std::move(Value)); }

  const std::vector<TPropertyDescriptor>& Properties() const { return FProperties; }
  const std::vector<TCustomValue>& CustomValues() const { return FCustomValues; }
  // Names compare without regard to letter case, as in the stream.
  const TPropertyDescriptor* FindProperty(std::string_view Name) const;
  const TCustomValue* FindCustomValue(std::string_view Name) const;

  template <class T, class F>
  void Integer(std::string Name, F T::*Field) {
    // F may be any integral or enum type. The setter takes an int32 and casts it to F, and ordinal
    // casts the getter's value to int32. Example: a std::uint8_t field holding 200 is written as
    // 200.
    Integer<T>(std::move(Name), fieldGetter<T>(Field), fieldSetter<T, std::int32_t>(Field));
  }
  template <class T, class G, class S>
  void Integer(std::string Name, G Get, S Set) {
    Add(ordinal<T>(std::move(Name), TPropertyKind::pkInteger, std::move(Get), std::move(Set),
                   nullptr));
  }

  template <class T>
  void Boolean(std::string Name, bool T::*Field) {
    Boolean<T>(std::move(Name), fieldGetter<T>(Field), fieldSetter<T, bool>(Field));
  }
  template <class T, class G, class S>
  void Boolean(std::string Name, G Get, S Set) {
    TPropertyDescriptor d = descriptor(std::move(Name), TPropertyKind::pkBoolean);
    // Get and Set are copied into the lambdas, so the descriptor keeps working after this list is
    // gone.
    d.GetBoolean = [Get](const TPersistentObject& O) -> bool { return Get(as<T>(O)); };
    d.SetBoolean = [Set](TPersistentObject& O, bool V) { Set(as<T>(O), V); };
    Add(std::move(d));
  }

  template <class T>
  void String(std::string Name, QString T::*Field) {
    String<T>(std::move(Name), fieldGetter<T>(Field), fieldSetter<T, const QString&>(Field));
  }
  template <class T, class G, class S>
  void String(std::string Name, G Get, S Set) {
    TPropertyDescriptor d = descriptor(std::move(Name), TPropertyKind::pkString);
    d.GetString = [Get](const TPersistentObject& O) -> QString { return Get(as<T>(O)); };
    d.SetString = [Set](TPersistentObject& O, const QString& V) { Set(as<T>(O), V); };
    Add(std::move(d));
  }

  template <class T, class F>
  void IdentOrInteger(std::string Name, F T::*Field, const TIdentTable& Idents) {
    IdentOrInteger<T>(std::move(Name), fieldGetter<T>(Field), fieldSetter<T, std::int32_t>(Field),
                      Idents);
  }
  template <class T, class G, class S>
  void IdentOrInteger(std::string Name, G Get, S Set, const TIdentTable& Idents) {
    Add(ordinal<T>(std::move(Name), TPropertyKind::pkIdentOrInteger, std::move(Get), std::move(Set),
                   &Idents));
  }
  // A colour: stored as its name ("clWhite") when it has one.
  template <class T, class F>
  void Color(std::string Name, F T::*Field) {
    // Deduces T from Field and reuses the ident-or-integer path with the colour names table.
    IdentOrInteger(std::move(Name), Field, ColorIdents());
  }
  template <class T, class G, class S>
  void Color(std::string Name, G Get, S Set) {
    IdentOrInteger<T>(std::move(Name), std::move(Get), std::move(Set), ColorIdents());
  }

  // Idents names the ordinals (TIdentTable::FromNames).
  template <class T, class F>
  void Enumeration(std::string Name, F T::*Field, const TIdentTable& Idents) {
    Enumeration<T>(std::move(Name), fieldGetter<T>(Field), fieldSetter<T, std::int32_t>(Field),
                   Idents);
  }
  template <class T, class G, class S>
  void Enumeration(std::string Name, G Get, S Set, const TIdentTable& Idents) {
    Add(ordinal<T>(std::move(Name), TPropertyKind::pkEnumeration, std::move(Get), std::move(Set),
                   &Idents));
  }

  // The value holds bit i for the element whose ordinal in Idents is i.
  template <class T, class F>
  void Set(std::string Name, F T::*Field, const TIdentTable& Idents) {
    Set<T>(std::move(Name), fieldGetter<T>(Field), fieldSetter<T, std::int32_t>(Field), Idents);
  }
  template <class T, class G, class S>
  void Set(std::string Name, G Get, S Set, const TIdentTable& Idents) {
    // Here the parameter Set hides the member template of that name, so std::move(Set) is the
    // setter and not a recursive call.
    Add(ordinal<T>(std::move(Name), TPropertyKind::pkSet, std::move(Get), std::move(Set), &Idents));
  }

  // A nested persistent object: a member held by value, by raw pointer or by
  // smart pointer, or a getter (T&) -> pointer.
  template <class T, class F>
  void Object(std::string Name, F T::*Field) {
    addObject<T, TPersistentObject>(std::move(Name), TPropertyKind::pkObject,
                                    memberObject<T>(Field));
  }
  template <class T, class G>
  void Object(std::string Name, G Get) {
    // G is called with a T& and must return a pointer; a null result makes the writer skip the
    // property.
    addObject<T, TPersistentObject>(std::move(Name), TPropertyKind::pkObject, std::move(Get));
  }
  template <class T, class F>
  void Collection(std::string Name, F T::*Field) {
    addObject<T, TPersistentCollection>(std::move(Name), TPropertyKind::pkCollection,
                                        memberObject<T>(Field));
  }
  template <class T, class G>
  void Collection(std::string Name, G Get) {
    addObject<T, TPersistentCollection>(std::move(Name), TPropertyKind::pkCollection,
                                        std::move(Get));
  }
  template <class T, class F>
  void SubComponent(std::string Name, F T::*Field) {
    addObject<T, TPersistentObject>(std::move(Name), TPropertyKind::pkSubComponent,
                                    memberObject<T>(Field));
  }
  template <class T, class G>
  void SubComponent(std::string Name, G Get) {
    addObject<T, TPersistentObject>(std::move(Name), TPropertyKind::pkSubComponent, std::move(Get));
  }

  // Write (T&, TObjectWriter&) and Read (T&, TObjectReader&) handle the
  // value's data through the writer's and reader's Stream().
  template <class T, class W, class R>
  void Custom(std::string Name, W Write, R Read) {
    TCustomValue v;
    v.Name = std::move(Name);
    // IsStored is left empty, so a value added here is always written.
    v.Write = [Write](TPersistentObject& O, TObjectWriter& Writer) { Write(as<T>(O), Writer); };
    v.Read = [Read](TPersistentObject& O, TObjectReader& Reader) { Read(as<T>(O), Reader); };
    AddCustomValue(std::move(v));
  }
  // A custom value that is only its name.
  void CustomWithoutData(std::string Name);

 private:
  // Sets only the name and kind; the caller fills in the accessors its kind needs.
  static TPropertyDescriptor descriptor(std::string Name, TPropertyKind Kind) {
    TPropertyDescriptor d;
    d.Name = std::move(Name);
    d.Kind = Kind;
    return d;
  }

  template <class T>
  static const T& as(const TPersistentObject& O) {
    return static_cast<const T&>(O);
  }
  template <class T>
  static T& as(TPersistentObject& O) {
    return static_cast<T&>(O);
  }

  template <class T, class F>
  static auto fieldGetter(F T::*Field) {
    // Returns const F&; the descriptor's lambda converts it to the stored type.
    return [Field](const T& O) -> const F& { return O.*Field; };
  }
  template <class T, class V, class F>
  static auto fieldSetter(F T::*Field) {
    // V is the stored type (int32, bool or const QString&), and static_cast turns it into the
    // field's type; for example, an ordinal 2 becomes the enum value numbered 2.
    return [Field](T& O, V Value) { O.*Field = static_cast<F>(Value); };
  }

  template <class T, class G, class S>
  static TPropertyDescriptor ordinal(std::string Name, TPropertyKind Kind, G Get, S Set,
                                     const TIdentTable* Idents) {
    TPropertyDescriptor d = descriptor(std::move(Name), Kind);
    d.GetOrdinal = [Get](const TPersistentObject& O) {
      return static_cast<std::int32_t>(Get(as<T>(O)));
    };
    d.SetOrdinal = [Set](TPersistentObject& O, std::int32_t V) { Set(as<T>(O), V); };
    // Idents stays nullptr for plain integers. Only the table's address is kept, so the table must
    // outlive the descriptor.
    d.Idents = Idents;
    return d;
  }

  template <class T, class F>
  static auto memberObject(F T::*Field) {
    // Yields a pointer for any of three member shapes. A raw pointer is returned as it is (null
    // stands for nil), anything with get() gives that pointer, and a value member gives its
    // address.
    return [Field](T& O) {
      auto& member = O.*Field;
      if constexpr (std::is_pointer_v<F>)
        return member;
      else if constexpr (requires { member.get(); })
        return member.get();
      else
        return &member;
    };
  }

  template <class T, class TRequired, class G>
  void addObject(std::string Name, TPropertyKind Kind, G Get) {
    using TResult = std::remove_pointer_t<std::invoke_result_t<G, T&>>;
    static_assert(std::is_base_of_v<TRequired, TResult>,
                  "the property's value has the wrong class for its kind");
    TPropertyDescriptor d = descriptor(std::move(Name), Kind);
    d.GetObject = [Get](TPersistentObject& O) -> TPersistentObject* { return Get(as<T>(O)); };
    Add(std::move(d));
  }

  // Properties and custom values are kept apart, and the writer emits every property before any
  // custom value.
  std::vector<TPropertyDescriptor> FProperties;
  std::vector<TCustomValue> FCustomValues;
};
