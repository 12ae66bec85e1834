/*
 * Builds the turntable stage that draws a character into a picture and checks its opening angle,
 * its dressing, its framing and its motion under a pause. The fixture supplies the picture,
 * showcase() makes a stage on it, and show() pairs a model template with that character's idle
 * from the catalogue. The tests then read the stage's angle, its model and its children, after a
 * frame where the stage needs one to settle.
 */
#include "support/GameTest.h"

#include "engine/animation/Animator.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/menu/showcase/PreviaDePersonagem.h"

namespace KelsaMenu {
namespace {

using KelsaPersonagem::CatalogoDePersonagens;
using KelsaPersonagem::VestirAsPecas;

class CharacterShowcaseTest : public GameTest {
protected:
    Ref<PreviaDePersonagem> showcase() { return PreviaDePersonagem::Criar(m_picture, Color::white()); }

    void show(const Ref<PreviaDePersonagem>& stage, const std::string& id) {
        const Asset<CatalogoDePersonagens> catalogue = CatalogoDePersonagens::Carregar();
        stage->Mostrar(Resources::loadTemplate(std::string(CatalogoDePersonagens::Pasta) + id),
                       catalogue->IdleDe(catalogue->Achar(id)));
    }

    Ref<RawPicture> m_picture = ui::node(ui::overlay("Screen"), "Picture")->add<RawPicture>();
};

TEST_F(CharacterShowcaseTest, WhereverTheSunStandsHeFirstShowsTheSameSide) {
    m_picture->uiRect()->stretch();
    // The turntable's angle against the camera's heading, as the first frame shows him.
    const auto side = [&] {
        const Ref<PreviaDePersonagem> stage = showcase();
        show(stage, "base");
        frame();
        const Vec3 look = stage->transform()->find("Camera da Vitrine")->localRotation().forward();
        // Taking the camera's heading from the turntable's angle leaves the side he turns to the
        // lens, whatever the heading is. Folding into 0 to 360 makes -90 and 270 the same answer.
        const float turned = math::repeat(stage->Angulo() - math::atan2Deg(look.x, look.z), 360);
        // Each call needs a stage of its own, since the opening angle is what is measured and the
        // sun changes between calls.
        destroyNow(stage->object());
        return turned;
    };
    const float unlit = side();
    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    Environment::current().sun = sun;
    for (const float heading : {90.0f, 250.0f}) {
        sun->transform()->setRotation(Quat::euler(40, heading, 0));
        EXPECT_NEAR(side(), unlit, 1) << heading;
    }
}

TEST_F(CharacterShowcaseTest, OnlyTheBaseIsDressedAndEmptyingLeavesNothing) {
    m_picture->uiRect()->stretch();
    const Ref<PreviaDePersonagem> stage = showcase();
    EXPECT_TRUE(isNear(stage->transform()->position(), {500, -3000, 0}));
    show(stage, "drake");
    ASSERT_TRUE(stage->Modelo());
    EXPECT_FALSE(stage->Modelo()->get<VestirAsPecas>());
    // The stage stands at y = -3000, so the lowest renderer bound shows whether the feet rest on
    // its floor, to within 0.02.
    float bottom = math::kInfinity;
    for (const auto& part : stage->Modelo()->getAllInChildren<Renderer>())
        bottom = std::min(bottom, part->bounds().min().y);
    EXPECT_NEAR(bottom, -3000, 0.02f);
    // Inactive children are included, so a script on a hidden part is checked too.
    for (const auto& script : stage->Modelo()->getAllInChildren<Behaviour>(Inactive::Include))
        EXPECT_FALSE(script->enabled()) << script->name();

    show(stage, "base");
    ASSERT_TRUE(stage->Modelo());
    EXPECT_TRUE(stage->Modelo()->get<VestirAsPecas>());
    EXPECT_EQ(stage->Modelo()->layer(), Vitrine::Camada);

    frame();
    stage->Mostrar(nullptr, nullptr);
    frame();
    EXPECT_FALSE(stage->Modelo());
    EXPECT_FALSE(stage->getInChildren<Animator>(Inactive::Include));
}

TEST_F(CharacterShowcaseTest, ATallBodyIsFramedOnItsHeightAndAWideOneOnItsFootprint) {
    // The height wins here: 0.9 × 1.12 = 1.008, while the footprint's diagonal is about 0.36.
    // Below, the footprint wins: the diagonal of 1.5 by 1.5 is 2.1213, against a height of 0.5.
    EXPECT_NEAR(PreviaDePersonagem::Raio(Vec3(0.3f, 0.9f, 0.2f)), 1.008f, 1e-4f);
    EXPECT_NEAR(PreviaDePersonagem::Raio(Vec3(1.5f, 0.5f, 1.5f)), 2.1213f, 1e-3f);
}

TEST_F(CharacterShowcaseTest, UnderAPauseItStillTurnsAndBreathes) {
    m_picture->uiRect()->stretch();
    const Ref<PreviaDePersonagem> stage = showcase();
    show(stage, "kelsa");
    frame(2);
    Time::setScale(0);
    const Ref<Animator> body = stage->Modelo()->getInChildren<Animator>();
    ASSERT_TRUE(body && body->isHumanoid());
    const auto pose = [&] {
        std::vector<Quat> turns;
        for (const HumanBone bone : {HumanBone::Spine, HumanBone::Chest, HumanBone::Neck, HumanBone::Head,
                                     HumanBone::LeftUpperArm, HumanBone::RightUpperArm})
            if (const Ref<Transform> t = body->bone(bone)) turns.push_back(t->localRotation());
        return turns;
    };
    const float turned = stage->Angulo();
    const std::vector<Quat> before = pose();
    run(1.5f);
    // 18 degrees in 1.5 seconds is 12 degrees a second, counted in time that the zero scale does
    // not stop.
    EXPECT_NEAR(stage->Angulo() - turned, 18, 1);
    const std::vector<Quat> after = pose();
    float moved = 0;
    // Both lists skip bones the body lacks, so equal indices mean the same bone. The largest
    // change counts, so one breathing bone is enough.
    for (size_t i = 0; i < before.size(); ++i) moved = std::max(moved, angle(before[i], after[i]));
    EXPECT_GT(moved, 0.05f);
    Time::setScale(1);
}

} // namespace
} // namespace KelsaMenu
