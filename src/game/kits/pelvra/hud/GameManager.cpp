/*
 * Feeds the player's HUD from events and from a per-frame update. On start it renumbers the item
 * database and subscribes to the character's weapon, shot and health events, whose handlers
 * rewrite the matching labels and icon. The weapon handler caches the current weapon, which the
 * ammo text and the crosshair then read. The frame-time read-out is drawn through a separate GUI
 * callback, hooked up when showFPS is set at start.
 */
#include "game/kits/pelvra/hud/GameManager.h"

#include "engine/core/Text.h"
#include "engine/ui/GuiView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/WeaponBase.h"

namespace Pelvra::Core {

void GameManager::onStart() {
    if (inventoryDatabase) inventoryDatabase->Renumber();
    if (humanoidCore) {
        humanoidCore->OnWeaponSwitch.add(this, &GameManager::UpdateWeaponUI);
        humanoidCore->OnWeaponShoot.add(this, &GameManager::UpdateAmmoUI);
    }
    if (humanoidHealth) humanoidHealth->OnHealthChange.add(this, &GameManager::UpdateHealthUI);
    if (showFPS) {
        GuiView::shared()->drawing.add(this, &GameManager::OnGUI);
        m_listening = true;
    }
}

// m_listening records that onStart hooked the GUI callback, so turning showFPS off later does not
// skip the removal.
void GameManager::onDestroy() {
    if (!m_listening) return;
    if (const Ref<GuiView> view = GuiView::existing()) view->drawing.remove(this, &GameManager::OnGUI);
}

void GameManager::onUpdate() {
    // Moves a tenth of the way to the new frame time: from 0 with steady 0.02 s frames it reads
    // 0.002, then 0.0038. Unscaled time keeps slow motion out of the figure.
    deltaTime += (Time::unscaledDelta() - deltaTime) * 0.1f;
    if (!currentWeapon || !humanoidCore || !humanoidCore->equippedWeapon) return;
    // Each write below lays the HUD out again, so only a change is written.
    if (weaponInfo && !weaponInfo->activeSelf()) weaponInfo->setActive(true);
    if (!centerCross) return;
    if (centerCross->enabled() != humanoidCore->isAiming) centerCross->setEnabled(humanoidCore->isAiming);
    // A recoil of 0 gives scale 0.3, and 0.1 gives 0.7.
    const float s = 4 * currentWeapon->currentRecoil + 0.3f;
    if (std::abs(centerCross->transform()->localScale().x - s) > 1e-4f)
        centerCross->transform()->setLocalScale({s, s, 1});
}

void GameManager::UpdateWeaponUI() {
    currentWeapon = humanoidCore ? humanoidCore->currentWeapon : nullptr;
    if (!humanoidCore || !humanoidCore->equippedWeapon || !currentWeapon) {
        if (weaponInfo) weaponInfo->setActive(false);
        if (centerCross) centerCross->setEnabled(false);
        return;
    }
    const Weapon::WeaponBase::Extras& extras = currentWeapon->extras;
    if (centerCross && extras.centerCross) centerCross->setSprite(extras.centerCross);
    if (!weaponIcon) return;
    weaponIcon->setEnabled(false);
    if (!extras.icon) return;
    weaponIcon->setEnabled(true);
    weaponIcon->setSprite(extras.icon);
    UpdateAmmoUI();
}

void GameManager::UpdateAmmoUI() {
    if (!weaponAmmo || !currentWeapon) return;
    const Weapon::WeaponBase::WeaponSettings& settings = currentWeapon->weaponSettings;
    weaponAmmo->setText(std::to_string(settings.currentAmmo) + " / " + std::to_string(settings.reloadBullets));
}

void GameManager::UpdateHealthUI(int life) {
    if (healthText) healthText->setText(std::to_string(life));
}

std::string GameManager::FrameTimeText() const {
    // The average is 0 until the first update, hence the guard. 0.02 s reads as 20.0 ms and 50
    // fps.
    const float fps = deltaTime > 0 ? 1 / deltaTime : 0.f;
    return text::format("{0:0.0} ms ({1:0.} fps)", deltaTime * 1000, fps);
}

void GameManager::OnGUI(Gui& gui) {
    const Vec2 screen = gui.screenSize();
    // Text height is 2% of the screen's, rounded down: 1080 gives 21.
    const float h = std::floor(screen.y * 2 / 100);
    m_fpsStyle.fontSize = h;
    m_fpsStyle.textColor = Color(0, 0, 0.5f, 1);
    m_fpsStyle.align = TextAlign::Left;
    gui.label(FrameTimeText(), m_fpsStyle, GuiSize{screen.x, h});
}

} // namespace Pelvra::Core
