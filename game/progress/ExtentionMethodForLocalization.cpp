#include "game/progress/ExtentionMethodForLocalization.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/sdk/Localization.h"
#include "engine/ui/Text.h"

namespace game {

void ExtentionMethodForLocalization::localizeOnRuntime(engine::Text* label) {
    if (!label || !label->IsAlive()) return;
    engine::Object& object = label->gameObject();
    // The old component reads as absent at once, so the fresh one is the only one found from here on.
    if (auto* old = object.GetComponent<engine::Localize>()) object.world().Destroy(old);
    object.AddComponent<engine::Localize>();
}

}  // namespace game
