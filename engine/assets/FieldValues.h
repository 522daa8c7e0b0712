#pragma once
// FieldValues: one component's designer-set fields as the loader decoded and checked them, in the
// order its Fields() visits them, so that a fresh component takes them without reading a file.
// References are indexes into the objects being built together, resolved when applied.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Fields.h"
#include "engine/base/Result.h"
#include "engine/core/Values.h"

namespace engine {

class Component;
class Object;

struct FieldValue {
    enum class Kind : std::uint8_t {
        Leaf,       // data holds the value, of the field's own type
        Enum,       // data holds the value's number (int)
        Asset,      // data holds the checked asset path (text); empty: none
        Object,     // object: the referenced object; -1: none
        Component,  // object: the object whose component of the field's class is meant; -1: none
        Event,      // data holds the calls
        Record,     // the record's fields follow, up to its EndRecord
        EndRecord,
        Array,      // count elements follow (each one value, unnamed), up to its EndArray
        EndArray,
    };
    struct Call {
        int target = -1;         // index of the object called
        std::string component;   // class name; empty: the first component with the method
        std::string method;
        Argument argument;
    };
    using Data = std::variant<std::monostate, bool, int, float, double, std::string, glm::vec2, glm::vec3,
                              glm::vec4, Color, Curve, std::vector<Call>>;

    Kind kind = Kind::Leaf;
    std::string name;  // empty for an array element
    Data data;
    int object = -1;
    std::size_t count = 0;
};

using FieldValues = std::vector<FieldValue>;

// Writes values into component through its Fields(); objects are the ones the indexes name. Fails,
// naming the field, when the values don't follow the component's fields (they were recorded from
// another class) or an index is outside objects; the component may then be half written.
[[nodiscard]] Result<void> ApplyFieldValues(Component& component, const FieldValues& values,
                                            std::span<Object* const> objects);

}  // namespace engine
