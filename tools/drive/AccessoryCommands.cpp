/*
 * Adds commands that photograph and adjust what a bike wears, and a field that reads its engine
 * guard's wear. All of them go through accessoryBike() to choose the bike. The commands use
 * requireAccessoryBike(), which fails the step when there is none, while the field reads as null
 * instead.
 */
#include "Commands.h"
#include "Driver.h"

#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/workshop/AcessoriosDoGuidao.h"
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace drive {
namespace {

using KelsaVadarez::AcessoriosDoGuidao;
using KelsaVadarez::DesgasteDoProtetorDeMotor;
using KelsaVadarez::PecasDaMoto;

/// The bike he rides, else the nearest bike with parts.
Ref<PecasDaMoto> accessoryBike() {
    // A source counts only while it is mounted and its controller has parts; otherwise the search
    // goes on to the nearest bike.
    for (const auto& source : KelsaBikeIntegration::LqmBikeDriveSource::Ativas())
        if (source && source->Montado() && source->m_BikeController)
            if (const auto pecas = source->m_BikeController->get<PecasDaMoto>()) return pecas;
    const Ref<KelsaBikeIntegration::BikeDrive> drive = Find::first<KelsaBikeIntegration::BikeDrive>();
    if (!drive) return nullptr;
    const Vec3 player = drive->Locomocao().position();
    Ref<PecasDaMoto> nearest;
    // Starts at infinity so that the first active bike is taken at any distance; of two equally
    // near, the earlier in the list stays.
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<PecasDaMoto>& pecas : PecasDaMoto::Todas())
        if (pecas && pecas->object()->activeInHierarchy())
            if (const float distance = (pecas->transform()->position() - player).length(); distance < best) {
                best = distance;
                nearest = pecas;
            }
    return nearest;
}

PecasDaMoto& requireAccessoryBike() {
    const Ref<PecasDaMoto> pecas = accessoryBike();
    if (!pecas) throw StepFailed("there is no bike with workshop parts here");
    return *pecas;
}

/// The free camera at a point of the bike's own space, looking at another: close pictures of what it wears.
void bikeLook(Driver& driver, const Step& step) {
    const Transform& bike = *requireAccessoryBike().transform();
    // Numbers 0 to 2 are the eye and 3 to 5 the target, both turned from the bike's space into the
    // world's, since the look command is given world points. Number 6 is the field of view, 30
    // when left out.
    const Vec3 eye = bike.transformPoint(step.vector(0)), target = bike.transformPoint(step.vector(3));
    driver.execute(fmt::format("look {} {} {} {} {} {} {}", eye.x, eye.y, eye.z, target.x, target.y, target.z,
                               step.number(6, 30)));
}

/// The antenna's three sliders of the workshop page: how far it is pushed in, its fold and its turn.
void antenna(const Step& step) {
    PecasDaMoto& pecas = requireAccessoryBike();
    const KelsaVadarez::PecaDaMoto* peca = pecas.Peca(AcessoriosDoGuidao::IdAntena);
    if (!peca) throw StepFailed(fmt::format("the bike '{}' carries no antenna", pecas.Id()));
    // A reference into the bike's own state, so the three values are changed in place;
    // AplicarAjustes() comes after them to put all three on the bike at once.
    KelsaVadarez::PinturaDaPeca& estado = pecas.Estado(*peca);
    // Values out of range are brought to the nearest end and not refused: a fold of 120 becomes
    // 90.
    estado.Recolhida = math::clamp(step.number(0), 0.0f, 1.0f);
    estado.Dobra = math::clamp(step.number(1), 0.0f, 90.0f);
    estado.Giro = math::clamp(step.number(2, 0), -180.0f, 180.0f);
    AcessoriosDoGuidao::AplicarAjustes(&pecas);
}

} // namespace

void addAccessoryCommands(Driver& driver) {
    driver.addCommand("bikelook X Y Z TX TY TZ [FOV]", [&driver](const Step& step) { bikeLook(driver, step); });
    driver.addCommand("antenna RETRACT FOLD [TURN]", antenna);
    driver.addField("guardwear", []() -> Json {
        const Ref<PecasDaMoto> pecas = accessoryBike();
        const Ref<DesgasteDoProtetorDeMotor> desgaste = pecas ? pecas->get<DesgasteDoProtetorDeMotor>() : nullptr;
        if (!desgaste) return {};
        // The more worn of the two counts: 0.2 and 0.6 read as 0.6.
        return std::max(desgaste->Gasto(0), desgaste->Gasto(1));
    });
}

} // namespace drive
