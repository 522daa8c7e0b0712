#pragma once
// JsonFieldReader: reads one component's fields from its entry in a prefab or scene file into a
// component of its class, checking each value against its field, and records the values for
// every later instance. Only the prefab loader calls it. Node is the JSON library's value type:
// a parameter, so that this header doesn't bring the library to whoever includes it.
#include <functional>
#include <string_view>

#include "engine/assets/FieldValues.h"
#include "engine/base/Result.h"

namespace engine {

class Assets;
class Component;
class Object;

// The object a reference path names, from the scope of the file being read: the one the fields
// are checked against, and its index among the objects of the definition. Null when none.
struct FieldTarget {
    Object* object = nullptr;
    int index = -1;
};
using FieldTargetResolver = std::function<FieldTarget(std::string_view path)>;

// The first fault stops the read and is returned as "<field path>: <what was wrong>"; the
// entry's own "type" and "enabled" keys are not fields, and any other unread key is a fault.
template <class Node>
Result<void> ReadFields(const Node& entry, Component& component, const Assets& assets,
                        const FieldTargetResolver& resolve, FieldValues& out);

}  // namespace engine
