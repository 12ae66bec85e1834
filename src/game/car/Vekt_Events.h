#pragma once

#include "engine/Prelude.h"

class Vekt_Camera;
class Vekt_CarController;
class Vekt_DetachablePart;
class Vekt_Light;
class Vekt_UIManager;
class Vekt_WheelCollider;

/// Everything notable that happens to a car is announced here. A listener's exception reaches whoever raised it.
class Vekt_Events {
public:
    using Car = Ref<Vekt_CarController>;

    // A car is enabled or disabled. One with an AI driver raises only the second pair.
    static inline Static<Event<Car>> OnVektSpawned;
    static inline Static<Event<Car>> OnVektDestroyed;
    static inline Static<Event<Car>> OnVektAISpawned;
    static inline Static<Event<Car>> OnVektAIDestroyed;
    /// When a contact begins, and in every step that it lasts.
    static inline Static<Event<Car, const Contact&>> OnVektCollision;
    static inline Static<Event<Ref<Vekt_Camera>>> OnVektCameraSpawned;
    static inline Static<Event<Ref<Vekt_UIManager>>> OnVektUISpawned;
    static inline Static<Event<Ref<Vekt_UIManager>>> OnVektUIDestroyed;
    static inline Static<Event<const std::string&>> OnVektUIInformer;
    static inline Static<Event<>> OnBehaviorChanged;
    static inline Static<Event<>> OnVehicleChanged;
    /// Null when the player has no car any more.
    static inline Static<Event<Car>> OnVehicleChangedToVehicle;
    /// With the impulse, in N·s.
    static inline Static<Event<Car, float>> OnVektImpact;
    static inline Static<Event<Car>> OnVektRepaired;
    static inline Static<Event<Car>> OnVektDamaged;
    static inline Static<Event<Car>> OnVektFuelEmpty;
    static inline Static<Event<Car>> OnVektNosEmpty;
    /// With the zone's number and its health, 0..1.
    static inline Static<Event<Car, int, float>> OnVektZoneDamaged;
    static inline Static<Event<Car, Ref<Vekt_DetachablePart>>> OnVektPartDetached;
    static inline Static<Event<Car, Ref<Vekt_WheelCollider>>> OnVektWheelDetached;
    static inline Static<Event<Car, Ref<Vekt_Light>>> OnVektLightBroken;
    static inline Static<Event<Car>> OnVektCaughtFire;
    /// With the point of impact.
    static inline Static<Event<Car, Vec3>> OnVektCrashCamStarted;
    static inline Static<Event<Car>> OnVektCrashCamEnded;

    static void Event_OnVektSpawned(Car car);
    static void Event_OnVektDestroyed(Car car);
    static void Event_OnVektAISpawned(Car car);
    static void Event_OnVektAIDestroyed(Car car);
    static void Event_OnVektCollision(Car car, const Contact& contact);
    static void Event_OnVektCameraSpawned(Ref<Vekt_Camera> camera);
    static void Event_OnVektUISpawned(Ref<Vekt_UIManager> screen);
    static void Event_OnVektUIDestroyed(Ref<Vekt_UIManager> screen);
    static void Event_OnVektUIInformer(const std::string& message);
    static void Event_OnBehaviorChanged();
    static void Event_OnVehicleChanged();
    static void Event_OnVehicleChangedToVehicle(Car car);
    static void Event_OnVektImpact(Car car, float impulse);
    static void Event_OnVektRepaired(Car car);
    static void Event_OnVektDamaged(Car car);
    static void Event_OnVektFuelEmpty(Car car);
    static void Event_OnVektNosEmpty(Car car);
    static void Event_OnVektZoneDamaged(Car car, int zone, float health);
    static void Event_OnVektPartDetached(Car car, Ref<Vekt_DetachablePart> part);
    static void Event_OnVektWheelDetached(Car car, Ref<Vekt_WheelCollider> wheel);
    static void Event_OnVektLightBroken(Car car, Ref<Vekt_Light> light);
    static void Event_OnVektCaughtFire(Car car);
    static void Event_OnVektCrashCamStarted(Car car, Vec3 point);
    static void Event_OnVektCrashCamEnded(Car car);
};
