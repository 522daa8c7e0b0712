/*
 * Works out the opening's radius from its world scale and hands its designer fields to a
 * FieldVisitor.
 */
#include "engine/view/FloorOpening.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

// A mirrored object still gets a positive radius: x scale -3 gives 1.5.
float FloorOpening::radius() const { return 0.5f * std::abs(transform().lossyScale().x); }

void FloorOpening::Fields(FieldVisitor& v) {
    Field(v, "rimSprite", rimSprite);
    Field(v, "rimColor", rimColor);
    Field(v, "rimScale", rimScale);
    Field(v, "pitDepth", pitDepth);
    Field(v, "pitColor", pitColor);
}

}  // namespace engine
