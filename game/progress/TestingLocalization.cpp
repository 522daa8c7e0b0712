/*
 * Runs the learn action, which assets can bind by its method name. The tables, the label and the
 * first source are each checked in turn, and a missing one ends the call with an error line before
 * any term is added.
 */
#include "game/progress/TestingLocalization.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/Localization.h"
#include "engine/ui/Text.h"
#include "game/Services.h"

namespace game {

void TestingLocalization::learn() {
    auto* localization = Find<engine::Localization>(world());
    if (!localization) {
        engine::Log::Error(Describe() + ".learn: no localization tables in this world");
        return;
    }
    localization->RefreshSources();
    engine::Text* label = gameObject().GetComponent<engine::Text>();
    if (!label) {
        engine::Log::Error(Describe() + ".learn: no text label on this object");
        return;
    }
    engine::LanguageSource* source = localization->source(0);
    if (!source) {
        engine::Log::Error(Describe() + ".learn: no language source to add \"" + label->text() + "\" to");
        return;
    }
    // The term is whatever the label shows now, so a second call after a translation was shown
    // adds that translation as a term.
    const std::string term = label->text();
    source->AddTerm(term);
    label->SetText(localization->Translate(term).value_or(term));
}

void TestingLocalization::Methods(engine::MethodVisitor& m) { m.Method("learn", [this] { learn(); }); }

}  // namespace game
