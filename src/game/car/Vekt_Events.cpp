/*
 * Gives the car code one function per event, which passes its arguments on unchanged to the static
 * event that matches it. Nothing is checked, filtered or stored, so a null car reaches the
 * listeners as null. Listeners run inside the call, and one that throws also ends the caller's
 * method at that point unless the caller catches it.
 */
#include "game/car/Vekt_Events.h"

void Vekt_Events::Event_OnVektSpawned(Car car) {
    OnVektSpawned.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektDestroyed(Car car) {
    OnVektDestroyed.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektAISpawned(Car car) {
    OnVektAISpawned.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektAIDestroyed(Car car) {
    OnVektAIDestroyed.raiseUnguarded(car);
}

// Can run in every physics step of a lasting contact, so listeners should be cheap.
void Vekt_Events::Event_OnVektCollision(Car car, const Contact& contact) {
    OnVektCollision.raiseUnguarded(car, contact);
}

void Vekt_Events::Event_OnVektCameraSpawned(Ref<Vekt_Camera> camera) {
    OnVektCameraSpawned.raiseUnguarded(camera);
}

void Vekt_Events::Event_OnVektUISpawned(Ref<Vekt_UIManager> screen) {
    OnVektUISpawned.raiseUnguarded(screen);
}

void Vekt_Events::Event_OnVektUIDestroyed(Ref<Vekt_UIManager> screen) {
    OnVektUIDestroyed.raiseUnguarded(screen);
}

void Vekt_Events::Event_OnVektUIInformer(const std::string& message) {
    OnVektUIInformer.raiseUnguarded(message);
}

// Enabled cars listen to this with CheckBehavior, so raising it makes them look at their preset
// again.
void Vekt_Events::Event_OnBehaviorChanged() {
    OnBehaviorChanged.raiseUnguarded();
}

void Vekt_Events::Event_OnVehicleChanged() {
    OnVehicleChanged.raiseUnguarded();
}

void Vekt_Events::Event_OnVehicleChangedToVehicle(Car car) {
    OnVehicleChangedToVehicle.raiseUnguarded(car);
}

// The minimum impulse and the cooldown are applied by Vekt_CarController before it calls this;
// another caller has to limit itself.
void Vekt_Events::Event_OnVektImpact(Car car, float impulse) {
    OnVektImpact.raiseUnguarded(car, impulse);
}

void Vekt_Events::Event_OnVektRepaired(Car car) {
    OnVektRepaired.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektDamaged(Car car) {
    OnVektDamaged.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektFuelEmpty(Car car) {
    OnVektFuelEmpty.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektNosEmpty(Car car) {
    OnVektNosEmpty.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektZoneDamaged(Car car, int zone, float health) {
    OnVektZoneDamaged.raiseUnguarded(car, zone, health);
}

void Vekt_Events::Event_OnVektPartDetached(Car car, Ref<Vekt_DetachablePart> part) {
    OnVektPartDetached.raiseUnguarded(car, part);
}

void Vekt_Events::Event_OnVektWheelDetached(Car car, Ref<Vekt_WheelCollider> wheel) {
    OnVektWheelDetached.raiseUnguarded(car, wheel);
}

void Vekt_Events::Event_OnVektLightBroken(Car car, Ref<Vekt_Light> light) {
    OnVektLightBroken.raiseUnguarded(car, light);
}

void Vekt_Events::Event_OnVektCaughtFire(Car car) {
    OnVektCaughtFire.raiseUnguarded(car);
}

void Vekt_Events::Event_OnVektCrashCamStarted(Car car, Vec3 point) {
    OnVektCrashCamStarted.raiseUnguarded(car, point);
}

void Vekt_Events::Event_OnVektCrashCamEnded(Car car) {
    OnVektCrashCamEnded.raiseUnguarded(car);
}
