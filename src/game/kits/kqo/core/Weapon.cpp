/*
 * Carries a shot from the trigger to the damage. Weapon::Shoot checks the cooldown, reload and
 * magazine, spends a bullet and launches a KqoBullet, which then flies on its own. Each physics
 * step the bullet casts a ray over the stretch it is about to cover; the first collider found that
 * is not its owner's ends the flight in Hit, which does the damage and raises OnAnyHit.
 * StrikeAhead brings blows to the same health and event without a bullet. Weapon::onUpdate runs
 * the cooldown, reload and muzzle flash timers.
 */
#include "game/kits/kqo/core/Weapon.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/kits/kqo/core/KqoCharacterBrain.h"
#include "game/kits/kqo/fx/DamageableBodyPart.h"

namespace KqoTPS::WeaponSystem {
namespace {

/// Whether a collider belongs to the owner's body, which his own shots and blows pass.
bool isOwn(const Ref<Collider>& collider, const Ref<SceneObject>& owner) {
    return owner && collider && collider->transform()->isChildOf(owner->transform().get());
}

Ref<SceneObject> plainBullet() {
    const Ref<SceneObject> bullet = SceneObject::create("Bala");
    bullet->setTag("Bullet");
    bullet->setLayer(Physics::kIgnoreRaysLayer);
    const Ref<RigidBody> body = bullet->add<RigidBody>();
    // Kinematic because onPhysicsStep moves the bullet itself; forces and gravity must not bend
    // its path.
    body->setKinematic(true);
    body->setUsesGravity(false);
    const Ref<SphereCollider> sphere = bullet->add<SphereCollider>();
    sphere->setRadius(0.04f);
    sphere->setTrigger(true);
    bullet->add<KqoBullet>();
    return bullet;
}

void playOn(const Ref<SoundSource>& source, const Asset<SoundClip>& clip, float volume = 1) {
    if (source && clip) source->playOnce(clip, volume);
}

} // namespace

Event<const std::string&, Vec3, float, const Ref<SceneObject>&>& KqoBullet::OnAnyHit() {
    static Static<Event<const std::string&, Vec3, float, const Ref<SceneObject>&>> hits;
    return *hits;
}

Ref<SceneObject>& KqoBullet::ImpactPrefab() {
    static Static<Ref<SceneObject>> impact;
    return *impact;
}

bool Weapon::CanShoot() const {
    return m_Cooldown <= 0 && !IsReloading() && BulletsInMagazine > 0;
}

bool Weapon::CanReload() const {
    return !IsReloading() && BulletsInMagazine < BulletsPerMagazine && TotalBullets > 0;
}

bool Weapon::Shoot(Vec3 target, bool triggerPressedThisFrame) {
    if (m_Cooldown > 0 || IsReloading()) return false;
    // A gun that is not automatic needs a fresh press for each shot, so holding the trigger stops
    // here.
    if (!Automatic && !triggerPressedThisFrame) return false;
    if (BulletsInMagazine <= 0) {
        // An automatic gun held on an empty magazine gets this far without a press, and stays
        // silent.
        if (triggerPressedThisFrame) playOn(AudioSource, EmptyClip, 0.8f);
        m_Cooldown = 0.25f;
        return false;
    }
    const Vec3 from = ShootPoint ? ShootPoint->position() : transform()->position();
    Vec3 direction = (target - from).normalized();
    // A target right at the muzzle gives no direction, so the shot goes straight ahead.
    if (direction == Vec3{}) direction = ShootPoint ? ShootPoint->forward() : transform()->forward();
    // From the hip the shot wanders twice as far.
    const bool aiming = TPSOwner && TPSOwner->IsAiming;
    const float spread = Precision * (aiming ? 1.f : 2.f);
    if (spread > 0) {
        const Vec2 wander = Random::insideCircle() * spread;
        const Quat look = Quat::look(direction);
        // The wander is applied in the frame of the aim, so it spreads round the line to the
        // target whichever way that points. With Precision 1 it is up to 1 degree aiming and 2
        // from the hip.
        direction = (look * Quat::euler(wander.y, wander.x, 0)) * Vec3::forward();
    }

    --BulletsInMagazine;
    // At 6 shots a second the wait is about 0.167 seconds; a rate of 0 or less would break the
    // division and gets 0.2.
    m_Cooldown = FireRate > 0 ? 1.f / FireRate : 0.2f;
    const Ref<SceneObject> bullet = BulletPrefab ? clone(BulletPrefab.get()) : plainBullet();
    bullet->object()->setActive(true);
    bullet->transform()->setPose(from, Quat::look(direction));
    if (const Ref<KqoBullet> flight = bullet->get<KqoBullet>()) {
        flight->Damage = Damage;
        flight->Speed = BulletSpeed;
        flight->MaxDistance = Range;
        flight->HitLayers = HitLayers;
        // The owner's colliders are passed by the bullet's ray, and the damage is reported in his
        // name. A gun nobody holds stands as its own owner.
        flight->Owner = TPSOwner ? TPSOwner->object() : object();
        flight->Fire(direction);
    }
    playOn(AudioSource, ShotClip);
    if (MuzzleFlash) {
        MuzzleFlash->setActive(true);
        MuzzleFlash->transform()->setLocalRotation(Quat::euler(0, 0, Random::range(0.f, 360.f)));
        m_FlashLeft = 0.05f;
    }
    OnShot.raise();
    return true;
}

bool Weapon::Reload() {
    if (!CanReload()) return false;
    m_ReloadLeft = ReloadTime;
    playOn(AudioSource, ReloadClip);
    OnReloadStart.raise();
    return true;
}

void Weapon::CancelReload() {
    // Bullets move only when the countdown runs out in onUpdate, so stopping it early leaves both
    // counts as they were and OnReloadEnd is not raised.
    m_ReloadLeft = 0;
}

void Weapon::OnUnequip() {
    CancelReload();
    if (MuzzleFlash) MuzzleFlash->setActive(false);
    KqoHoldableItem::OnUnequip();
}

void Weapon::onUpdate() {
    const float dt = Time::delta();
    m_Cooldown = math::max(m_Cooldown - dt, 0.f);
    if (m_FlashLeft > 0 && (m_FlashLeft -= dt) <= 0 && MuzzleFlash) MuzzleFlash->setActive(false);
    if (m_ReloadLeft > 0 && (m_ReloadLeft -= dt) <= 0) {
        m_ReloadLeft = 0;
        // Moves what the magazine lacks, or the whole reserve if that is less: with 5 of 12 loaded
        // and 4 in reserve, 4 move, leaving 9 and 0. A magazine filled past its size gives a
        // negative number, which the lines below treat as 0.
        const int moved = math::min(BulletsPerMagazine - BulletsInMagazine, TotalBullets);
        BulletsInMagazine += math::max(moved, 0);
        TotalBullets -= math::max(moved, 0);
        OnReloadEnd.raise();
    }
}

void KqoBullet::Fire(Vec3 direction) {
    m_Direction = direction.normalized();
    if (m_Direction == Vec3{}) m_Direction = transform()->forward();
    m_Travelled = 0;
    m_Done = false;
}

void KqoBullet::onPhysicsStep() {
    if (m_Done) return;
    // The last step is cut short to end exactly at MaxDistance; the step after it is then 0, which
    // removes the bullet.
    const float step = math::min(Speed * Time::physicsStep(), MaxDistance - m_Travelled);
    if (step <= 0 || m_Direction == Vec3{}) {
        m_Done = true;
        destroy(object().get());
        return;
    }
    const Vec3 from = transform()->position();
    std::array<RayHit, 8> hits;
    // The ray covers the whole step, so a fast bullet cannot jump a thin wall: at a speed of 180
    // and a step of 0.02 seconds it moves 3.6 at a time.
    const int count = Physics::raycastAll(from, m_Direction, hits, step, HitLayers, Triggers::Ignore);
    for (int i = 0; i < count; ++i) {
        if (isOwn(hits[i].collider, Owner)) continue;
        Hit(hits[i]);
        return;
    }
    transform()->setPosition(from + m_Direction * step);
    m_Travelled += step;
}

void KqoBullet::Hit(const RayHit& hit) {
    // The object outlives the hit by 0.06 seconds, and this keeps later physics steps from moving
    // it or hitting again.
    m_Done = true;
    const Ref<SceneObject> struck = hit.collider ? hit.collider->object() : nullptr;
    if (struck) {
        // A hit zone of the body weighs the shot: a head counts for more than a leg.
        float damage = Damage;
        // Without an enabled part and a finite multiplier the damage stays whole, and a negative
        // multiplier counts as 0. A Damage of 20 on a part with a multiplier of 2 does 40.
        if (const Ref<ArmorSystem::DamageableBodyPart> part = struck->get<ArmorSystem::DamageableBodyPart>();
            part && part->enabled() && std::isfinite(part->DamageMultiplier))
            damage *= math::max(part->DamageMultiplier, 0.f);
        if (const Ref<KqoHealth> health = struck->getInParent<KqoHealth>(Inactive::Include)) {
            const Vec3 origin = Owner ? Owner->transform()->position() : transform()->position();
            health->DoDamage(DamageInfo{.Damage = damage,
                                        .HitPosition = hit.point,
                                        .HitDirection = m_Direction,
                                        .HitOriginPosition = origin,
                                        .HitOwner = Owner});
        }
        // The push uses the bullet's plain Damage, not the weighed one, so 20 gives an impulse of
        // 1 wherever it lands.
        if (hit.body && !hit.body->isKinematic())
            hit.body->addForceAt(m_Direction * Damage * 0.05f, hit.point, Push::Impulse);
        // Raised for whatever was struck, with or without health, so listeners have the tag to
        // tell a body from scenery.
        OnAnyHit().raise(struck->tag(), hit.point, damage, Owner);
    }
    if (const Ref<SceneObject>& impact = ImpactPrefab()) {
        // Lifted slightly off the surface so that a flat mark does not flicker against it.
        const Ref<SceneObject> mark = clone(impact.get(), hit.point + hit.normal * 0.005f, Quat::look(-hit.normal));
        mark->setActive(true);
        destroy(mark.get(), 8);
    }
    // The trigger rests in the struck surface for a moment, so that what breaks on a bullet's entry sees it.
    transform()->setPosition(hit.point);
    destroy(object().get(), 0.06f);
}

int StrikeAhead(const Ref<SceneObject>& striker, Vec3 origin, Vec3 direction, float reach, float radius, float damage,
                LayerMask layers) {
    const Vec3 along = direction.normalized();
    // With a reach of 1.3 and a radius of 0.45 the sphere is centred 0.78 ahead and covers from
    // 0.33 to 1.23 along the blow.
    const Vec3 centre = origin + along * (reach * 0.6f);
    std::array<Ref<Collider>, 24> found;
    const int count = Physics::overlap(Probe::sphere(centre, radius), found, layers, Triggers::Ignore);
    std::array<KqoHealth*, 8> struck{};
    int struckCount = 0;
    for (int i = 0; i < count; ++i) {
        if (isOwn(found[i], striker)) continue;
        const Ref<KqoHealth> health = found[i]->object()->getInParent<KqoHealth>(Inactive::Include);
        if (!health) continue;
        // Several colliders of one body lead to the same health, so one already struck is passed
        // over.
        if (std::find(struck.begin(), struck.begin() + struckCount, health.get()) != struck.begin() + struckCount)
            continue;
        if (struckCount < int(struck.size())) struck[struckCount++] = health.get();
        // An overlap gives no point of contact, so the middle of the collider's bounds is reported
        // instead.
        const Vec3 point = found[i]->bounds().center;
        health->DoDamage(DamageInfo{.Damage = damage,
                                    .HitPosition = point,
                                    .HitDirection = along,
                                    .HitOriginPosition = origin,
                                    .HitOwner = striker});
        KqoBullet::OnAnyHit().raise(found[i]->object()->tag(), point, damage, striker);
    }
    return struckCount;
}

} // namespace KqoTPS::WeaponSystem
