#pragma once
// GunEvent: the script on each fire button of the boss fight. While the button is held and is the
// interface's selected element it raises its press event once a frame with the weapon it fires;
// the weapon controller's Fire is the event's one listener, so the weapon's fire rate decides how
// often a shot leaves. The boss's automatic fire raises the same event.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "game/progress/WeaponManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Gun;

class GunEvent : public engine::Component,
                 public engine::IUpdateSelectedHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
    QM_COMPONENT(GunEvent)
public:
    // A press of one weapon's button; listeners run in the order they were added. The weapon is
    // named by its type, which the registry resolves.
    class WeaponPressEvent {
    public:
        using Listener = std::function<void(weaponType)>;
        void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
        void RemoveAllListeners() { m_listeners.clear(); }
        std::size_t listenerCount() const { return m_listeners.size(); }
        void Invoke(weaponType weapon) const;

    private:
        std::vector<Listener> m_listeners;
    };

    engine::Ref<Gun> gunScript;            // the weapon controller, set when the buttons are built
    engine::Ref<engine::Image> weaponIcon;  // designer-set in the button asset
    engine::Ref<engine::Text> weaponAmmo;   // designer-set: the remaining-ammunition label
    bool isPressed = false;
    std::shared_ptr<WeaponPressEvent> onPress;  // none until the controller gives one

    engine::Image* WeaponIcon() const;
    engine::Text* WeaponAmmo() const;

    // The weapon this button fires; none when none is bound or the registry that bound it is gone.
    std::optional<weaponType> currentWeapon() const;
    // Shows the icon (an empty sprite leaves the asset's) and binds the weapon of registry.
    void SetButton(const engine::SpriteRef& icon, weaponType weapon, WeaponManager& registry);

    void OnUpdateSelected(engine::BaseEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    weaponType m_currentWeapon = weaponType::None;
    engine::Ref<WeaponManager> m_registry;  // the registry m_currentWeapon was bound from
};

}  // namespace game
