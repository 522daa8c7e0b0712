#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for an object and everything below it.
// Groups multiply down the hierarchy (alphas multiply; interactable and blocksRaycasts hold only if
// every group above allows them) until a group with ignoreParentGroups, which starts afresh from its
// own values. Disabled groups count for nothing.
//   alpha: multiplies the drawn alpha of every graphic below (0 hides them; they still take hits).
//   interactable: false makes every Selectable below non-interactable (dimmed, no clicks).
//   blocksRaycasts: false lets pointer raycasts pass through the graphics below.
// Designer fields: "alpha" (1), "interactable" (true), "blocksRaycasts" (true), "ignoreParentGroups"
// (false).
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
    QM_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on this object and above give it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateOf(const Object& object);
    // The state below object, given the state above it: applies the object's own groups.
    static State Apply(const State& above, const Object& object);

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
