/*
 * Gathers the stage work that the mission's scenes share: finding the seller's character, placing
 * and seating a character, playing the recipe's sounds and naming the bike. It keeps no state of
 * its own, so each call looks up what it needs and does nothing, or returns a fallback, when that
 * is absent. A scene can take a spot from PontoDeMontar, put the character down with Colocar and
 * start the ride with Montar.
 */
#include "game/missions/motoca/PalcoDasCenas.h"

#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace KelsaMissaoMotoca {

Ref<SceneObject> PalcoDasCenas::Motoca() {
    const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = MissaoDoMotoca::XJ6();
    return xj6 ? xj6->m_Vendedor : nullptr;
}

void PalcoDasCenas::Colocar(const Ref<SceneObject>& j, Vec3 pos, Quat giro) {
    if (!j) return;
    if (const Ref<onfoot::CharacterMotor> motor = j->get<onfoot::CharacterMotor>())
        motor->place(pos, giro, {.snap = true, .stopAbilities = false});
    else
        j->transform()->setPose(pos, giro);
}

// Measured from +z towards +x, ignoring height: (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0,
// 0) gives -90.
float PalcoDasCenas::Rumo(Vec3 direcao) {
    return math::atan2Deg(direcao.x, direcao.z);
}

// The member pointer picks the clip only once there is a recipe to pick from; without one the
// scene goes on in silence.
void PalcoDasCenas::Som2D(Asset<SoundClip> ReceitaDaMissao::*campo, float volume) {
    if (const auto r = SonsDaMissao::Receita()) SonsDaMissao::Tocar2D((*r).*campo, volume);
}

void PalcoDasCenas::SomEm(Asset<SoundClip> ReceitaDaMissao::*campo, Vec3 onde, float volume, float alcance) {
    if (const auto r = SonsDaMissao::Receita()) SonsDaMissao::TocarEm((*r).*campo, onde, volume, alcance);
}

Ref<onfoot::ApproachPoint> PalcoDasCenas::PontoDeMontar(const Ref<KelsaBikeIntegration::LqmBikeDriveSource>& ponte,
                                                        const Ref<SceneObject>& j) {
    if (!ponte || !j) return nullptr;
    if (Ref<onfoot::ApproachPoint> ponto = ponte->ClearMountLocationFor(j)) return ponto;
    return ponte->AnyClearMountLocation(j);
}

void PalcoDasCenas::Montar(const Ref<SceneObject>& j, const Ref<KelsaBikeIntegration::LqmBikeDriveSource>& ponte) {
    const Ref<onfoot::CharacterMotor> motor = j ? j->get<onfoot::CharacterMotor>() : nullptr;
    const Ref<KelsaBikeIntegration::BikeDrive> drive =
        motor ? motor->ability<KelsaBikeIntegration::BikeDrive>() : nullptr;
    if (!drive || !ponte || drive->isActive()) return;
    // The ability is given this bike before it starts, so that it starts on this one; skipCheck
    // then passes over its start check.
    drive->UsarFonte(ponte.get(), ponte->object());
    drive->tryStart({.skipCheck = true});
}

std::string PalcoDasCenas::NomeDaMoto() {
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    const auto* entrada = catalogo ? catalogo->Achar(ConfigDaMissao::IdDaMoto) : nullptr;
    return entrada ? entrada->Nome : std::string(ConfigDaMissao::IdDaMoto);
}

} // namespace KelsaMissaoMotoca
