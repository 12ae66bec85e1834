/*
 * Assembles the player from code and puts him in a scene together with his camera. installPlayer()
 * registers the animator graph and the player template, and must come before addPlayer(), which
 * loads that template by its path. The template holds one body with its motor and abilities, plus
 * one child model for each skin, and all the models load the same graph. addPlayer() clones it at
 * the start pose and then gives the clone's motor to a separate camera object.
 */
#include "content/player/Player.h"

#include "content/physics/GameLayers.h"
#include "content/player/Axe.h"
#include "content/player/Characters.h"
#include "content/player/PlayerGraph.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundListener.h"
#include "engine/core/Text.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/camera_rig/CameraBrain.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/Health.h"
#include "framework/onfoot/Respawner.h"
#include "framework/onfoot/abilities/CrouchAbility.h"
#include "framework/onfoot/abilities/DeathAbility.h"
#include "framework/onfoot/abilities/FallAbility.h"
#include "framework/onfoot/abilities/JumpAbility.h"
#include "framework/onfoot/abilities/KnockdownAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "framework/onfoot/abilities/RunAbility.h"
#include "framework/onfoot/camera/CameraControls.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "framework/onfoot/items/Inventory.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "framework/onfoot/model/CharacterModel.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/cameras/VistaDesimpedida.h"
#include "game/character/SelecaoDePersonagem.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/controls/EntradaDeToque.h"

namespace content {
namespace {

using namespace onfoot;
using namespace GameLayer;

constexpr const char* kSkinFolder = "Personagens";
constexpr float kMass = 80;

/// Bikes, poles and passers-by may cross the picture; what could hide the player pulls the camera in.
constexpr LayerMask kStopsCamera =
    kStopsWalkers & ~maskOf({kPole, kBikeBlocker, kBikeSolid, kPedestrian, kProp, kCarPart});

// The motor's mover holds the character's measurements. The capsule's radius and the motor's
// height are both taken from it, so change them there and not on the collider.
void addBody(SceneObject& player) {
    const Ref<RigidBody> body = player.add<RigidBody>();
    // Kinematic, so that forces and collisions do not push the body about while the motor moves
    // him.
    body->setKinematic(true);
    body->setMass(kMass);
    const Ref<CapsuleCollider> capsule = player.add<CapsuleCollider>();
    const Ref<CharacterMotor> motor = player.add<CharacterMotor>();
    motor->mover.solidLayers = kStopsWalkers;
    capsule->setRadius(motor->mover.radius);
    motor->setHeight(motor->mover.height);
    // The motor reads its input from the touch component, which lives on the same object and so
    // lasts as long as he does.
    motor->input = player.add<KelsaControles::EntradaDeToque>();
    player.add<CharacterControls>();
}

// In the animator graph, jumping, falling and crouching have their states on the base layer, while
// death, knockdown, driving and riding have theirs on the full body layer. Running has no state of
// its own ability there: it shows through the speed and gait parameters.
void addAbilities(SceneObject& player) {
    player.add<DeathAbility>();
    player.add<KnockdownAbility>();
    player.add<KelsaBikeIntegration::BikeDrive>();
    player.add<RideAbility>();
    player.add<MoveTowardsAbility>();
    player.add<JumpAbility>();
    player.add<FallAbility>();
    player.add<CrouchAbility>();
    player.add<RunAbility>();
}

// Lists the skins with Kelsa first and the others in the order they were listed. For example,
// Base, Drake, Kelsa becomes Kelsa, Base, Drake. The path is lowered before the test, so capitals
// do not matter, and the slash keeps out names that merely end in "kelsa". With no match the list
// stays as it was.
std::vector<std::string> skinTemplates() {
    std::vector<std::string> skins = Resources::listTemplates(kSkinFolder);
    // The first model is the one shown until another is chosen.
    std::ranges::stable_partition(skins, [](const std::string& path) { return text::lower(path).ends_with("/kelsa"); });
    return skins;
}

void addModels(SceneObject& player) {
    const std::vector<std::string> skins = skinTemplates();
    // An empty folder is not fatal: the manager is still added, the loop below does nothing, and
    // the player is built without a model.
    if (skins.empty()) Log::warning("There is no skin under {}/; the player cannot be seen", kSkinFolder);
    const Ref<ModelManager> manager = player.add<ModelManager>();
    for (const std::string& skin : skins) {
        const Ref<SceneObject> model = clone(Resources::loadTemplate(skin), &player);
        // The whole model goes on its own layer, apart from kCharacter, which buildPlayer() sets
        // on the root.
        model->setLayerRecursively(kSubCharacter);
        // Each skin template must already carry an Animator, since the result is used without a
        // check.
        model->get<Animator>()->setGraph(Resources::load<AnimatorGraph>(kPlayerGraph));
        model->add<CharacterModel>();
        model->add<CharacterIk>();
        manager->addModel(model);
    }
}

Ref<SceneObject> buildPlayer() {
    const Ref<SceneObject> player = SceneObject::create("Jogador");
    player->setTag("Player");
    player->setLayer(kCharacter);
    addBody(*player);
    addAbilities(*player);
    addModels(*player);
    player->add<Health>();
    player->add<Respawner>();
    player->add<Inventory>();
    player->add<KelsaPersonagem::SelecaoDePersonagem>();
    player->add<KelsaPersonagem::UniformeDeTrabalho>();
    return player;
}

// The camera gets the same parent as the player and is not his child, so it does not inherit his
// turns; it follows through the motor passed in.
void addCamera(const SceneEntity* parent, Ref<CharacterMotor> character) {
    const Ref<SceneObject> camera = SceneObject::create("Camera do jogador", parent);
    camera->setTag(Camera::kMainTag);
    camera->add<Camera>();
    camera->add<SoundListener>();
    const Ref<CharacterCamera> follower = camera->add<CharacterCamera>();
    follower->obstacleLayers = kStopsCamera;
    follower->setCharacter(character);
    camera->add<CameraControls>();
    camera->add<camera_rig::CameraBrain>();
    camera->add<KelsaBikeIntegration::VistaDesimpedida>();
}

} // namespace

std::vector<std::string> playerTemplates() {
    std::vector<std::string> paths = skinTemplates();
    // Himself last, because buildPlayer() loads every skin template while it runs.
    paths.emplace_back(kPlayerTemplate);
    return paths;
}

void installPlayer() {
    Resources::define<AnimatorGraph>(kPlayerGraph, buildPlayerGraph);
    Resources::defineTemplate(kPlayerTemplate, buildPlayer);
    installAxe();
    installCharacters();
}

Ref<SceneObject> addPlayer(const SceneEntity* parent, const Pose& start) {
    const Ref<SceneObject> player =
        clone(Resources::loadTemplate(kPlayerTemplate), start.position, start.rotation, parent);
    // The motor comes from the clone, not from the template, so the camera follows the player who
    // is in the scene.
    addCamera(parent, player->get<CharacterMotor>());
    return player;
}

} // namespace content
