/*
 * Tests the balaclava from the button to the mesh on the head: fitting it to the character's
 * bones, hiding it, rolling it through blend shapes, and placing the hands that pull it. Each test
 * calls start, which builds a small city with a bareheaded player and, unless asked otherwise,
 * removes the helmet service so that a toggle acts at once. With the service kept, a toggle starts
 * a gesture, and time must run before the result can be read. The mask hangs under the current
 * character's animator, so the tests look it up again through body after a change of character.
 * The last tests replace its resources before start and check what it falls back to.
 */
#include "support/GameTest.h"

#include "content/player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace {

using namespace KelsaPersonagem;

class BalaclavaTest : public GameTest {
protected:
    /// Bareheaded; without the helmet service the balaclava goes on and off at once.
    static Ref<Balaclava> start(bool withHelmetService = false) {
        startInEmptyCity([] {
            const auto ground = SceneObject::create("Chao")->add<BoxCollider>();
            // One metre thick and centred half a metre down, so its top lies at height zero.
            ground->setSize({100, 1, 100});
            ground->transform()->setPosition({0, -0.5f, 0});
            content::addPlayer(nullptr, {});
        });
        run(1);
        Capacete::TirarTudoNaHora("teste");
        if (!withHelmetService) destroyNow(Capacete::Instancia()->object().get());
        return Balaclava::Instancia();
    }
    static Ref<Animator> body() { return JogadorAtivo::AnimadorHumanoide(JogadorAtivo::Objeto()); }
    // Null until a mask has been fitted to this character, which is how the tests tell a fitted
    // one from none.
    static Ref<SkinnedMeshRenderer> worn(const Ref<Animator>& on) {
        const Ref<Transform> found = on->transform()->find(Balaclava::NomeDoObjeto);
        return found ? found->get<SkinnedMeshRenderer>() : nullptr;
    }
    static float weight(const Ref<SkinnedMeshRenderer>& mask, int step) {
        // Steps count from 1 to 19, and a shape's weight runs from 0 to 100.
        return mask->blendShapeWeight(mask->mesh()->blendShapeIndex("Enrolada_k" + std::to_string(step)));
    }
};

TEST_F(BalaclavaTest, TheButtonsToggleFitsTheMaskOnceAndKeepsItHiddenWhenTakenOff) {
    const Ref<Balaclava> b = start();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->object()->name(), "Balaclava (por e tirar)");
    EXPECT_FALSE(Balaclava::Posta());

    Balaclava::Alternar();
    EXPECT_TRUE(Balaclava::Posta());
    const Ref<SkinnedMeshRenderer> mask = worn(body());
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->object()->activeInHierarchy());
    // Its bones are the character's own: nothing was left to hang from the head.
    EXPECT_EQ(takeLog(LogLevel::Info, "sem par"), 0);
    for (const Ref<Transform>& bone : mask->bones()) EXPECT_TRUE(bone->isChildOf(body()->transform().get()));
    EXPECT_EQ(mask->mesh()->data().blendShapes.size(), 19u);

    Balaclava::Alternar();
    EXPECT_FALSE(Balaclava::Posta());
    // Posta tells whether it is on now, while Vestida stays true once it has been fitted. Taking
    // it off just deactivates the mask's object.
    EXPECT_TRUE(b->Vestida());
    EXPECT_FALSE(mask->object()->activeSelf());
    Balaclava::Alternar();
    // Comparing the reference, not the look, shows that the same mask came back.
    EXPECT_EQ(worn(body()), mask) << "putting it on again needs no refit";
    EXPECT_TRUE(mask->object()->activeSelf());
}

TEST_F(BalaclavaTest, TheHelmetServicePullsItOnWithBothHandsAndRefusesItUnderTheHelmet) {
    start(true);
    EXPECT_EQ(Balaclava::PorQueNaoPode(), std::nullopt);
    Balaclava::Alternar();
    // The service is busy from the moment of the toggle, while the mask counts as worn once the
    // gesture has run.
    EXPECT_TRUE(Capacete::Ocupado());
    run(2);
    EXPECT_FALSE(Capacete::Ocupado());
    EXPECT_TRUE(Balaclava::Posta());
    const Ref<SkinnedMeshRenderer> mask = worn(body());
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->object()->activeInHierarchy());
    // A mask pulled on ends fully unrolled, with no shape left over from the gesture.
    for (int step = 1; step <= 19; ++step) EXPECT_EQ(weight(mask, step), 0) << step;
    Balaclava::Alternar();
    run(2.1);
    EXPECT_FALSE(Balaclava::Posta());
    EXPECT_FALSE(mask->object()->activeSelf());

    Capacete::Alternar();
    ASSERT_TRUE(Capacete::Posto());
    EXPECT_EQ(Balaclava::PorQueNaoPode(), "Tire o capacete primeiro.");
}

TEST_F(BalaclavaTest, RollingWeighsTwoNeighbouringShapesAndClearsTheOldOnes) {
    const Ref<Balaclava> b = start();
    ASSERT_TRUE(b->Vestir());
    const Ref<SkinnedMeshRenderer> mask = worn(body());
    b->Enrolar(1);
    EXPECT_FLOAT_EQ(weight(mask, 19), 100);
    // The roll is spread over 19 steps: 0.5 * 19 is 9.5, so shapes 9 and 10 get 50 each. Shape 19,
    // full a moment ago, must go back to zero, or the two rolls would add up on the mesh.
    b->Enrolar(0.5f);
    EXPECT_FLOAT_EQ(weight(mask, 9), 50);
    EXPECT_FLOAT_EQ(weight(mask, 10), 50);
    EXPECT_FLOAT_EQ(weight(mask, 19), 0);
    b->Enrolar(0);
    for (int step = 1; step <= 19; ++step) EXPECT_EQ(weight(mask, step), 0) << step;

    // Rolled fully up, nothing of it hangs below the grip's height on the head.
    b->Enrolar(1);
    Mesh baked;
    run(0.1);
    // The blend shapes and bones move the surface without changing the stored vertices, so the
    // rolled shape has to be baked before its height can be checked.
    mask->bake(baked);
    const float head = body()->bone(HumanBone::Head)->position().y - body()->transform()->position().y;
    for (const Vec3& p : baked.positions())
        EXPECT_GT(mask->transform()->transformPoint(p).y - body()->transform()->position().y, head + 0.15f);
}

TEST_F(BalaclavaTest, TheGripFollowsItsTableAndTheRightHandMirrorsTheLeft) {
    const Ref<Balaclava> b = start();
    ASSERT_TRUE(b->Vestir());
    // The head's bind frame has no turn of its own, so the table reads in the head bone's axes wherever it is.
    const Mat4 head = body()->bone(HumanBone::Head)->localToWorld();
    Vec3 point, palm, fingers;
    // The table has a row for the unrolled mask and one for each of the 19 steps, so rows 0 and 19
    // are the two ends of the roll. A row holds the point, the palm's direction and the fingers'
    // direction, three numbers each.
    for (const int row : {0, 19}) {
        b->Pega(0, row / 19.f, head, point, palm, fingers);
        const auto& r = Balaclava::k_Pega[size_t(row)];
        EXPECT_TRUE(isNear(point, head.transformPoint({r[0], r[1], r[2]}), 1e-4f)) << row;
        EXPECT_TRUE(isNear(palm, head.transformVector({r[3], r[4], r[5]}).normalized(), 1e-3f));
        EXPECT_TRUE(isNear(fingers, head.transformVector({r[6], r[7], r[8]}).normalized(), 1e-3f));
        // The right hand reads the same row with x negated.
        b->Pega(1, row / 19.f, head, point, palm, fingers);
        EXPECT_TRUE(isNear(point, head.transformPoint({-r[0], r[1], r[2]}), 1e-4f));
    }
    // A direction of his root's axes, carried onto the head as it is turned now.
    EXPECT_TRUE(isNear(b->VetorNoMundo(Vec3::forward(), head), head.transformVector(Vec3::forward()), 1e-5f));
}

TEST_F(BalaclavaTest, ANewCharacterGetsItRefittedUnrolledInTheSameFrame) {
    const Ref<Balaclava> b = start();
    Balaclava::Alternar();
    // Left half rolled on the old character, so the zero weights checked on the new one show that
    // the roll is not carried over.
    b->Enrolar(0.5f);
    const auto models = JogadorAtivo::Objeto()->get<onfoot::ModelManager>();
    // Another of his own skins: a work uniform takes the balaclava off.
    const Ref<SceneObject> other = *std::ranges::find_if(models->models(), [&](const Ref<SceneObject>& model) {
        return model != models->activeModel() && !UniformeDeTrabalho::EhUniforme(model->name());
    });
    models->setActiveModel(other);
    // A single frame is run: the new character must not be seen bareheaded even for one.
    frame();
    const Ref<SkinnedMeshRenderer> mask = worn(body());
    ASSERT_TRUE(mask);
    EXPECT_EQ(body()->object(), other);
    EXPECT_TRUE(mask->object()->activeInHierarchy());
    for (int step = 1; step <= 19; ++step) EXPECT_EQ(weight(mask, step), 0);
}

TEST_F(BalaclavaTest, InFirstPersonOnFootOnlyItsShadowShowsAndAMissingButtonIsToldOnce) {
    start();
    Balaclava::Alternar();
    PrimeiraPessoa::Alternar();
    run(0.5);
    const Ref<SkinnedMeshRenderer> mask = worn(body());
    // The mask would otherwise cover the view from inside the head, yet the character's shadow
    // should still show it.
    EXPECT_EQ(mask->shadowMode(), ShadowMode::ShadowsOnly);
    PrimeiraPessoa::Alternar();
    run(0.5);
    EXPECT_EQ(mask->shadowMode(), ShadowMode::On);
    // The empty city has no such button. About thirteen seconds have now run in all, and they must
    // leave one warning, not a repeated one.
    run(11);
    EXPECT_EQ(takeLog(LogLevel::Warning, "a cena nao tem o Botao BALACLAVA"), 1);
}

} // namespace

namespace {

TEST_F(BalaclavaTest, WithoutItsModelItWarnsOnceAndCannotBeWorn) {
    // Replaced before start, so the service finds an object with no skinned mesh in it from its
    // first attempt.
    Resources::defineTemplate(Balaclava::Recurso, [] { return SceneObject::create("Vazio"); });
    start();
    Balaclava::Alternar();
    // The second toggle tries again and must fail without a second warning.
    Balaclava::Alternar();
    EXPECT_FALSE(Balaclava::Posta());
    EXPECT_FALSE(worn(body()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Balaclava] nao achei Resources/Balaclava"), 1);
}

TEST_F(BalaclavaTest, WithoutItsMaterialItIsWornInTheModelsOwn) {
    // Defines the material as a null asset. The mask must keep the one that came with its model,
    // since a renderer without a material would not draw properly.
    Resources::define<Material>(Balaclava::RecursoDoMaterial, [] { return Asset<Material>(); });
    start();
    Balaclava::Alternar();
    EXPECT_TRUE(Balaclava::Posta());
    const Ref<SkinnedMeshRenderer> mask = worn(body());
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->materials().size(), 1u);
    EXPECT_TRUE(mask->materials().front());
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Balaclava] sem Resources/BalaclavaMaterial"), 1);
}

} // namespace
