/*
 * Helpers that work on an object's JSON directly, above all on its "components" array, whose
 * entries are told apart by their "type" text. Expand resolves a prefab instance into a full
 * object, FindComponent and CountComponents look components up, and the rest remove them. Entries
 * that are not objects are passed over in lookups.
 */
#include "tools/levelspawner/Markers.h"

namespace levelspawner {
namespace {

bool IsCollider(const std::string& type) { return type.find("Collider") != std::string::npos; }
// Matches at the start only, so "Rigidbody2D" counts as well, while the collider test accepts its
// word anywhere, as in "BoxCollider".
bool IsBody(const std::string& type) { return type.rfind("Rigidbody", 0) == 0; }
bool IsRenderer(const std::string& type) {
    return type.find("Renderer") != std::string::npos || type == "MeshFilter";
}

const char* const kObjectProps[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

}  // namespace

// Values are layered: the prefab's document, then the overrides, then the properties written on
// the instance itself. With scale 1 in the prefab, 2 in the overrides and 3 on the instance, the
// result has 3. An object without a prefab comes back unchanged.
std::optional<Json> Expand(const Json& node, const ContentFiles& files, std::string& error) {
    if (!node.contains("prefab")) return node;
    if (!node["prefab"].is_string()) {
        error = "prefab: expected a prefab path";
        return std::nullopt;
    }
    const std::string path = node["prefab"].get<std::string>();
    std::string readError;
    std::optional<Json> copy = files.Read(path, readError);
    if (!copy) {
        error = "prefab \"" + path + "\": " + readError;
        return std::nullopt;
    }
    if (const auto ov = node.find("overrides"); ov != node.end()) {
        if (!ov->is_object()) {
            error = "overrides: expected an object of paths";
            return std::nullopt;
        }
        for (const auto& [at, changes] : ov->items()) {
            // Pickups are single objects: only their root's values are ever overridden.
            if (!at.empty() || !changes.is_object()) {
                error = "overrides." + at + ": the tool reads overrides of a pickup's root only";
                return std::nullopt;
            }
            for (const auto& [key, value] : changes.items()) {
                bool prop = false;
                for (const char* p : kObjectProps) prop = prop || key == p;
                // A key is either an object property, replaced whole, or else the type of a
                // component to change.
                if (prop) {
                    (*copy)[key] = value;
                    continue;
                }
                bool found = false;
                if (copy->contains("components") && (*copy)["components"].is_array())
                    for (Json& c : (*copy)["components"])
                        if (c.is_object() && c.value("type", std::string()) == key && value.is_object()) {
                            // Merged field by field: fields the override does not name keep the
                            // prefab's values. Only the first component of that type is changed.
                            for (const auto& [field, v] : value.items()) c[field] = v;
                            found = true;
                            break;
                        }
                if (!found) {
                    error = "overrides.." + key + ": \"" + path + "\" has no component " + key + " to override";
                    return std::nullopt;
                }
            }
        }
    }
    // Has to come last so that the instance's own values win. Other keys on the instance, such as
    // children, are not carried over.
    for (const char* key : kObjectProps)
        if (node.contains(key)) (*copy)[key] = node[key];
    return copy;
}

int CountComponents(const Json& object, const std::string& type) {
    int n = 0;
    if (object.contains("components") && object["components"].is_array())
        for (const Json& c : object["components"])
            if (c.is_object() && c.value("type", std::string()) == type) ++n;
    return n;
}

Json* FindComponent(Json& object, const std::string& type) {
    if (object.contains("components") && object["components"].is_array())
        for (Json& c : object["components"])
            if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

void KeepFirstCollectablesMove(Json& object) {
    // The flag lives outside the predicate because it must last across calls: the first match sets
    // it and stays, later ones are removed.
    bool seen = false;
    RemoveComponents(object, [&seen](const std::string& type) {
        if (type != kCollectablesMove) return false;
        if (!seen) {
            seen = true;
            return false;
        }
        return true;
    });
}

void StripMarker(Json& marker) {
    RemoveComponents(marker, [](const std::string& type) {
        return IsCollider(type) || IsRenderer(type) || IsBody(type) || type == kCollectablesMove;
    });
    // An emptied list is dropped, so a plain spawn point has no "components" key, while other
    // components and the children stay.
    if (marker.contains("components") && marker["components"].empty()) marker.erase("components");
    marker.erase("tag");
}

// Unlike StripMarker, this keeps the renderers and the tag, so the object can still be seen.
void RemoveAllComponent(Json& object) {
    RemoveComponents(object,
                     [](const std::string& type) { return IsCollider(type) || IsBody(type) || type == kCollectablesMove; });
}

}  // namespace levelspawner
