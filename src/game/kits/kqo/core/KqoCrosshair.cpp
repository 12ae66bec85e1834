/*
 * Draws a crosshair that reacts to the gun in the player's right hand. The ticks and dot are built
 * once under a single root; late in each frame that root is shown or hidden, and while shown the
 * ticks slide to a gap eased towards its aim or hip width. Shots are noticed by comparing the
 * magazine with the count kept from the last shown frame.
 */
#include "game/kits/kqo/core/KqoCrosshair.h"

#include "engine/ui/Ui.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/input/KqoGameManager.h"

namespace KqoTPS::CameraSystems {
namespace {

constexpr Vec2 kTick{3, 11};
const Color kWhite = Color(1, 1, 1, 0.9f);
const Color kShade = Color(0, 0, 0, 0.45f);

} // namespace

void KqoCrosshair::onCreate() {
    const Ref<Canvas> canvas = ui::overlay("Mira do Kqo", 40, CanvasScaling::blend(ui::kReferenceSize), this);
    m_Root = ui::node(canvas.get(), "Mira", Placement::centered({}, {120, 120}));
    for (std::size_t i = 0; i < m_Ticks.size(); ++i) {
        // Odd ticks lie flat, 11 by 3. This has to match the order up, right, down, left in
        // onLateUpdate, where the odd entries are the sideways ones.
        const bool across = i % 2 == 1;
        const Vec2 size = across ? Vec2{kTick.y, kTick.x} : kTick;
        // A dark edge under each tick keeps it seen against the sky and the asphalt alike.
        const Ref<Picture> shade =
            ui::panel(m_Root.get(), "Sombra", Placement::centered({}, size + Vec2{2, 2}), kShade);
        ui::panel(shade.get(), "Traco", Placement::centered({}, size), kWhite);
        m_Ticks[i] = shade->object()->get<UiRect>();
    }
    const Ref<Picture> dot = ui::panel(m_Root.get(), "Ponto", Placement::centered({}, {4, 4}), kShade, 2);
    ui::panel(dot.get(), "Centro", Placement::centered({}, {2, 2}), kWhite, 1);
}

void KqoCrosshair::onLateUpdate() {
    if (!TPSCharacter) TPSCharacter = KqoGameManager::PlayerController();
    const Ref<WeaponSystem::Weapon> gun = TPSCharacter ? TPSCharacter->RightHandWeapon() : nullptr;
    const bool shown = gun && !TPSCharacter->IsDead && !TPSCharacter->IsRagdolled && !TPSCharacter->IsDriving &&
                       !TPSCharacter->IsWeaponSwitching;
    if (m_Root) m_Root->object()->setActive(shown);
    if (!shown || !m_Root) return;
    // A shot is a round gone from the magazine.
    if (m_Shots >= 0 && gun->BulletsInMagazine < m_Shots) m_Kick = 1;
    m_Shots = gun->BulletsInMagazine;
    const float dt = Time::unscaledDelta();
    // A full kick fades in 0.2 seconds of unscaled time, so slow motion doesn't stretch it.
    m_Kick = math::max(m_Kick - dt * 5, 0.f);
    const float wanted = (TPSCharacter->IsAiming ? AimGap : HipGap) + KickGap * m_Kick;
    // Clamping stops a long frame from overshooting: at 0.1 seconds the factor 1.4 becomes 1 and
    // the gap lands on its target.
    m_Gap += (wanted - m_Gap) * math::clamp01(dt * 14);
    constexpr std::array<Vec2, 4> kWays{Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}, Vec2{-1, 0}};
    // Half a tick's length is added so that its inner end sits at the gap: 22 puts the centre at
    // 27.5.
    for (std::size_t i = 0; i < m_Ticks.size(); ++i)
        if (m_Ticks[i]) m_Ticks[i]->setPosition(kWays[i] * (m_Gap + kTick.y / 2));
}

} // namespace KqoTPS::CameraSystems
