/*
 * A test bench for the electrician's ladder. `ladder pole` builds a pole, a leaning ladder and a
 * climbing anchor in front of the player; climb, down and stop then act on that anchor and fail if
 * it was not built first. Carry and drop use a separate loose ladder. Both set-ups are found again
 * by object name, so no reference is kept here between steps.
 */
#include "Commands.h"
#include "Driver.h"

#include "content/jobs/Escada.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/ApproachPoint.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/electrician/EscadaNasMaos.h"

namespace drive {
namespace {

using KelsaEletricista::EscadaDriveSource;

// Indexed by the number of the anchor's phase, so the order and count must match that enum; a
// phase added there needs its name here.
constexpr const char* kPhases[] = {"Livre", "Entrando", "Subindo", "NoTopo", "Descendo", "NoPe", "Saindo"};
constexpr const char* kStand = "Poste de teste da escada";
constexpr float kPoleHeight = 9;
constexpr float kPoleRadius = 0.14f;
/// From the foot of the ladder to the pole's face, for a lean of about 14 degrees.
constexpr float kFootOut = 1.55f;

Ref<EscadaDriveSource> standAnchor() {
    const Ref<SceneObject> stand = Find::byName(kStand);
    const Ref<EscadaDriveSource> anchor = stand ? stand->getInChildren<EscadaDriveSource>() : nullptr;
    if (!anchor) throw StepFailed("there is no test ladder: \"ladder pole\" puts one up");
    return anchor;
}

/// A bare pole with the extended ladder leaning on it, 2.4 m ahead of him, and its anchor built as a job's pole
/// builds one: armed, so that "ladder climb" takes him up.
void putUpStand() {
    const Ref<Transform> him = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!him) throw StepFailed("there is no player");
    // The old stand has to go at once, because the new one takes the same name and standAnchor
    // finds it by that name.
    if (const Ref<SceneObject> old = Find::byName(kStand)) destroyNow(old.get());
    const Vec3 ahead = him->forward().flat().normalized();
    // The ladder's foot is 0.45 m ahead of him, which puts the pole's axis at 0.45 + 1.55 + 0.14 =
    // 2.14 m.
    const Vec3 foot = him->position() + ahead * 0.45f;
    const Ref<SceneObject> stand = SceneObject::create(kStand);
    // The stand's forward axis points away from the player, so in the local positions below a
    // positive z leads towards the pole.
    stand->transform()->setPose(foot, Quat::look(ahead));

    const Ref<SceneObject> pole = SceneObject::create("Poste", stand.get());
    pole->transform()->setLocalPosition({0, kPoleHeight / 2, kFootOut + kPoleRadius});
    // Scaling by half the height fits a cylinder that is 2 units tall and 1 across: 4.5 gives the
    // 9 m pole and 0.28 its diameter. Its centre sits at 4.5 m, so the lower end meets the ground.
    pole->transform()->setLocalScale({kPoleRadius * 2, kPoleHeight / 2, kPoleRadius * 2});
    MeshRenderer::addTo(*pole, primitives::cylinder(), {Material::lit("Concreto do poste", Color::hex(0xA9A59C))});
    pole->add<CapsuleCollider>();

    // The ladder is the long side of a right triangle whose base is kFootOut. This angle therefore
    // brings its top to the pole's face, and it follows along if either length changes.
    const float lean = math::asinDeg(kFootOut / content::ladder::kExtendedLength);
    const Ref<SceneObject> ladder = content::buildExtensionLadder("Escada", stand.get(), true);
    ladder->transform()->setLocalRotation(Quat::angleAxis(lean, Vec3::right()));

    const Ref<SceneObject> anchorObject = SceneObject::create("Escada (ancora)", stand.get());
    // The anchor stays inactive until Configurar has given it its ladder, cursor, start point and
    // colliders, so that it does not come alive half set up. Arming comes last, once it is active.
    anchorObject->setActive(false);
    // The anchor shares the ladder's foot but not its lean: its world rotation is the identity.
    anchorObject->transform()->setPose(ladder->transform()->position(), Quat::identity());
    const Ref<Transform> cursor = SceneObject::create("Cursor", anchorObject.get())->transform();
    const Ref<SceneObject> footObject = SceneObject::create("Pe da Escada", anchorObject.get());
    const Ref<BoxCollider> trigger = footObject->add<BoxCollider>();
    // With its centre at 0.9 m and a height of 1.8 m, the trigger reaches from the ground to about
    // head height.
    trigger->setCenter({0, 0.9f, 0});
    trigger->setSize({1.2f, 1.8f, 1.2f});
    trigger->setTrigger(true);
    const Ref<onfoot::ApproachPoint> start = footObject->add<onfoot::ApproachPoint>();
    const Ref<EscadaDriveSource> anchor = anchorObject->add<EscadaDriveSource>();
    anchor->Configurar(ladder->transform(), cursor, start, {pole->get<Collider>()});
    anchorObject->setActive(true);
    anchor->Armar(true);
}

/// The loose ladder of a test, slid down as it is carried, and what carries it.
Ref<KelsaEletricista::EscadaNasMaos> testHands() {
    constexpr const char* kCarrier = "Escada solta de teste";
    // An existing carrier is reused, so carry and drop act on the same ladder however often they
    // are called.
    if (const Ref<SceneObject> found = Find::byName(kCarrier)) return found->get<KelsaEletricista::EscadaNasMaos>();
    const Ref<SceneObject> carrier = SceneObject::create(kCarrier);
    carrier->setActive(false);
    const auto hands = carrier->add<KelsaEletricista::EscadaNasMaos>();
    // The ladder is assigned while the carrier is inactive, so the component already has it when
    // it is switched on.
    hands->m_Escada = content::buildExtensionLadder("Escada", carrier.get(), false);
    carrier->setActive(true);
    return hands;
}

} // namespace

void addLadderCommands(Driver& driver) {
    driver.addCommand("ladder pole|climb|down|stop|carry|drop", [](const Step& step) {
        // The number is the word's position in the list, so the cases must keep its order;
        // `default` is "drop".
        switch (step.choice(0, {"pole", "climb", "down", "stop", "carry", "drop"})) {
        case 0: return putUpStand();
        case 1:
            if (!standAnchor()->Subir(KelsaPersonagem::JogadorAtivo::Objeto()))
                throw StepFailed("the ladder refused the climb");
            return;
        case 2:
            if (!standAnchor()->Descer()) throw StepFailed("he is not at the top of the ladder");
            return;
        case 3: return standAnchor()->Interromper();
        case 4:
            testHands()->Mostrar(true);
            // Asking to show the ladder does not prove that he holds it, so the outcome is read
            // back and a refusal fails the step.
            if (!testHands()->Segurando()) throw StepFailed("he could not take the ladder");
            return;
        default: return testHands()->Mostrar(false);
        }
    });
    driver.addField("ladder", [] {
        // Null when no ladder is active. The active one is asked for directly, so it need not be
        // the test stand's.
        const Ref<EscadaDriveSource> active = EscadaDriveSource::Ativa();
        return active ? Json(std::string(kPhases[int(active->Fase())])) : Json();
    });
}

/// Whether the electrician's ladder is in his hands, for the field `carrying`.
bool ladderInHands() {
    // Looks at every carrier found, so the loose test ladder counts just as a job's own does.
    return std::ranges::any_of(Find::all<KelsaEletricista::EscadaNasMaos>(),
                               [](const auto& hands) { return hands->Segurando(); });
}

} // namespace drive
