/*
 * Checks a curtain that fades to opacity 1 when closed and to 0 when opened, and that
 * TelaEmTransicao reports a transition for as long as it is not clear. Fades are routines: one
 * started on an object dies with that object, while one handed to Rodar lives on through scene
 * loads. The tests therefore choose the host first, then advance time and read the opacity through
 * the curtain's static calls.
 */
#include "game/police/licence/CortinaDaAula.h"

#include "engine/ui/UiGroup.h"
#include "game/boot/TelaEmTransicao.h"
#include "support/GameTest.h"

namespace {

using KelsaAutoEscola::CortinaDaAula;
using KelsaUI::TelaEmTransicao;

class Chamador : public Behaviour {
public:
    static Routine Fechar(float segundos) {
        // The inner fade is kept in a local, so it lives in this routine's own frame until the
        // await is over.
        Routine fade = CortinaDaAula::Fechar(segundos);
        co_await fade;
    }
};

/// Closes, waits in the dark and opens: what a lesson's end does after the school's object is gone.
Routine NoEscuro(int* etapa) {
    Routine fechar = CortinaDaAula::Fechar(0.8f);
    co_await fechar;
    *etapa = 1;
    co_await realSeconds(0.5f);
    Routine abrir = CortinaDaAula::Abrir(0.8f);
    co_await abrir;
    *etapa = 2;
}

class CortinaDaAulaTest : public GameTest {};

TEST_F(CortinaDaAulaTest, AnInstantFadeActsWithinTheFrame) {
    CortinaDaAula::Limpar();
    EXPECT_FALSE(CortinaDaAula::Instancia()) << "clearing makes no curtain";

    const Ref<Chamador> chamador = SceneObject::create("Chamador")->add<Chamador>();
    // With zero seconds the close has finished by the time startRoutine returns, so the checks
    // below need no frame.
    chamador->startRoutine(Chamador::Fechar(0));
    ASSERT_TRUE(CortinaDaAula::Instancia());
    EXPECT_EQ(CortinaDaAula::Opacidade(), 1);
    EXPECT_TRUE(TelaEmTransicao::Ativa());

    chamador->startRoutine(CortinaDaAula::Abrir(0));
    EXPECT_EQ(CortinaDaAula::Opacidade(), 0);
    EXPECT_FALSE(TelaEmTransicao::Ativa());
}

TEST_F(CortinaDaAulaTest, FadesInUnscaledTimeFromWhereItStands) {
    const Ref<Chamador> chamador = SceneObject::create("Chamador")->add<Chamador>();
    chamador->startRoutine(Chamador::Fechar(0));
    CortinaDaAula::Instancia()->get<UiGroup>()->setOpacity(0.4f);

    Time::setScale(0); // the pause
    frame();
    chamador->startRoutine(CortinaDaAula::Abrir(0.8f));
    // The fade spends its whole duration on whatever opacity is left: halfway through 0.8 s, 0.4
    // has fallen to 0.2. At a fixed rate of 1 per 0.8 s it would already be clear after 0.32 s.
    run(0.4);
    EXPECT_NEAR(CortinaDaAula::Opacidade(), 0.2f, 0.02f);
    EXPECT_TRUE(TelaEmTransicao::Ativa());
    run(0.5);
    EXPECT_EQ(CortinaDaAula::Opacidade(), 0);
    EXPECT_FALSE(TelaEmTransicao::Ativa());
    Time::setScale(1);
}

TEST_F(CortinaDaAulaTest, AlmostClearCountsAsClear) {
    const Ref<Chamador> chamador = SceneObject::create("Chamador")->add<Chamador>();
    chamador->startRoutine(Chamador::Fechar(0));
    CortinaDaAula::Limpar();
    EXPECT_FALSE(TelaEmTransicao::Ativa());

    // A fade is hosted by its caller and ends with it; what comes after it never runs.
    chamador->startRoutine(Chamador::Fechar(1));
    run(0.5);
    destroy(chamador->object());
    frame();
    // Half of a one-second fade leaves the curtain near 0.5. A fade still running would reach 1 in
    // the second that follows, so an unchanged value shows that it stopped with its host.
    const float parada = CortinaDaAula::Opacidade();
    run(1);
    EXPECT_EQ(CortinaDaAula::Opacidade(), parada);
    EXPECT_GT(parada, 0.3f);
    EXPECT_LT(parada, 0.7f);

    CortinaDaAula::Instancia()->get<UiGroup>()->setOpacity(0.0005f);
    const Ref<Chamador> outro = SceneObject::create("Outro")->add<Chamador>();
    outro->startRoutine(Chamador::Fechar(0));
    outro->startRoutine(CortinaDaAula::Abrir(0));
    EXPECT_FALSE(TelaEmTransicao::Ativa());
}

TEST_F(CortinaDaAulaTest, ARoutineItHostsOutlivesItsCallerAndTheScene) {
    startInEmptyCity();
    int etapa = 0;
    const Ref<SceneObject> escola = SceneObject::create("Escola");
    // The routine writes through the pointer, so etapa has to outlive it; the wait for stage 2
    // below sees to that.
    CortinaDaAula::Rodar(NoEscuro(&etapa));
    frame();
    destroy(escola);
    run(0.9);
    EXPECT_EQ(etapa, 1);
    EXPECT_EQ(CortinaDaAula::Opacidade(), 1);

    // The scene changes about 0.9 s in, during the dark wait that runs from 0.8 to 1.3 s. Opening
    // then ends near 2.1 s, well inside the 3 s allowed.
    Scenes::define("Outra", SceneRecipe::Build([] {}));
    Scenes::loadNow("Outra");
    runUntil([&] { return etapa == 2; }, 3);
    EXPECT_EQ(etapa, 2);
    EXPECT_EQ(CortinaDaAula::Opacidade(), 0);
    EXPECT_FALSE(TelaEmTransicao::Ativa());
}

} // namespace
