/*
 * Aims and fires at the player from a moving vehicle and poses the shooter's body by inverse
 * kinematics. onUpdate finds the player, turns the pivot, settles currentState from range and
 * cone, and runs the shot timer. onAnimatorIk then reads what onUpdate left behind: stateBlend
 * fades the look and the left hand between driving and aiming, while currentState picks the body
 * targets. PodeAtirar gates it all; without it the state falls back to Driving and the look weight
 * drops to zero.
 */
#include "game/police/cars/KqoPoliceAIController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Queries.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/JogadorAtivo.h"

#include <cmath>

namespace ZavivuvAzuv {

void KqoPoliceAIController::ResetShootTimer() {
    shootTimer = Random::range(shootMinTime, shootMaxTime);
}

// The active player's object wins over the tag search. When neither finds anything, player keeps
// its old value, and onUpdate tries again on the next frame while it is null.
void KqoPoliceAIController::FindPlayer() {
    if (const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto()) {
        player = jogador->transform();
    } else if (const Ref<SceneObject> marcado = Find::byTag(playerTag)) {
        player = marcado->transform();
    }
}

Vec3 KqoPoliceAIController::PontoDeMira() const {
    return player->position() + player->up() * UpAimOffset;
}

// The ray must hit something about as far away as the player, within 2 units. With the player 15
// away, a hit at 14.2 counts as seen and a wall at 8 does not. A ray that hits nothing gives
// false, so the player needs a collider in visibilityMask.
bool KqoPoliceAIController::HasLineOfSight() const {
    if (!player || !shootPoint) return false;
    const Vec3 de = shootPoint->position(), para = player->position();
    const std::optional<RayHit> hit = Physics::raycastBetween(de, para, visibilityMask, Triggers::Ignore);
    if (!hit) return false;
    return math::abs(hit->distance - distance(de, para)) <= 2;
}

void KqoPoliceAIController::onCreate() {
    animator = getInChildren<Animator>(Inactive::Include);
    ResetShootTimer();
    FindPlayer();
}

void KqoPoliceAIController::onUpdate() {
    const float dt = Time::delta();
    if (!player) {
        FindPlayer();
    } else {
        lookTarget = player;
    }
    if (!PodeAtirar) currentState = State::Driving;
    const float alvo = currentState == State::AimingDriving ? 1.f : 0.f;
    // Closes a share of the remaining gap each frame: at dt 0.02 and speed 5 the share is 0.1, so
    // the blend goes 0, 0.1, 0.19. The state is still last frame's here, since range and cone are
    // tested further down.
    stateBlend += (alvo - stateBlend) * math::clamp(dt * stateBlendSpeed, 0.f, 1.f);

    if (!PodeAtirar || !player) return;
    const Ref<Transform> raiz = transform()->root();
    if (aimPivot) {
        const Vec3 direcao = (PontoDeMira() - aimPivot->position()).normalized();
        const Vec3 local = transform()->inverseTransformDirection(direcao);
        // The pivot may follow 30 degrees past the firing cone, by default to 60 either side. A
        // player at 45 degrees is thus tracked without being shot at, and the pivot is nearly on
        // him when he comes back inside.
        const float yaw = math::clamp(math::atan2Deg(local.x, local.z), minYaw - 30, maxYaw + 30);
        const float pitch = math::clamp(-math::asinDeg(local.y), -maxPitchDown, maxPitchUp);
        const Quat alvoDoPivo = raiz->rotation() * Quat::euler(pitch, yaw, 0);
        aimPivot->setRotation(slerp(aimPivot->rotation(), alvoDoPivo, dt * 10));
    }

    const float d = distance(transform()->position(), player->position());
    currentState = d <= shootDistance ? State::AimingDriving : State::Driving;
    if (aimPivot) {
        // The pivot may look past the cone, but shoots only inside it.
        const float desvio = signedAngle(raiz->forward(), aimPivot->forward(), raiz->up());
        if (desvio < minYaw || desvio > maxYaw) currentState = State::Driving;
    }
    if (currentState != State::AimingDriving) return;
    // The timer runs only in the aiming state, so leaving range or cone pauses the countdown where
    // it stands.
    shootTimer -= dt;
    if (shootTimer <= 0) {
        Atirar();
        ResetShootTimer();
    }
}

void KqoPoliceAIController::Atirar() {
    if (!bullet || !shootPoint) return;
    if (muzzleFlashParticle) {
        muzzleFlashParticle->play();
        if (const Ref<SoundSource> som = muzzleFlashParticle->get<SoundSource>()) som->play();
    }
    const Vec3 de = shootPoint->position();
    // The bullet is turned from the muzzle straight to the aim point, not along the pivot, which
    // may still be lagging behind.
    clone(bullet.get(), de, Quat::look(PontoDeMira() - de, Vec3::up()));
}

void KqoPoliceAIController::onAnimatorIk(int layer) {
    if (!animator) return;
    IkPass& ik = animator->ik();
    const float dt = Time::delta();
    LookGoal& olhar = ik.look();
    if (!lookTarget || !PodeAtirar) {
        olhar.weight = 0;
    } else {
        olhar.weight = stateBlend * lookWeight;
        olhar.bodyWeight = bodyLookAtWeight;
        olhar.target = lookTarget->position() + (player ? player->up() : Vec3::up()) * UpAimOffset;
    }

    const Ref<Transform> eu = transform();
    // The share of the way covered per call: full bodyWeight at dt 0.02 gives 0.1.
    const float passo = math::clamp(bodyWeight * dt * 5, 0.f, 1.f);
    if (bodyTarget) {
        eu->setPose(lerp(eu->position(), bodyTarget->position(), passo),
                    slerp(eu->rotation(), bodyTarget->rotation(), passo));
        // This second pull starts from the pose just set above, so while aiming the body is drawn
        // to both targets. With passo 0.1 and still targets it settles about 53% of the way from
        // bodyTarget to aimingBodyTarget.
        if (currentState == State::AimingDriving && aimingBodyTarget)
            eu->setPose(lerp(eu->position(), aimingBodyTarget->position(), passo),
                        slerp(eu->rotation(), aimingBodyTarget->rotation(), passo));
    }

    // Writes a whole goal with one weight for position and rotation. A limb without a target is
    // skipped below, and its goal is not written here.
    const auto segue = [](IkGoal& meta, Vec3 posicao, Quat rotacao, float peso) {
        meta.position = posicao;
        meta.rotation = rotacao;
        meta.positionWeight = meta.rotationWeight = peso;
    };
    if (rightHandTarget)
        segue(ik.goal(Limb::RightHand), rightHandTarget->position(), rightHandTarget->rotation(), handWeight);
    if (leftHandTarget && leftHandAimTarget) {
        const float t = math::clamp(stateBlend, 0.f, 1.f);
        segue(ik.goal(Limb::LeftHand), lerp(leftHandTarget->position(), leftHandAimTarget->position(), t),
              slerp(leftHandTarget->rotation(), leftHandAimTarget->rotation(), stateBlend), handWeight);
    }
    if (rightFootTarget)
        segue(ik.goal(Limb::RightFoot), rightFootTarget->position(), rightFootTarget->rotation(), footWeight);
    if (leftFootTarget)
        segue(ik.goal(Limb::LeftFoot), leftFootTarget->position(), leftFootTarget->rotation(), footWeight);
}

} // namespace ZavivuvAzuv
