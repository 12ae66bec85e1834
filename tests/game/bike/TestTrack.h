#pragma once

#include "support/GameTest.h"

#include "engine/input/SimulatedInput.h"
#include "engine/physics/Physics.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/CameraController.h"
#include "game/bike/physics/RagdollActivator.h"

/// A flat field, and one of the game's bikes with nothing but its own physics, ridden by the keys.
class TestTrack : public GameTest {
protected:
    TestTrack() { addBlock({0, -1, 0}, {8000, 2, 8000}); }

    static Ref<SceneObject> addBlock(Vec3 centre, Vec3 size) {
        const Ref<SceneObject> block = SceneObject::create("Block");
        block->transform()->setPosition(centre);
        block->add<BoxCollider>()->setSize(size);
        return block;
    }

    /// Replaces the bike, lets go of every key and waits for it to settle.
    void spawn(std::string_view id = "Vevir") {
        using namespace Brivo_Pro;
        if (bike) destroyNow(bike->object().get());
        for (const Key key : {Key::W, Key::S, Key::A, Key::D, Key::Space, Key::LeftShift}) hold(key, false);

        const Ref<SceneObject> bare = Resources::buildTemplate([&] {
            const Ref<SceneObject> copy = clone(Resources::loadTemplate("Veiculos/" + std::string(id)).get());
            for (const Ref<Behaviour>& part : copy->getAll<Behaviour>()) {
                const bool own = part == copy->get<BrivoBikeController>() || part == copy->get<BikeInputProvider>() ||
                                 part == copy->get<RagdollActivator>();
                if (!own) destroyNow(part.get());
            }
            // The fender would write the wheelie's ceiling and judge crashes of its own.
            for (const Ref<KelsaBikeIntegration::ParaBarroDanificavel>& fender :
                 copy->getAllInChildren<KelsaBikeIntegration::ParaBarroDanificavel>(Inactive::Include))
                destroyNow(fender.get());
            return copy;
        });
        bike = clone(bare.get(), Vec3::zero(), Quat::identity())->get<BrivoBikeController>();
        bike->bikeWheelie.crashEnabled = false;
        input = bike->get<BikeInputProvider>();
        input->setEnabled(true);
        rider = bike->getInChildren<BikerAnimationController>();
        ride(1);
    }

    static void hold(Key key, bool down = true) { SimulatedInput::key(key, down); }

    void ride(
        double seconds, const std::function<void()>& eachFrame = [] {}) {
        for (int i = 0; i < math::roundToInt(seconds * fps); ++i) {
            frame(1, 1.0 / fps);
            eachFrame();
        }
    }

    /// Rolls at that speed, with the keys as they are.
    void launch(float metresPerSecond) {
        bike->bikeReferences.BikeRb->setVelocity(bike->bikeReferences.Rotator->forward() * metresPerSecond);
        ride(0.1);
    }

    float speed() const { return bike->localBikeVelocity.z; }
    float heading() const { return math::deltaAngle(0, bike->bikeReferences.Rotator->eulerAngles().y); }
    /// Positive to the left.
    float lean() const { return math::deltaAngle(0, bike->bikeReferences.LeanTransform->localEulerAngles().z); }

    int fps = 60;
    Ref<Brivo_Pro::BrivoBikeController> bike;
    Ref<Brivo_Pro::BikeInputProvider> input;
    Ref<Brivo_Pro::BikerAnimationController> rider;
};
