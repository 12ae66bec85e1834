#pragma once

#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/core/Text.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/language/Idioma.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/traffic/Qzt.h"
#include "support/GameTest.h"

#include <regex>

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

    /// Fails where a job's text, in any of the three languages, reads one of `objects` (the models' own names), a word
    /// that glues digits to letters as a model's name does, or, out of Portuguese, one of the names `shown` that the
    /// Portuguese text gives those objects.
    static void expectNoModelNames(const std::vector<std::string>& texts,
                                   std::initializer_list<std::string_view> objects,
                                   std::initializer_list<std::string_view> shown) {
        using KelsaIdioma::Idioma;
        const std::regex glued(R"([A-Za-z]\d|\d[A-Za-z])");
        for (const KelsaIdioma::Lingua lingua : KelsaIdioma::k_Linguas) {
            Idioma::Mudar(lingua);
            for (const std::string& portuguese : texts) {
                const std::string read = Idioma::SemMarcasDeNome(Idioma::Traduzir(portuguese));
                const std::string lower = text::lower(read);
                EXPECT_FALSE(std::regex_search(read, glued)) << read;
                for (const std::string_view object : objects)
                    EXPECT_EQ(lower.find(text::lower(object)), std::string::npos) << read;
                if (lingua == KelsaIdioma::Lingua::Portugues) continue;
                for (const std::string_view name : shown) EXPECT_EQ(read.find(name), std::string::npos) << read;
            }
        }
        Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
    }

    static void press(std::string_view text) {
        ASSERT_TRUE(shown(text)) << text;
        shown(text)->getInParent<Button>()->click();
    }
};
