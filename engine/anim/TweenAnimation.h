#pragma once
// TweenAnimation: one designer-set tween of its own object, described by fields, that plays by
// itself when autoPlay is set (from the object's start) and that code can Play, Pause, Restart,
// Rewind, Complete and Kill. Several may sit on one object; an id groups them for the *ById calls.
// The tween is made at the first start or call and lives until it is killed (autoKill: when it
// completes), after which every call does nothing. Colour, fade and float types tween a named
// property of a component on the object (see TweenProperties): "color" unless property names
// another, or for float the property given ("fillAmount"), on the first component that has it or
// on the class named by component.
//
//   {"type": "TweenAnimation", "animation": "Scale", "to": [1.2, 1.2, 1], "duration": 0.5,
//    "ease": "OutBack", "loops": -1, "loopType": "Yoyo", "autoPlay": false, "id": "pulse"}
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Values.h"

namespace engine {

class Object;

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale, Color, Fade, Float };

template <>
struct EnumTraits<TweenAnimationType> {
    static constexpr EnumName names[] = {{"Move", 0},        {"LocalMove", 1}, {"Rotate", 2}, {"LocalRotate", 3},
                                         {"Scale", 4},       {"Color", 5},     {"Fade", 6},   {"Float", 7}};
};

class TweenAnimation final : public Component {
    QM_COMPONENT(TweenAnimation)
public:
    // Designer-set.
    TweenAnimationType animation = TweenAnimationType::Move;
    glm::vec3 to{0.0f};       // Move, LocalMove, Scale: the goal; rotations: Euler degrees
    float toFloat = 0;        // Fade: the alpha; Float: the value
    Color toColor;            // Color
    std::string property;     // Color, Fade, Float: the property's name
    std::string component;    // Color, Fade, Float: the class that has it; empty: the first one
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;            // -1: for ever
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool relative = false;
    bool realTime = false;
    bool autoPlay = true;
    bool autoKill = true;
    std::string id;

    void Fields(FieldVisitor& v) override;
    void Methods(MethodVisitor& m) override;
    void Start() override;
    void OnDestroy() override;

    void Play();
    void Pause();
    void TogglePause();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();
    bool IsPlaying() const { return m_tween.IsPlaying(); }
    bool IsActive() const { return m_tween.IsActive(); }
    Tween tween() const { return m_tween; }  // empty before the first start or call

    // The tween animations on object, all of them or those with the id.
    static std::vector<TweenAnimation*> On(const Object& object);
    static std::vector<TweenAnimation*> WithId(const Object& object, std::string_view id);
    // The same call on each of object's animations with the id; how many there were.
    static int PlayById(const Object& object, std::string_view id);
    static int PauseById(const Object& object, std::string_view id);
    static int RestartById(const Object& object, std::string_view id);
    static int RewindById(const Object& object, std::string_view id);
    static int KillById(const Object& object, std::string_view id);

private:
    // Makes the tween the first time; false when it can't be made (an error line says why).
    bool Ensure();
    Tween Create();

    Tween m_tween;
    bool m_made = false;  // made once: a killed tween stays killed
};

}  // namespace engine
