// Finds, or makes, the parts of the bike that a rider needs.

#include "engine/core/Text.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/CameraController.h"
#include "game/bike/physics/RagdollActivator.h"
#include "game/bike/rider/Comum.h"
#include "game/bike/rider/cameras/CameraDaMotoSemParede.h"
#include "game/bike/rider/cameras/CameraDaMotoSemTremor.h"
#include "game/bike/rider/cameras/CameraDaMotoVoltaParaTras.h"
#include "game/bike/rider/cameras/CamerasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

// Sideways distance from the mount points' root at which a newly made point is put. A point that
// already exists keeps its own position.
constexpr float k_LadoDoPonto = 0.35f;
constexpr Vec3 k_CaixaDoPonto{0.7f, 1, 1.4f};
constexpr Vec3 k_CentroDaCaixa{0.45f, 0.75f, 0};
// Both tolerances serve twice: RepararAChegada writes them as exact values, while
// ResolveMountPoints uses them as a lower limit.
constexpr float k_FolgaDeDistancia = 0.1f;
constexpr float k_FolgaDeAngulo = 5;

Ref<Transform> NovoFilho(const char* nome, Transform& pai) {
    return SceneObject::create(nome, &pai)->transform();
}

// The pivot takes the bone's world pose while already under its parent, so from then on it keeps
// that offset as the parent moves. With no animator or no such bone it stays at the pose it was
// created with.
Ref<Transform> CriarPivo(const char* nome, Transform& pai, Ref<Animator> boneco, HumanBone osso) {
    const Ref<Transform> pivo = NovoFilho(nome, pai);
    if (const Ref<Transform> onde = boneco ? boneco->bone(osso) : nullptr)
        pivo->setPose(onde->position(), onde->rotation());
    return pivo;
}

// Like CriarPivo, but posed on the palm frame instead of a bone, since the hand targets describe
// palms and PulsoParaAPalma later works out the wrist from them.
Ref<Transform> CriarPivoDaPalma(const char* nome, Transform& pai, Ref<Animator> boneco, int braco) {
    const Ref<Transform> pivo = NovoFilho(nome, pai);
    if (const std::optional<Pose> palma = LqmBikeDriveSource::QuadroDaPalma(boneco, braco))
        pivo->setPose(palma->position, palma->rotation);
    return pivo;
}

// Returns true if anything had to be written. The centre is mirrored first, so both sides share
// one set of constants.
bool RepararACaixa(Transform& ponto, int lado) {
    // Compared with squared lengths, so the real tolerance is a distance of 0.01.
    constexpr float k_Igual = 0.0001f;
    const Vec3 centro = k_CentroDaCaixa.withX(k_CentroDaCaixa.x * lado);
    const Ref<BoxCollider> caixa = ponto.getOrAdd<BoxCollider>();
    if (caixa->isTrigger() && (caixa->size() - k_CaixaDoPonto).lengthSquared() <= k_Igual &&
        (caixa->center() - centro).lengthSquared() <= k_Igual)
        return false;
    caixa->setTrigger(true);
    caixa->setSize(k_CaixaDoPonto);
    caixa->setCenter(centro);
    return true;
}

bool RepararAChegada(Transform& ponto) {
    const Ref<ApproachPoint> atual = ponto.get<ApproachPoint>();
    // The exact float comparisons work because the values written below are these same constants.
    // Any other tolerance, even a wider one, counts as wrong and is put back.
    if (atual && approximately(atual->offset, Vec3()) && atual->yawOffset == 0 &&
        atual->distanceTolerance == k_FolgaDeDistancia && atual->angleTolerance == k_FolgaDeAngulo &&
        atual->requiresGround && atual->precise)
        return false;
    const Ref<ApproachPoint> chegada = ponto.getOrAdd<ApproachPoint>();
    chegada->offset = {};
    chegada->yawOffset = 0;
    chegada->distanceTolerance = k_FolgaDeDistancia;
    chegada->angleTolerance = k_FolgaDeAngulo;
    chegada->requiresGround = chegada->precise = true;
    return true;
}

} // namespace

// The active model's animator wins, because a character can hold several humanoid animators. Only
// when that one is missing or not humanoid does the search take the first active humanoid below
// the character. Returns null for a null character or when nothing fits.
Ref<Animator> LqmBikeDriveSource::FindRiderAnimator(Ref<SceneObject> personagem) {
    if (!personagem) return nullptr;
    const Ref<onfoot::ModelManager> modelos = personagem->get<onfoot::ModelManager>();
    const Ref<Animator> doModelo =
        modelos && modelos->activeModel() ? modelos->activeModel()->get<Animator>() : nullptr;
    if (doModelo && doModelo->isHumanoid()) return doModelo;
    for (const Ref<Animator>& animador : personagem->getAllInChildren<Animator>())
        if (animador->object()->activeInHierarchy() && animador->isHumanoid()) return animador;
    return nullptr;
}

Ref<Animator> LqmBikeDriveSource::EncontrarPilotoProcedural() const {
    // Inactive objects are searched too, so a hidden rider is still found. Animators below a
    // CharacterMotor are passed over, or a character parented to the bike could be taken for the
    // bike's own rider.
    for (const Ref<Animator>& animador : getAllInChildren<Animator>(Inactive::Include))
        if (animador->isHumanoid() && !animador->getInParent<CharacterMotor>(Inactive::Include)) return animador;
    return nullptr;
}

// Fills only the references that are still empty, so assigned ones are kept. The order matters:
// the driver location falls back on the rider, CriarPecasQueFaltam reads the controller and the
// rider, and ResolveMountPoints needs the root and points made just before it.
void LqmBikeDriveSource::ResolveMissingReferences() {
    if (!m_BikeController) m_BikeController = get<BrivoBikeController>();
    if (!m_InputProvider) m_InputProvider = get<Brivo_Pro::BikeInputProvider>();
    if (!m_Ignicao) m_Ignicao = get<LqmBikeEngineSound>();
    if (!m_ProceduralRider) m_ProceduralRider = EncontrarPilotoProcedural();
    if (!m_DriverLocation && m_ProceduralRider) m_DriverLocation = m_ProceduralRider->transform();
    CriarPecasQueFaltam();
    ResolveMountPoints();

    if (!m_BikeCameraRoot && m_BikeController && m_BikeController->bikeReferences.cameraController)
        m_BikeCameraRoot = m_BikeController->bikeReferences.cameraController->object();
    // CameraDaMotoSemParede and CameraDaMotoSemTremor add their components with getOrAdd, so
    // resolving the references again does not stack duplicates on the cameras.
    if (m_BikeCameraRoot) {
        CamerasDaMoto::Garantir(*m_BikeCameraRoot);
        CameraDaMotoSemParede::Garantir(*m_BikeCameraRoot);
        CameraDaMotoVoltaParaTras::Garantir(*m_BikeCameraRoot);
        CameraDaMotoSemTremor::Garantir(*m_BikeCameraRoot, m_BikeController);
    }
    // An empty name turns the whole search off, including the fallback on common names in
    // EncontrarODescanso.
    if (!m_Kickstand && !m_KickstandName.empty()) EncontrarODescanso();
    DesarmarColisoresDoDescanso();

    // Neither missing piece stops the setup; each is only logged. Without a rider the driver
    // location has no fallback, so a bike with neither logs both errors.
    if (!m_ProceduralRider)
        Log::error(
            "[KelsaBike] No humanoid rider Animator found on {}. The procedural riding pose cannot be transferred.",
            name());
    if (!m_DriverLocation)
        Log::error(
            "[KelsaBike] No driver location assigned on {}. The Drive ability has nowhere to seat the character.",
            name());
}

void LqmBikeDriveSource::EncontrarODescanso() {
    const std::vector<Ref<Transform>> pecas = getAllInChildren<Transform>(Inactive::Include);
    // The configured name has to match exactly and is tried on all the pieces before any guess.
    // Otherwise a piece whose name merely contains a usual word could win by coming earlier in the
    // hierarchy.
    auto achado =
        std::ranges::find_if(pecas, [&](const Ref<Transform>& peca) { return peca->name() == m_KickstandName; });
    if (achado == pecas.end()) {
        // A part of the name is enough here, in any case: "Moto_SideStand_01" matches "sidestand".
        // The first match is taken, and with none m_Kickstand is left as it was.
        achado = std::ranges::find_if(pecas, [](const Ref<Transform>& peca) {
            return text::containsAnyIgnoreCase(
                peca->name(), {"kickstand", "sidestand", "kick_stand", "apoio", "descanso", "pezinho"});
        });
    }
    if (achado != pecas.end()) m_Kickstand = *achado;
}

void LqmBikeDriveSource::CriarPecasQueFaltam() {
    if (!m_MountPointsRoot) {
        // An approach point already on the bike shows where its mount points live, so its parent
        // becomes the root. Only without one is a new root made on the level frame.
        const Ref<ApproachPoint> existente = getInChildren<ApproachPoint>(Inactive::Include);
        m_MountPointsRoot = existente ? existente->transform()->parent() : NovoFilho("Mount Points", *LevelFrame());
    }
    for (const int lado : k_Lados) {
        const char* nome = lado < 0 ? "Left" : "Right";
        Ref<Transform> ponto = m_MountPointsRoot->find(nome);
        if (!ponto) {
            ponto = NovoFilho(nome, *m_MountPointsRoot);
            // The position is set only on creation: -0.35 for side -1, 0.35 for side 1. The repair
            // below runs on old and new points alike but does not touch the position.
            ponto->setLocalPosition({lado * k_LadoDoPonto, 0, 0});
        }
        RepararPontoDeMontar(*ponto, lado);
    }
    CriarAlvosQueFaltam();
}

// Makes the missing targets out of the procedural rider's current pose, so that pose decides where
// the character's hips, feet and palms will go. When all five exist it returns early and the saved
// neutral is kept.
void LqmBikeDriveSource::CriarAlvosQueFaltam() {
    const bool faltaNoCorpo = !m_SeatTarget || !m_LeftFootTarget || !m_RightFootTarget;
    if (!faltaNoCorpo && m_LeftHandTarget && m_RightHandTarget) return;
    const Ref<Animator> boneco = m_ProceduralRider;

    if (faltaNoCorpo) {
        const Ref<Transform> modelo = m_BikeController ? m_BikeController->bikeReferences.BikeModel : nullptr;
        Transform& pai = modelo ? *modelo : *LevelFrame();
        // An earlier holder is reused, so a bike lacking just one target does not end up with two
        // holders.
        const Ref<Transform> existente = pai.find("Rider Targets");
        Transform& alvos = existente ? *existente : *NovoFilho("Rider Targets", pai);
        if (!m_SeatTarget) m_SeatTarget = CriarPivo("Seat Target", alvos, boneco, HumanBone::Hips);
        if (!m_LeftFootTarget) m_LeftFootTarget = CriarPivo("Left Foot Target", alvos, boneco, HumanBone::LeftFoot);
        if (!m_RightFootTarget) m_RightFootTarget = CriarPivo("Right Foot Target", alvos, boneco, HumanBone::RightFoot);
    }
    // Hand targets hang from the steering, so they turn with the handlebar; seat and foot targets
    // hang from the body model. Without steering the level frame stands in.
    Transform& guidao = BikeSteering() ? *BikeSteering() : *LevelFrame();
    if (!m_LeftHandTarget) m_LeftHandTarget = CriarPivoDaPalma("Left Hand Target", guidao, boneco, 0);
    if (!m_RightHandTarget) m_RightHandTarget = CriarPivoDaPalma("Right Hand Target", guidao, boneco, 1);
    // One new target is enough to make the whole set count as not authored and to drop the saved
    // neutral, which was taken with other targets.
    m_TargetsAuthored = false;
    EsquecerNeutroSalvo();
}

bool LqmBikeDriveSource::RepararPontoDeMontar(Transform& ponto, int lado) {
    bool mudou = !ponto.object()->activeSelf();
    ponto.object()->setActive(true);
    // w is the cosine of half the angle, so this limit lets through a turn of about 0.16 degrees.
    // A turned or scaled point would also turn or scale its box and its approach direction.
    if (ponto.localRotation().w <= 0.999999f || !approximately(ponto.localScale(), Vec3::one())) {
        ponto.setLocalRotation({});
        ponto.setLocalScale(Vec3::one());
        mudou = true;
    }
    // The |= does not short-circuit, so both repairs run even when something has already changed.
    mudou |= RepararACaixa(ponto, lado);
    mudou |= RepararAChegada(ponto);
    return mudou;
}

// Works in two passes, so that names decide before positions do. A point called "Left" is the left
// one wherever it stands; the others only fill a side that is still empty.
void LqmBikeDriveSource::ResolveMountPoints() {
    m_LeftMountPoint = m_RightMountPoint = nullptr;
    if (!m_MountPointsRoot) return;
    const std::vector<Ref<ApproachPoint>> pontos =
        m_MountPointsRoot->getAllInChildren<ApproachPoint>(Inactive::Include);
    for (const Ref<ApproachPoint>& ponto : pontos) {
        if (ponto->name() == "Left") m_LeftMountPoint = ponto->transform();
        if (ponto->name() == "Right") m_RightMountPoint = ponto->transform();
        // Only raises the tolerances, so a point under another name keeps wider values of its own.
        ponto->distanceTolerance = math::max(ponto->distanceTolerance, k_FolgaDeDistancia);
        ponto->angleTolerance = math::max(ponto->angleTolerance, k_FolgaDeAngulo);
    }
    for (const Ref<ApproachPoint>& ponto : pontos) {
        const Ref<Transform> lugar = ponto->transform();
        if (lugar == m_LeftMountPoint || lugar == m_RightMountPoint) continue;
        // With both sides empty, a point at x -0.3 becomes the left one and one at x 0.3 the right
        // one. If the left is already taken, a point at x -0.3 goes to the right, and once both
        // are filled the rest are ignored.
        if (!m_LeftMountPoint && lugar->localPosition().x <= 0)
            m_LeftMountPoint = lugar;
        else if (!m_RightMountPoint)
            m_RightMountPoint = lugar;
    }
}

// Caches the rider's parts for the other methods. The renderer list is the one
// SetProceduralRiderVisible switches, so renderers added later are not followed until this runs
// again.
void LqmBikeDriveSource::PrepararOBoneco() {
    if (!m_ProceduralRider) return;
    Animator& boneco = *m_ProceduralRider;
    m_Boneco.renderers = boneco.getAllInChildren<Renderer>(Inactive::Include);
    // The rider's bones are the source of the riding pose, so they have to keep moving while its
    // renderers are off.
    boneco.setCulling(AnimatorCulling::Nothing);
    m_Boneco.hips = boneco.bone(HumanBone::Hips);
    m_Boneco.chest = boneco.bone(HumanBone::Chest);
    // The chest bone may be missing from a humanoid, so the spine stands in for it.
    if (!m_Boneco.chest) m_Boneco.chest = boneco.bone(HumanBone::Spine);
    for (const Limb membro : kLimbs) m_Boneco.limbs[indexOf(membro)] = boneco.bone(endBoneOf(membro));
    m_Boneco.palmBones = ResolvePalmBones(m_ProceduralRider);
}

void LqmBikeDriveSource::AssumirAsQuedas() {
    if (!m_BikeController) return;
    if (m_DisableBikeRagdoll) {
        m_BikeController->bikeWheelie.crashEnabled = false;
        // No finite impact reaches an infinite threshold, so the activator is kept from firing
        // without being removed.
        if (const auto& boneca = m_BikeController->bikeReferences.ragdollActivator)
            boneca->impactThreshold = math::kInfinity;
    }
    // The controller stops the wheelie at its crash angle, so the fall has to come before it.
    const float limite = m_BikeController->bikeWheelie.crashAngle;
    // With a crash angle of 60, a fall angle of 59.5 is brought down to 58, while 59 stays as it
    // is.
    if (m_FallEnabled && m_FallWheelieAngle > limite - 1) m_FallWheelieAngle = limite - 2;
}

// Index 0 is the left arm and 1 the right. Fingers the humanoid lacks stay null, and PalmFrame has
// a fallback for them.
OssosDaPalma LqmBikeDriveSource::ResolvePalmBones(Ref<Animator> humanoide) {
    OssosDaPalma ossos;
    if (!humanoide) return ossos;
    for (const int braco : {0, 1}) {
        ossos[braco] = {humanoide->bone(onSide(HumanBone::LeftMiddleProximal, braco)),
                        humanoide->bone(onSide(HumanBone::LeftIndexProximal, braco)),
                        humanoide->bone(onSide(HumanBone::LeftLittleProximal, braco))};
    }
    return ossos;
}

Pose LqmBikeDriveSource::PalmFrame(int braco, const Transform& mao, const OssosDaPalma& ossos) {
    constexpr float k_MenorPalma = 0.005f;
    const auto& [medio, indicador, minimo] = ossos.at(braco);
    Vec3 eixo;
    if (medio) {
        eixo = medio->position() - mao.position();
    } else {
        // Without a middle finger the direction is the average offset of the hand's children. A
        // hand with no children leaves it at zero, which the length check below turns into the
        // hand's own pose.
        for (const Transform* dedo : mao.children())
            eixo += (dedo->position() - mao.position()) / float(mao.childCount());
    }
    if (eixo.length() < k_MenorPalma) return mao.pose();

    // The hands mirror each other, so the cross product points to opposite sides on each; the
    // factor from k_Lados cancels that. With the index or little finger missing, the hand's own up
    // is flattened against the axis instead.
    const Vec3 cima = indicador && minimo ? cross(eixo.normalized(), indicador->position() - minimo->position()) *
                                                float(-k_Lados[braco])
                                          : projectOnPlane(mao.up(), eixo);
    // An up vector this short means it runs along the axis, and no rotation can be built from the
    // two.
    if (cima.lengthSquared() < 1e-6f) return mao.pose();
    return {mao.position() + eixo / 2, Quat::look(eixo, cima)};
}

std::optional<Pose> LqmBikeDriveSource::QuadroDaPalma(Ref<Animator> humanoide, int braco) {
    if (!humanoide || !humanoide->isHumanoid() || (braco != 0 && braco != 1)) return std::nullopt;
    return PalmFrame(braco, *humanoide->bone(onSide(HumanBone::LeftHand, braco)), ResolvePalmBones(humanoide));
}

void LqmBikeDriveSource::RebuildColliderList() {
    getAllInChildren(m_Colliders);
    // Filtered once, here: a collider added or changed later is not noticed until the list is
    // rebuilt.
    std::erase_if(m_Colliders, [this](const Ref<Collider>& colisor) { return !IsBikeCollider(*colisor); });
}

void LqmBikeDriveSource::SetProceduralRiderVisible(bool visivel) {
    for (const Ref<Renderer>& renderer : m_Boneco.renderers)
        if (renderer) renderer->setEnabled(visivel);
}

/// Without input the bike is also frozen where it stands, unless it is still sliding.
void LqmBikeDriveSource::SetBikeInputEnabled(bool ligar) {
    // Comes before the body check, so a bike without a rigid body still has its throttle switched.
    SetThrottleEnabled(ligar);
    if (!m_Rigidbody) return;
    if (ligar) {
        m_Rigidbody->setFrozen(m_RiddenConstraints);
        m_Queda.sliding = false;
    } else if (!m_Queda.sliding) {
        // A parked bike keeps its vertical movement, so it can settle on the ground, while a
        // fallen one is held completely. Both are added to the ridden constraints, which are
        // restored when input returns.
        const Freeze estacionada = Freeze::PositionX | Freeze::PositionZ | Freeze::Rotation;
        m_Rigidbody->setFrozen(m_RiddenConstraints | (m_Queda.downed ? Freeze::All : estacionada));
    }
}

bool LqmBikeDriveSource::EnsureSourcePoseHandler() {
    // Made on first need and then kept. While there is no rider this returns false and tries again
    // on the next call.
    if (!m_Boneco.poseHandler && m_ProceduralRider) m_Boneco.poseHandler = m_ProceduralRider->poser();
    return bool(m_Boneco.poseHandler);
}

} // namespace KelsaBikeIntegration
