#pragma once
// FollowCamera: a camera rig that keeps its object at the followed object's position plus the
// offset of the FollowOffset on the same object, and faces the look-at target (or the followed
// object) when one is set. It moves after all updates, so it sees the frame's final poses.
#include "engine/core/Component.h"

namespace engine {

// The rig's follow offset, in world axes; code moves it to zoom the view.
class FollowOffset : public Component {
    QM_COMPONENT(FollowOffset)
public:
    glm::vec3 followOffset{0.0f, 5.0f, -5.0f};
    void Fields(FieldVisitor& v) override { Field(v, "followOffset", followOffset); }
};

class FollowCamera : public Component {
    QM_COMPONENT(FollowCamera)
public:
    Ref<Object> follow;
    Ref<Object> lookAt;
    bool lookAtFollow = true;  // with no lookAt, face the followed object
    int priority = 10;

    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;
    // The offset component on this object, or nullptr.
    FollowOffset* GetOffset() const;
};

}  // namespace engine
