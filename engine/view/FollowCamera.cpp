/*
 * Each LateUpdate moves the rig to the followed object plus the offset, then turns it; with
 * nothing to follow it does neither.
 */
#include "engine/view/FollowCamera.h"

#include "engine/core/Object.h"

namespace engine {

void FollowCamera::Fields(FieldVisitor& v) {
    Field(v, "follow", follow);
    Field(v, "lookAt", lookAt);
    Field(v, "lookAtFollow", lookAtFollow);
    Field(v, "priority", priority);
}

FollowOffset* FollowCamera::GetOffset() const { return gameObject().GetComponent<FollowOffset>(); }

void FollowCamera::LateUpdate() {
    Object* target = follow.Get();
    if (!target) return;
    const FollowOffset* offset = GetOffset();
    const glm::vec3 base = target->transform().position();
    transform().SetPosition(base + (offset ? offset->followOffset : glm::vec3(0.0f)));
    // Turns after the move so that the facing fits the new position; a live lookAt wins over
    // lookAtFollow.
    if (Object* look = lookAt.Get()) transform().LookAt(look->transform().position());
    else if (lookAtFollow) transform().LookAt(base);
}

}  // namespace engine
