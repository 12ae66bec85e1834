/*
 * Puts police bikes around the player, works their riders' batons and reports on the bikes, for
 * driver scripts. The `copbike` command places everything relative to the lane nearest him, not to
 * the way he faces. The fields read the game's live list of police bikes, so a script places first
 * and measures after. Without a player that command fails its step, while the distance fields
 * still answer, with "-" or -1.
 */
#include "Commands.h"
#include "Driver.h"
#include "Lanes.h"

#include "engine/render/Camera.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/AtaqueDaMotoPolicial.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDeMotos.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace drive {
namespace {

using namespace ZavivuvAzuv;

// For commands that make no sense without him; the fields ask JogadorAtivo directly, so that
// reading them does not fail a step.
Ref<SceneObject> player() {
    const Ref<SceneObject> found = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!found) throw StepFailed("there is no player in this scene");
    return found;
}

/// The traffic's waypoint nearest to that point whose lane runs that way.
Ref<Qzt_Waypoint> waypointNear(Vec3 point, Vec3 way) {
    // Stays null when no lane qualifies, and the caller hands that on to NascerNoPonto as it is.
    Ref<Qzt_Waypoint> best;
    float bestGap = math::kMaxFloat;
    for (const Ref<Qzt_Waypoint>& waypoint : Find::all<Qzt_Waypoint>()) {
        // The lane's direction comes from the step to the next waypoint, so one that ends a lane
        // has none to compare.
        if (!waypoint->nextWaypoint) continue;
        const Vec3 along = (waypoint->nextWaypoint->KnownPosition() - waypoint->KnownPosition()).flat();
        // Both directions are flattened, so a slope does not count against a lane. A squared
        // length under 0.25 means waypoints less than 0.5 m apart, too close to give a direction.
        // A dot product of 0.8 allows about 37 degrees of turn: a lane bending 30 degrees scores
        // 0.87 and stays, a crossing one scores 0 and the oncoming one -1.
        if (along.lengthSquared() < 0.25f || dot(along.normalized(), way.flat().normalized()) < 0.8f) continue;
        const float gap = distance(waypoint->KnownPosition(), point);
        if (gap < bestGap) best = waypoint, bestGap = gap;
    }
    return best;
}

/// `park` stands a pair on the lane beside him; `chase` puts one on the lane behind him, chasing; `patrol` asks the
/// patrols for a pair ahead, out of the camera's picture.
void copbike(const Step& step) {
    // The choice comes back as its place in this list, so the order must match the branches below.
    const int what = step.choice(0, {"park", "chase", "patrol"});
    if (!MontagemDaMotoPolicial::Disponivel()) throw StepFailed("police bikes are not available");
    const Ref<SceneObject> him = player();
    const Pose lane = nearestLane(him->transform()->position());
    if (what == 0) {
        Ref<MotoDaPolicia> a, b;
        // Offsets are in the lane's own frame, x across and z along it: the bikes stand 10 m and 4
        // m ahead, 2 m apart sideways, both facing the way the lane runs.
        const Pose first{lane.transformPoint({-0.8f, 0, 10}), lane.rotation};
        const Pose second{lane.transformPoint({1.2f, 0, 4}), lane.rotation};
        if (!MontagemDaMotoPolicial::NovaDupla("driver", a, b, nullptr, first, second))
            throw StepFailed("the pair could not be made");
    } else if (what == 1) {
        // The count of bikes placed is the answer, and 0 fails the step.
        if (MontagemDaMotoPolicial::DuplaNaPerseguicao(lane.transformPoint({0, 0, -25}), lane.rotation, him, "driver",
                                                       8) == 0)
            throw StepFailed("no bike could be placed");
    } else {
        const Ref<PatrulhaDeMotos> patrols = Find::first<PatrulhaDeMotos>();
        const Ref<Camera> camera = Camera::main();
        if (!patrols || !camera) throw StepFailed("there are no bike patrols here");
        // With METRES the pair comes up behind him instead: `copbike patrol 40` takes the waypoint
        // nearest to a point 40 m back, on a lane running his lane's way. Without it the patrols
        // choose the place from the camera.
        if (step.count() > 1) {
            const Vec3 behind = lane.transformPoint({0, 0, -step.number(1)});
            if (!patrols->NascerNoPonto(waypointNear(behind, lane.rotation * Vec3::forward())))
                throw StepFailed("no room for a pair on his lane there");
        } else if (!patrols->Nascer(*camera)) {
            throw StepFailed("no lane ahead has room for a pair");
        }
    }
}

/// Sends every police bike's rider through a baton command, for the pictures.
void baton(const Step& step) {
    const int what = step.choice(0, {"draw", "strike", "point", "holster"});
    for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) {
        const Ref<PilotoDaMotoPolicial> rider = moto ? moto->Piloto() : nullptr;
        if (!rider) continue;
        // The target is set before the command, in the bike's frame: 1.3 times LadoDoCacetete to
        // the side, 1.2 up and 0.3 ahead. It thus moves to the other side when that value changes
        // sign.
        rider->Alvo = moto->NoQuadroDaMoto({moto->LadoDoCacetete() * 1.3f, 1.2f, 0.3f});
        if (what == 0) rider->Sacar();
        if (what == 1) rider->Golpear();
        if (what == 2) rider->Apontar();
        if (what == 3) rider->Guardar();
    }
}

/// `off` keeps him riding when a baton reaches him, so that a whole chase can be measured.
void knockoff(const Step& step) {
    *AtaqueDaMotoPolicial::GolpeSemQueda = !step.isOn(0);
}

} // namespace

void addPoliceBikeCommands(Driver& driver) {
    driver.addCommand("knockoff on|off", knockoff);
    driver.addCommand("copbike park|chase|patrol [METRES]", copbike);
    driver.addCommand("baton draw|strike|point|holster", baton);
    driver.addField("copbikes", [] { return int(MotoDaPolicia::Todas().size()); });
    driver.addField("bikepairs", [] {
        const Ref<PatrulhaDeMotos> patrols = Find::first<PatrulhaDeMotos>();
        // A scene without patrols reads as 0 pairs, not as an error.
        return patrols ? int(patrols->Vivas().size()) : 0;
    });
    // The nearest police bike: its mode, speed, distance from him, place and heading.
    driver.addField("copbike", []() -> std::string {
        const Ref<SceneObject> him = KelsaPersonagem::JogadorAtivo::Objeto();
        Ref<MotoDaPolicia> nearest;
        for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas())
            if (moto && him &&
                (!nearest || distance(moto->transform()->position(), him->transform()->position()) <
                                 distance(nearest->transform()->position(), him->transform()->position())))
                nearest = moto;
        // Also reached when there is no player, since the loop picks no bike without him.
        if (!nearest) return "-";
        const Vec3 at = nearest->transform()->position();
        // The mode is printed as its enum number, so a script that compares it depends on the
        // order of that enum.
        return fmt::format("{} {:.0f}km/h {:.1f}m at {:.2f},{:.2f},{:.2f} heading {:.0f}", int(nearest->ModoAtual()),
                           nearest->VelocidadeKmh(), distance(at, him->transform()->position()), at.x, at.y, at.z,
                           nearest->transform()->eulerAngles().y);
    });
    driver.addField("copbikegap", [] {
        const Ref<SceneObject> him = KelsaPersonagem::JogadorAtivo::Objeto();
        // A negative value means no distance yet, so the first gap is taken whatever its size:
        // gaps of 18 and then 12 give 18, then 12. It remains -1 with no bikes or no player.
        float nearest = -1;
        for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) {
            const float gap = him ? distance(moto->transform()->position(), him->transform()->position()) : -1;
            if (moto && (nearest < 0 || gap < nearest)) nearest = gap;
        }
        return nearest;
    });
    driver.addField("knockdowns", [] { return AtaqueDaMotoPolicial::Derrubadas(); });
    driver.addField("bikecatches", PatrulhaDaMotoPolicial::Flagrantes);
}

} // namespace drive
