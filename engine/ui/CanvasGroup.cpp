#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Every group on the object, enabled or not; without the allocation of GetComponents, since the
// walks ask this of every element each frame.
template <class F>
void ForEachGroup(const Object& o, F&& f) {
    for (const auto& c : o.components())
        if (c->TypeName() == CanvasGroup::kTypeName && c->IsAlive()) f(static_cast<const CanvasGroup&>(*c));
}

}  // namespace

CanvasGroup::State CanvasGroup::Apply(const State& above, const Object& object) {
    State s = above;
    ForEachGroup(object, [&s](const CanvasGroup& g) {
        if (!g.enabled()) return;
        if (g.ignoreParentGroups) s = State{};
        s.alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
        s.interactable = s.interactable && g.interactable;
        s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    });
    return s;
}

CanvasGroup::State CanvasGroup::StateOf(const Object& object) {
    // Walk up to the first group that ignores its parents, then apply downwards.
    std::vector<const Object*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const Object& o = t->gameObject();
        chain.push_back(&o);
        bool stops = false;
        ForEachGroup(o, [&stops](const CanvasGroup& g) { stops = stops || (g.enabled() && g.ignoreParentGroups); });
        if (stops) break;
    }
    State s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Apply(s, **it);
    return s;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    Field(v, "alpha", alpha);
    Field(v, "interactable", interactable);
    Field(v, "blocksRaycasts", blocksRaycasts);
    Field(v, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
