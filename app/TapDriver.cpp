/*
 * Turns tap requests into finger presses on the buttons they name. After each frame the driver
 * goes through the requests that are due and not done, looks among the world's buttons for one
 * that calls the wanted handler and can be reached by a finger, and queues a press at its centre.
 * A request with no such button stays pending and is tried again next frame; what is still pending
 * at the end is reported as missed.
 */
#include "app/TapDriver.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"

namespace app {
namespace {

// The argument's own type decides the comparison: a string must equal the text, a bool must be
// spelled true or false, and a number must use up the whole text, so "12x" matches no number.
bool ArgumentMatches(const engine::Argument& argument, const std::string& text) {
    if (const auto* s = std::get_if<std::string>(&argument)) return *s == text;
    if (const auto* b = std::get_if<bool>(&argument)) return text == (*b ? "true" : "false");
    double wanted = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), wanted);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (const auto* i = std::get_if<int>(&argument)) return wanted == *i;
    // The text is parsed as a double, so 0.1 differs slightly from the float 0.1; the tolerance
    // grows with the value to allow for that.
    if (const auto* f = std::get_if<float>(&argument)) return std::fabs(wanted - *f) <= 1e-6 * (1 + std::fabs(wanted));
    return false;
}

// Without an argument in the request, a call to the handler matches whatever it passes.
bool CallsHandler(const engine::Button& button, const TapRequest& tap) {
    for (const engine::Event::Call& call : button.onClick.calls())
        if (call.method == tap.handler && (!tap.arg || ArgumentMatches(call.argument, *tap.arg))) return true;
    return false;
}

std::optional<glm::vec2> Centre(engine::Object& o) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    const auto rect = rt ? rt->ScreenRect() : std::nullopt;
    if (!rect) return std::nullopt;
    return rect->center();
}

}  // namespace

TapDriver::TapDriver(engine::World& world, std::vector<TapRequest> taps) : m_world(world) {
    for (TapRequest& t : taps) m_taps.push_back({std::move(t), false});
}

std::vector<TapRequest> TapDriver::Missed() const {
    std::vector<TapRequest> missed;
    for (const Pending& p : m_taps)
        if (!p.done) missed.push_back(p.request);
    return missed;
}

std::string TapDriver::MissedLine(const TapRequest& tap) {
    char at[32];
    std::snprintf(at, sizeof at, "%g", tap.at);
    return "quagmora: --tap " + tap.text + ": never tapped: no visible, interactable, uncovered button calling " +
           tap.handler + (tap.arg ? "(" + *tap.arg + ")" : std::string()) + " was on screen after " + at + " s";
}

engine::Button* TapDriver::FindTappable(const TapRequest& tap) const {
    for (engine::Button* button : m_world.FindObjectsOfType<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable() || !CallsHandler(*button, tap)) continue;
        const auto centre = Centre(button->gameObject());
        if (!centre) continue;
        // What a finger there would touch first must be the button or something on it.
        const auto hits = engine::RaycastUi(m_world, *centre);
        if (hits.empty() || !hits.front().gameObject.Get()) continue;
        // The front hit may be a child such as a label, hence the walk up to the button; a hit on
        // anything else means it is covered.
        if (hits.front().gameObject.Get()->transform().IsChildOf(button->transform())) return button;
    }
    return nullptr;
}

void TapDriver::EndOfFrame() {
    auto* input = m_world.Service<engine::Input>();
    if (!input) return;
    const auto* presenter = m_world.Service<engine::AdPresenter>();
    if (presenter && presenter->showing()) return;  // the ad covers every button
    const double now = m_world.time().unscaledTime();
    for (Pending& p : m_taps) {
        // The tiny slack lets a clock that rounding left just short of the requested time still
        // count as due. A request that can't be tapped yet doesn't hold up those after it.
        if (p.done || now + 1e-9 < p.request.at) continue;
        engine::Button* button = FindTappable(p.request);
        if (!button) continue;
        // FindTappable returns only buttons that have a centre, so the optional holds a value
        // here.
        const glm::vec2 centre = *Centre(button->gameObject());
        input->queue().FingerDown(kFinger, centre);
        input->queue().FingerUp(kFinger, centre);
        p.done = true;
        return;  // one finger, one tap a frame
    }
}

}  // namespace app
