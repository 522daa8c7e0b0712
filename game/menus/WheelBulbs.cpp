/*
 * Flips one stored phase flag per Blink and recolours the child images from it, so that even and
 * odd children trade the lit and dark colours.
 */
#include "game/menus/WheelBulbs.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

void WheelBulbs::Blink() {
    m_evenLit = !m_evenLit;
    const engine::Color lit{1, 0.95f, 0.6f, 1};
    const engine::Color dark{0.45f, 0.35f, 0.2f, 1};
    // A child without an image still uses up its index.
    for (std::size_t i = 0; i < transform().childCount(); ++i)
        if (engine::Transform* bulb = transform().GetChild(i))
            if (auto* image = bulb->gameObject().GetComponent<engine::Image>())
                image->color = (i % 2 == 0) == m_evenLit ? lit : dark;
}

void WheelBulbs::Methods(engine::MethodVisitor& m) { m.Method("Blink", [this] { Blink(); }); }

}  // namespace game
