/*
 * Exposes the two designer-set scene references by name to field visitors.
 */
#include "game/boss/BossCanvas.h"

namespace game {

void BossCanvas::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "bossDamage", bossDamage);
    engine::Field(v, "bulletUIParent", bulletUIParent);
}

}  // namespace game
