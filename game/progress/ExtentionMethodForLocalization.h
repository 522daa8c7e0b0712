#pragma once
// ExtentionMethodForLocalization: localises a text label again at run time, after code changed its
// text, by giving its object a fresh localization component (which takes the label's current text
// as its term).
namespace engine {
class Text;
}

namespace game {

class ExtentionMethodForLocalization {
public:
    ExtentionMethodForLocalization() = delete;

    // Nothing happens for a null label or one whose object is gone.
    static void localizeOnRuntime(engine::Text* label);
};

}  // namespace game
