#pragma once
// Markers: the pickups a designer places in an arena sketch, and the component surgery the tool
// does on them and on the missiles it builds from the pickup assets. Objects are the content
// format's JSON nodes; a node with "prefab" is an instance of that asset.
#include <optional>
#include <string>

#include "tools/levelspawner/ContentFiles.h"

namespace levelspawner {

// The object a node stands for: the node itself, or for a prefab instance the asset's root with
// the instance's own name, tag, layer, active flag, transform and root overrides applied.
std::optional<Json> Expand(const Json& node, const ContentFiles& files, std::string& error);

int CountComponents(const Json& object, const std::string& type);
// The object's first component of that type, or null.
Json* FindComponent(Json& object, const std::string& type);
// Every component of `object`, in order, whose type the predicate accepts, is removed.
template <class Pred>
void RemoveComponents(Json& object, Pred pred) {
    if (!object.contains("components") || !object["components"].is_array()) return;
    Json kept = Json::array();
    for (const Json& c : object["components"])
        if (!(c.is_object() && c.contains("type") && c["type"].is_string() && pred(c["type"].get<std::string>())))
            kept.push_back(c);
    object["components"] = std::move(kept);
}

// Keeps the first collectable-move component of the object and drops the others.
void KeepFirstCollectablesMove(Json& object);

// A marker becomes an empty point: every collider, renderer, mesh filter, body and
// CollectablesMove goes, and so does its tag; the name and transform stay.
void StripMarker(Json& marker);

// What a pickup loses before it becomes a missile: every collider, its body and CollectablesMove.
void RemoveAllComponent(Json& object);

inline const std::string kCollectablesMove = "CollectablesMove";

}  // namespace levelspawner
