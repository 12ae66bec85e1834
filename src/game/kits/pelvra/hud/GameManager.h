#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Gui.h"
#include "game/kits/pelvra/InventoryDatabase.h"
#include "game/kits/pelvra/Singleton.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

namespace Pelvra::Player {
class HumanoidCore;
class HumanoidHealth;
} // namespace Pelvra::Player

namespace Pelvra::Weapon {
class WeaponBase;
}

namespace Pelvra::Core {

/// The one manager of a humanoid kit scene: its item database, and the player's small HUD of health, weapon,
/// rounds and a crosshair that widens with the weapon's spread.
class GameManager : public Helpers::Singleton<GameManager> {
public:
    Ref<Player::HumanoidCore> humanoidCore;
    /// Optional.
    Ref<Player::HumanoidHealth> humanoidHealth;
    Asset<Scriptables::InventoryDatabase> inventoryDatabase;
    Ref<Label> healthText;
    Ref<SceneObject> weaponInfo;
    Ref<Label> weaponAmmo;
    Ref<Picture> weaponIcon;
    Ref<Picture> centerCross;
    Ref<Weapon::WeaponBase> currentWeapon;
    bool showFPS = false;
    /// Smoothed frame time, seconds.
    float deltaTime = 0;

    void UpdateWeaponUI();
    void UpdateAmmoUI();
    void UpdateHealthUI(int life);
    /// The frame-time read-out's text.
    std::string FrameTimeText() const;

    void onStart();
    void onUpdate();
    void onDestroy();

private:
    void OnGUI(Gui& gui);

    bool m_listening = false;
    GuiStyle m_fpsStyle;
};

} // namespace Pelvra::Core
