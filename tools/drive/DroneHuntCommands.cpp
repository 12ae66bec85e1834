/*
 * Lets a script put the flying drone just short of a chosen key and read how far the hunt has
 * come.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDoDrone.h"
#include "game/crime/RegistroDoDrone.h"

#include <cmath>

namespace drive {

using KelsaDrone::ControleDoDrone;
using KelsaDrone::MissaoDoDrone;
using KelsaDrone::RegistroDoDrone;

void addDroneHuntCommands(Driver& driver) {
    // So that a script need not steer hundreds of metres: the drone 3 m short of the key, facing it.
    driver.addCommand("dronekey", [](const Step& step) {
        const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
        if (!voo) throw StepFailed("no drone is flying");
        const Ref<MissaoDoDrone> missao = MissaoDoDrone::Instancia();
        const int n = math::roundToInt(step.number(0));
        // Keys count from 1: with 5 points, 1 to 5 pass and become indices 0 to 4.
        if (!missao || n < 1 || n > static_cast<int>(missao->Pontos().size()))
            throw StepFailed("there is no key " + step.text(0));
        const Vec3 chave = missao->Pontos()[static_cast<std::size_t>(n - 1)];
        if (std::isnan(chave.x)) throw StepFailed("key " + step.text(0) + " has no place");
        const float rumo = voo->Rumo() * math::kDegToRad;
        // Only the position changes, at the key's own height: a heading of 90 puts the drone 3 m
        // back along x, still looking at the key.
        voo->transform()->setPosition(chave - Vec3(std::sin(rumo), 0, std::cos(rumo)) * 3.0f);
    });
    driver.addField("dronekeys", [] { return Json(RegistroDoDrone::ChavesPegas()); });
    driver.addField("hunt", [] {
        // Asked first, so a finished hunt reads "done" even without a mission; an unfinished one
        // then reads "open".
        if (RegistroDoDrone::MissaoConcluida()) return Json("done");
        const Ref<MissaoDoDrone> missao = MissaoDoDrone::Instancia();
        return Json(missao && missao->Concluindo() ? "ending" : "open");
    });
}

} // namespace drive
