/*
 * Checks how the city's systems start, and the two shared states around it: the transition screen
 * and the pause. Boots registered with AoEntrar can run ahead of the city, all at once or spread
 * over frames, and run again when a city scene is loaded. The boots write letters into one shared
 * string, so a test can compare the whole order of calls at once. The holds on the transition and
 * the pause are tested with owners that release them, die or close.
 */
#include "game/boot/CenaDeJogo.h"

#include "engine/audio/Audio.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "support/EngineTest.h"

namespace {

using KelsaBoot::CenaDeJogo;
using KelsaControles::Pausa;
using KelsaUI::TelaEmTransicao;

/// A letter for each run: "a" ahead of the city, "A" in it.
Static<std::string> s_Runs;

void BootA() {
    *s_Runs += CenaDeJogo::AntesDaCidade() ? "a" : "A";
}

// Moves the virtual clock by 0.02 s without really waiting, so the number of frames does not
// depend on the machine.
void SlowBoot() {
    Time::skipVirtual(0.02);
}

class CenaDeJogoTest : public EngineTest {
protected:
    CenaDeJogoTest() {
        for (const char* name : {"Menu", "Cidade"}) Scenes::define(name, SceneRecipe::Build([] {}));
        Scenes::loadNow("Menu");
    }

    // Drives the routine by hand and returns the frames it took. The count starts at 1 because the
    // last step, which returns false, does work too.
    static int spreadOverFrames(float cap = 8) {
        Routine run = CenaDeJogo::RodarBootsAdiadosEspalhado(6, cap);
        int frames = 1;
        while (run.step()) {
            EXPECT_FALSE(CenaDeJogo::Ativa());
            EXPECT_LT(CenaDeJogo::ProgressoDosBoots(), 1);
            ++frames;
        }
        EXPECT_EQ(CenaDeJogo::ProgressoDosBoots(), 1);
        return frames;
    }
};

TEST_F(CenaDeJogoTest, BootsRunTwiceOnTheFirstEntryAndOnceOnLaterOnes) {
    CenaDeJogo::AntesDeEntrar.add([] { *s_Runs += "|"; });
    CenaDeJogo::AoEntrar(BootA);
    // Registering the same function again adds nothing: one "a" and one "A" are expected below.
    CenaDeJogo::AoEntrar(BootA);
    Scenes::loadNow("Menu");
    Scenes::loadNow("Cidade", LoadMode::Add);
    // Neither the menu nor a city added on top of it counts as entering the city.
    EXPECT_EQ(*s_Runs, "");

    spreadOverFrames();
    Scenes::loadNow("Cidade");
    // The "|" comes before the early run and is not repeated at the entry that follows it.
    EXPECT_EQ(*s_Runs, "|aA");

    // Registered while the city is active, this boot runs straight away; on the next entry it
    // follows BootA.
    CenaDeJogo::AoEntrar([] { *s_Runs += "B"; });
    Scenes::loadNow("Menu");
    Scenes::loadNow("Cidade");
    EXPECT_EQ(*s_Runs, "|aAB|AB");
    EXPECT_EQ(takeLog(LogLevel::Info, "[Boot] a cidade voltou (entrada 2): 2 sistemas."), 1);
}

TEST_F(CenaDeJogoTest, TheEarlyRunKeepsToItsBudgetUntilTheCap) {
    CenaDeJogo::AoEntrar(BootA);
    for (int i = 0; i < 4; ++i) CenaDeJogo::AoEntrar([] { SlowBoot(); });
    // The quick boot and one slow boot share the first frame, and the other three slow ones take a
    // frame each: 4.
    EXPECT_EQ(spreadOverFrames(), 4);
    // The first frame uses 0.02 s. The second reaches 0.04 s, past the cap of 0.03, so everything
    // left runs in that same frame.
    EXPECT_EQ(spreadOverFrames(0.03f), 2);
    EXPECT_EQ(takeLog(LogLevel::Info, "5 sistemas em 2 quadro(s)."), 1);
}

TEST_F(CenaDeJogoTest, OneFailingBootDoesNotStopTheOthers) {
    const auto fail = [] { throw std::runtime_error("broken"); };
    CenaDeJogo::AntesDeEntrar.add(fail);
    CenaDeJogo::AoEntrar(fail);
    CenaDeJogo::AoEntrar(BootA);
    CenaDeJogo::RodarBootsAdiados();
    EXPECT_FALSE(CenaDeJogo::Ativa());
    Scenes::loadNow("Cidade");
    EXPECT_EQ(*s_Runs, "aA");
    // At least two of the failures must be logged, although none of them reached the caller.
    EXPECT_GE(takeLog(LogLevel::Exception, "broken"), 2);
    // In the active city a boot runs inside the registering call, so here its exception does reach
    // the caller.
    EXPECT_THROW(CenaDeJogo::AoEntrar(fail), std::runtime_error);
}

TEST_F(CenaDeJogoTest, EveryNamedSceneIsTheCityButTheStartTheMenuAndTheTrafficDemo) {
    // Names are matched with their case: "menu" is a city, "Menu" is not.
    const std::pair<const char*, bool> cases[] = {
        {"Cidade", true}, {"Oficina", true}, {"menu", true},
        {"Menu", false},  {"Inicio", false}, {"DemoDoTrafego", false},
    };
    CenaDeJogo::AoEntrar(BootA);
    for (const auto& [name, city] : cases) {
        Scenes::define(name, SceneRecipe::Build([] {}));
        // Emptied for each scene, so letters from an earlier city cannot pass for this one's.
        s_Runs = std::string();
        Scenes::loadNow(name);
        EXPECT_EQ(CenaDeJogo::EhDeJogo(Scenes::active()), city) << name;
        EXPECT_EQ(CenaDeJogo::Ativa(), city) << name;
        EXPECT_EQ(!(*s_Runs).empty(), city) << name << ": the city's boots run only in the city";
    }
}

using TelaEmTransicaoTest = EngineTest;

TEST_F(TelaEmTransicaoTest, IsHeldUntilEveryOwnerReleasesItOrDies) {
    const Ref<SceneObject> first = SceneObject::create("first"), second = SceneObject::create("second");
    TelaEmTransicao::Ligar(nullptr);
    EXPECT_FALSE(TelaEmTransicao::Ativa());
    TelaEmTransicao::Ligar(first);
    // Holding twice with the same owner is one hold, so the single release below is enough.
    TelaEmTransicao::Ligar(first);
    TelaEmTransicao::Ligar(second->transform());
    TelaEmTransicao::Desligar(first);
    EXPECT_TRUE(TelaEmTransicao::Ativa());
    // Destroying the object also destroys the transform that held the screen, which must end the
    // hold without a call to Desligar.
    destroyNow(second);
    EXPECT_FALSE(TelaEmTransicao::Ativa());
}

using PausaTest = EngineTest;

TEST_F(PausaTest, RestoresTheTimeScaleExactlyOnce) {
    Time::setScale(0.5f);
    Pausa::Pausar();
    // The second pause finds the scale already at 0 and must not remember that as the speed to
    // return to.
    Pausa::Pausar();
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_TRUE(Audio::isPaused());
    Pausa::Despausar();
    EXPECT_EQ(Time::scale(), 0.5f);
    EXPECT_FALSE(Audio::isPaused());

    Time::setScale(0);
    // With no pause running this must leave the scale alone, here at 0, instead of restoring the
    // old 0.5.
    Pausa::Despausar();
    EXPECT_EQ(Time::scale(), 0);
    Pausa::Pausar();
    Pausa::Despausar();
    EXPECT_EQ(Time::scale(), 1) << "a pause begun with time stopped ends at normal speed";
}

TEST_F(PausaTest, EndsWhenTheSettingsScreenThatHeldItCloses) {
    const auto screen = SceneObject::create("screen")->add<KelsaUI::TelaConfiguracoes>();
    Pausa::Pausar(screen);
    Pausa::VigiarOFechamento(screen);
    EXPECT_TRUE(Pausa::Pausado());
    screen->object()->setActive(false);
    // The closing is noticed by this call, not by the deactivation itself; the same call above,
    // with the screen open, left the pause on.
    Pausa::VigiarOFechamento(screen);
    EXPECT_FALSE(Pausa::Pausado());
}

} // namespace
