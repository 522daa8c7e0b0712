#pragma once
// ComponentRegistry: the component classes that assets may name, each with a factory and a
// creation order. Lower orders are created, woken and updated first, so that services register
// before the components that look them up while a scene is being created.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;
struct FramePhases;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        int order = 0;
        std::function<std::unique_ptr<Component>()> create;
    };

    template <class T>
    void Register(int order = 0) {
        static_assert(std::is_same_v<decltype(&T::framePhases), FramePhases (T::*)() const>,
                      "declare the class with QM_COMPONENT");
        Add(std::string(T::kTypeName), order, [] { return std::unique_ptr<Component>(new T()); });
    }
    void Add(std::string name, int order, std::function<std::unique_ptr<Component>()> create);

    const Entry* Find(std::string_view name) const;  // nullptr when unknown
    int OrderOf(std::string_view name) const;        // 0 when unknown

private:
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace engine
