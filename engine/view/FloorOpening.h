#pragma once
// FloorOpening: a round opening in the floor at its object's position, in the plane of its
// object's x and z axes. The renderer leaves every MeshRenderer with cutByOpenings (the floor)
// undrawn inside it, shows a dark pit below it in which whatever falls in stays visible, and lays
// the rim sprite flat around it. Its radius is half its transform's x scale, so an object scaled
// like a Disc mesh opens that disc.
//
// Designer fields: "rimSprite" (drawn on a square rimScale times the opening's diameter, centred
// on it; nothing of it inside the opening), "rimColor" (tints it), "rimScale" (1.25), "pitDepth"
// (world units, 3), "pitColor" (the colour of the pit's walls at the top; they darken downwards).
#include "engine/core/Component.h"

namespace engine {

class FloorOpening : public Component {
    QM_COMPONENT(FloorOpening)
public:
    SpriteRef rimSprite;
    Color rimColor{1, 1, 1, 1};
    float rimScale = 1.25f;
    float pitDepth = 3.0f;
    Color pitColor{0.06f, 0.06f, 0.08f, 1};

    float radius() const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
