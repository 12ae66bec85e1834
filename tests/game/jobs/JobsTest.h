#pragma once

#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/traffic/Qzt.h"
#include "support/GameTest.h"

/// A flat, empty city with the player at the origin, the minimap, the action banner and the delivery job.
class JobsTest : public GameTest {
protected:
    static void start(const std::function<void()>& more = [] {}) {
        startInEmptyCity([more] {
            const Ref<SceneObject> ground = SceneObject::create("Ground");
            ground->transform()->setPosition({0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({4000, 1, 4000});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addJobs(*SceneObject::create("--- SISTEMAS ---"));
            more();
        });
        frame(2);
    }

    static Ref<SceneObject> put(const std::string& name, Vec3 position, const SceneEntity* parent = nullptr) {
        const Ref<SceneObject> object = SceneObject::create(name, parent);
        object->transform()->setPosition(position);
        return object;
    }

    /// Straight, with a waypoint every ten metres.
    static Ref<Qzt_Lane> lane(Vec3 from, Vec3 to, const SceneEntity* container = nullptr) {
        const int steps = math::roundToInt(distance(from, to) / 10);
        std::vector<Vec3> points;
        for (int i = 0; i <= steps; ++i) points.push_back(lerp(from, to, float(i) / steps));
        return Qzt::CreateNewLaneWithWaypoints(points, container ? container : SceneObject::create("Lanes").get());
    }

    static void movePlayer(Vec3 position) {
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(position, Quat::identity());
    }

    static void pressF() {
        SimulatedInput::key(Key::F, true);
        frame(2);
        SimulatedInput::key(Key::F, false);
    }

    /// Walks up to the driver's door, the approach point furthest to the left, and presses F there.
    static void pressAtDriversDoor(const Transform& root) {
        const auto points = root.object()->getAllInChildren<onfoot::ApproachPoint>();
        ASSERT_FALSE(points.empty());
        const auto door = std::ranges::min(
            points, {}, [&](const auto& point) { return root.inverseTransformPoint(point->targetPosition()).x; });
        movePlayer(door->targetPosition() - root.right() * 0.3f);
        run(0.3);
        pressF();
    }

    /// The visible label that reads exactly so, if any.
    static Ref<Label> shown(std::string_view text) {
        for (const Ref<Label>& label : Find::all<Label>())
            if (label->isVisible() && label->shownText() == text) return label;
        return nullptr;
    }

    static void press(std::string_view text) {
        ASSERT_TRUE(shown(text)) << text;
        shown(text)->getInParent<Button>()->click();
    }
};
