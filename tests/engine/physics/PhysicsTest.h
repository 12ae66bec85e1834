/*
 * Gives physics tests a fixture that installs physics and advances it by whole steps, and a
 * behaviour that tallies the contact and trigger hooks called on it.
 */
#pragma once

#include "Rigs.h"
#include "support/EngineTest.h"

using namespace rigs;

class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kGravity = 9.81f;

    PhysicsTest() { Physics::install(); }

    static void restart() {
        restartEngine();
        Physics::install();
    }

    /// Runs exactly so many physics steps.
    static void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Frames last half a step so that one frame doesn't run two; the loop ends at the
            // first that moves the physics clock.
            const float before = Time::physicsNow();
            while (Time::physicsNow() == before) frame(1, kStep / 2);
        }
    }
    // Rounded because 0.02 is inexact in binary: 0.5 s gives 25 steps, even if the quotient falls
    // just short.
    static void simulate(float seconds) { step(math::roundToInt(seconds / kStep)); }
};

/// Counts the contact and trigger hooks of its object.
class Witness : public Behaviour {
public:
    void onContactBegin(const Contact& contact) {
        ++begins;
        first = contact;
        first.points = {};
        firstNormal = contact.points[0].normal;
        note(contact);
    }
    void onContactStay(const Contact& contact) {
        ++stays;
        note(contact);
    }
    void onContactEnd(const Contact&) { ++ends; }
    void onTriggerEnter(Ref<Collider>) { ++enters; }
    void onTriggerStay(Ref<Collider>) { ++insides; }
    void onTriggerExit(Ref<Collider>) { ++exits; }

    int begins = 0, stays = 0, ends = 0, enters = 0, insides = 0, exits = 0;
    // Overwritten at each begin, and kept without its points.
    Contact first;
    Vec3 firstNormal;
    // Runs on begin and stay, after the count has risen, but not on end.
    std::function<void(const Contact&)> whenTouched;

private:
    void note(const Contact& contact) {
        if (whenTouched) whenTouched(contact);
    }
};
