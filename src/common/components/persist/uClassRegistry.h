#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Creates objects of one base class by their exact class name. Each unit
// registers its classes explicitly at start-up; the owner of the registry
// decides its lifetime.
template <class TBase>
class TClassRegistry {
 public:
  using TFactory = std::function<std::unique_ptr<TBase>()>;

  void RegisterClass(std::string ClassName, TFactory Factory) {
    if (ClassName.empty() || !Factory) throw std::invalid_argument("empty class registration");
    if (!FFactories.emplace(std::move(ClassName), std::move(Factory)).second)
      throw std::logic_error("class registered twice");
  }

  // Constructs TClass and then, when it has one, calls its initialise(): the
  // second step of a construction that needs virtual calls.
  template <class TClass>
  void RegisterClass(std::string ClassName) {
    RegisterClass(std::move(ClassName), []() -> std::unique_ptr<TBase> {
      auto object = std::make_unique<TClass>();
      if constexpr (requires { object->initialise(); }) object->initialise();
      return object;
    });
  }

  bool IsRegistered(std::string_view ClassName) const {
    return FFactories.find(ClassName) != FFactories.end();
  }

  // nullptr when the name is not registered.
  std::unique_ptr<TBase> CreateInstance(std::string_view ClassName) const {
    const auto found = FFactories.find(ClassName);
    if (found == FFactories.end()) return nullptr;
    return found->second();
  }

  std::vector<std::string> ClassNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : FFactories) names.push_back(name);
    return names;
  }

 private:
  std::map<std::string, TFactory, std::less<>> FFactories;
};
