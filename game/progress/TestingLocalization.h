#pragma once
// TestingLocalization: `learn` teaches the localization tables the text on this object's label:
// it refreshes the sources, adds the text as a term of the first source and shows the term's
// translation in the current language (the text itself while it has none).
#include "engine/core/Component.h"

namespace game {

class TestingLocalization : public engine::Component {
    QM_COMPONENT(TestingLocalization)
public:
    void learn();

    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
