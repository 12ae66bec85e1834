/*
 * Plays the lumberjack job from a script: it stands the player at a tree, a log, the trailer or
 * the wood point, swings the axe, and reports the job's state and log counts. The commands get the
 * job and the player's motor through manager and walker, which fail the step when either is
 * missing. The fields ask for the job themselves and read null without one. A script can use
 * "lumberjack tree" and then "chop", which looks for the nearest tree again from wherever he
 * stands.
 */
#include "Commands.h"
#include "Driver.h"
#include "Spot.h"

#include "engine/input/SimulatedInput.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/items/Inventory.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"

namespace drive {
namespace {

using KelsaLenhador::ArvoreLenhaAlvo;
using KelsaLenhador::LenhadorManager;

// The longest that chop waits for a swing to end, in seconds. Running out of time does not fail
// the step.
constexpr float kSwingWait = 1.5f;

Ref<LenhadorManager> manager() {
    const Ref<LenhadorManager> found = LenhadorManager::Instancia();
    if (!found) throw StepFailed("there is no lumberjack job in this scene");
    return found;
}

// Looks for the motor on the player's own object; a missing player and a missing motor fail with
// the same message.
Ref<onfoot::CharacterMotor> walker() {
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<onfoot::CharacterMotor> motor = player ? player->get<onfoot::CharacterMotor>() : nullptr;
    if (!motor) throw StepFailed("there is no player on foot");
    return motor;
}

/// The standing tree whose trunk is nearest to `from`, within `reach` when given.
Ref<ArvoreLenhaAlvo> nearestTree(const LenhadorManager& job, Vec3 from, float reach) {
    // The reach doubles as the best distance so far. With a reach of 10 and trees at 5, 3 and 4,
    // it shrinks to 5, then to 3, and the last tree is turned down. On a tie the later tree wins.
    Ref<ArvoreLenhaAlvo> best;
    for (const Ref<ArvoreLenhaAlvo>& tree : job.Arvores())
        if (tree && !tree->Derrubada() && tree->DistanciaAteOTronco(from) <= reach) {
            reach = tree->DistanciaAteOTronco(from);
            best = tree;
        }
    return best;
}

void faceFrom(Vec3 at, Vec3 target) {
    // Only the horizontal direction counts, so he never tilts up or down. Within a centimetre of
    // the target there is no usable direction, and he keeps the rotation he has.
    const Vec3 towards = (target - at).flat();
    standPlayer(*walker(), at,
                towards.length() > 0.01f ? Quat::look(towards.normalized()) : walker()->transform()->rotation(),
                {.snap = false, .stopAbilities = false});
}

/// Turns him to the nearest standing tree in reach and swings once with the attack trigger.
void chop(Driver& driver) {
    const Ref<LenhadorManager> job = manager();
    const Ref<onfoot::CharacterMotor> motor = walker();
    const Ref<ArvoreLenhaAlvo> tree = nearestTree(*job, motor->transform()->position(), job->m_AlcanceDoGolpe);
    if (!tree) throw StepFailed("no standing tree is within the axe's reach");
    faceFrom(motor->transform()->position(), tree->Posicao());
    // The turn gets a frame of its own before the trigger goes down.
    driver.frame();
    SimulatedInput::pad("rightTrigger", 1);
    // The trigger has to stay down over a frame; pressed and released within the same one, the
    // press could go unseen.
    driver.frame();
    SimulatedInput::pad("rightTrigger", 0);
    const Ref<onfoot::Inventory> items = motor->get<onfoot::Inventory>();
    // Without an inventory there is no swing to follow, so the wait ends at once.
    driver.runUntil([&] { return !items || !items->isSwinging(); }, kSwingWait);
}

/// Stands him on foot by the nearest standing tree, its ground log, the trailer's rear or the wood point.
void standAt(const Step& step) {
    const Ref<LenhadorManager> job = manager();
    const Ref<onfoot::CharacterMotor> motor = walker();
    const Vec3 here = motor->transform()->position();
    // The case numbers are positions in this list, so the two must stay in the same order.
    switch (step.choice(0, {"tree", "log", "trailer", "point"})) {
    case 0: {
        const Ref<ArvoreLenhaAlvo> tree = nearestTree(*job, here, std::numeric_limits<float>::infinity());
        if (!tree) throw StepFailed("every tree is down");
        const Vec3 base = tree->Posicao();
        // He stays on the side of the trunk he came from, or goes to the back when he stands at
        // its very centre. A trunk of radius 0.3 puts him 1.0 from its centre.
        Vec3 away = (here - base).flat();
        away = away.length() > 0.01f ? away.normalized() : Vec3::back();
        // Where the blade of a swing meets the bark.
        return faceFrom(base + away * (tree->m_RaioDoTronco + 0.7f), base);
    }
    case 1: {
        // Nearest log by straight distance from him, compared through the tree it came from; on a
        // tie the earlier tree stays.
        Ref<ArvoreLenhaAlvo> best;
        for (const Ref<ArvoreLenhaAlvo>& tree : job->Arvores())
            if (tree && tree->LenhaNoChao() &&
                (!best || distance(tree->Lenha()->transform()->position(), here) <
                              distance(best->Lenha()->transform()->position(), here)))
                best = tree;
        if (!best) throw StepFailed("no log lies on the ground");
        const Vec3 log = best->Lenha()->transform()->position();
        // Points from the tree to its log, so he ends up beyond the log, looking back over it at
        // the tree. His height comes from the tree's base, not from the log.
        const Vec3 away = (log - best->Posicao()).flat().normalized();
        return faceFrom(log.withY(best->Posicao().y) + away * 0.8f, log);
    }
    case 2: {
        if (!job->Carretinha() || !job->Carretinha()->Raiz()) throw StepFailed("the job has no trailer");
        job->MedirAPorta();
        const Vec3 rear = job->TraseiraNoMundo();
        // Without a door the target is the rear point itself, straight above or below where he
        // stands, so faceFrom leaves his rotation alone.
        const Vec3 door = job->PortaDaCarretinha() ? job->PortaDaCarretinha()->position() : rear;
        return faceFrom(rear.withY(job->Carretinha()->Raiz()->position().y), door);
    }
    default: {
        if (!job->Ponto()) throw StepFailed("the job has no wood point");
        const Vec3 point = job->Ponto()->position();
        // He stands behind the point, against its forward, and so looks along it.
        return faceFrom(point - job->Ponto()->forward() * 1.8f, point);
    }
    }
}

} // namespace

void addLumberjackCommands(Driver& driver) {
    driver.addCommand("chop", [&driver](const Step&) { chop(driver); });
    driver.addCommand("lumberjack tree|log|trailer|point", standAt);
    driver.addField("lumberjack", [] {
        const Ref<LenhadorManager> found = LenhadorManager::Instancia();
        return found ? Json(std::string(KelsaLenhador::NomeDoEstado(found->Estado()))) : Json();
    });
    driver.addField("trailer_home", [] {
        const Ref<LenhadorManager> found = LenhadorManager::Instancia();
        if (!found || found->Estado() == KelsaLenhador::EstadoDoLenhador::Livre || !found->Carretinha() ||
            !found->Carretinha()->Raiz())
            return Json();
        // Horizontal distance from where the trailer started: 3 along X and 4 along Z read 5,
        // whatever the change in height.
        const Vec3 away = found->Carretinha()->Raiz()->position() - found->OrigemDaCarretinha();
        return Json(Vec2{away.x, away.z}.length());
    });
    driver.addField("logs", [] {
        const Ref<LenhadorManager> found = LenhadorManager::Instancia();
        if (!found) return Json();
        // Counted once, so that the four numbers belong to the same moment.
        const LenhadorManager::Contagem c = found->Contar();
        Json logs = Json::object();
        logs.set("ground", c.Chao);
        logs.set("hands", c.Maos);
        logs.set("trailer", c.Carretinha);
        logs.set("pile", c.Pilha);
        return logs;
    });
}

} // namespace drive
