/*
 * Checks which sounds play, from how many pooled sources, how loud and how far, and how they
 * follow the audio settings. The calls on Som look a key up in the library and play it on sources
 * below SomDoJogo, where the tests find them by clip name. The settings tests go on to the master
 * volume, the engine sounds and the mixer of the cars. Stored levels and replaced assets have to
 * be in place before startInEmptyCity, because the city takes them up as it starts.
 */
#include "game/boot/sound/Som.h"

#include "engine/audio/SoundSource.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/sound/SomDoJogo.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/controls/ControlesDeToque.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"
#include "support/GameTest.h"
#include "support/Recording.h"

namespace {

using namespace KelsaSom;
using KelsaUI::ConfiguracoesAudio;
using KelsaUI::EstadoAudio;

class SomTest : public GameTest {
protected:
    SomTest() { startInEmptyCity(); }

    /// The pooled sources that are playing a clip of the key.
    static std::vector<Ref<SoundSource>> playing(std::string_view key) {
        std::vector<Ref<SoundSource>> sources = SomDoJogo::Garantir()->getAllInChildren<SoundSource>();
        // The key is matched as a prefix: "ui." finds a whole group and an empty key finds every
        // playing source.
        std::erase_if(sources,
                      [&](auto source) { return !source->isPlaying() || !source->clip()->name().starts_with(key); });
        return sources;
    }
    static void useLibrary(std::function<Asset<BibliotecaDeSons>()> recipe) {
        Resources::define<BibliotecaDeSons>("BibliotecaDeSons", std::move(recipe));
        // Comes after the define, so that the lookups which follow use the new recipe.
        BibliotecaDeSons::NoBoot();
    }
};

TEST_F(SomTest, ARepeatIsDroppedOnlyAtTheSameMomentAndPlace) {
    Som::Tocar("ui.erro");
    Som::Tocar("ui.erro");
    EXPECT_EQ(playing("ui.erro").size(), 1u);
    // Three frames later the same key counts as a new sound, and it plays beside the first, which
    // has not ended.
    frame(3);
    Som::Tocar("ui.erro");
    EXPECT_EQ(playing("ui.erro").size(), 2u);

    // Places are compared by the nearest whole metre, not by distance: 10.4 and 10.6 go to 10 and
    // 11 and give two sounds, while 10.6 and 11.4 both go to 11 and give one. The halves 10.5 and
    // 11.5 still land on different metres.
    const std::tuple<float, float, size_t> places[] = {{10.4f, 10.6f, 2}, {10.6f, 11.4f, 1}, {10.5f, 11.5f, 2}};
    for (const auto& [first, second, sounds] : places) {
        Som::TocarEm("queda", {first, 0, 0});
        Som::TocarEm("queda", {second, 0, 0});
        EXPECT_EQ(playing("queda").size(), sounds) << first;
        // Lets the sounds end, so that the next pair is counted from zero.
        run(1);
    }
}

TEST_F(SomTest, TheRepeatGuardsStayFewOverThousandsOfPlaces) {
    // A ride through town: a sound at every metre, a few a frame.
    size_t most = 0;
    for (int metre = 0; metre < 5000; ++metre) {
        Som::TocarEm("queda", {float(metre), 0, 0});
        if (metre % 4 == 3) frame();
        // The peak over the whole ride is kept, because a count taken at the end would miss a list
        // that grows and is then cleared.
        most = std::max(most, SomDoJogo::Garantir()->Guardas());
    }
    EXPECT_LE(most, 256u + 16u);
}

TEST_F(SomTest, AFullPoolCutsTheSoundNearestItsEnd) {
    // Nine sounds for a pool of eight. The one that gives way, ui.erro, is fourth in line, so the
    // choice goes by time left and not by age.
    for (const char* key : {"amb.vento", "amb.cidade", "amb.tunel", "ui.erro", "amb.aviao", "amb.grilo", "amb.pombo",
                            "amb.passaro", "ui.dinheiro"})
        Som::Tocar(key);
    EXPECT_EQ(playing("").size(), 8u);
    EXPECT_TRUE(playing("ui.erro").empty());
    EXPECT_EQ(playing("ui.dinheiro").size(), 1u);
}

TEST_F(SomTest, TheRangeSetsBothDistances) {
    // Each vector holds the range, then the minimum and maximum distance expected for it. A range
    // of 30 gives 8 percent of it, 2.4, and 30 itself; a range of 1 gets 0.5 and 1.5 instead of
    // 0.08 and 1.
    for (const Vec3 rangeMinMax : {Vec3(1, 0.5f, 1.5f), Vec3(30, 2.4f, 30), Vec3(140, 11.2f, 140)}) {
        Som::TocarEm("queda", {5, 0, 0}, 1, rangeMinMax.x);
        const Ref<SoundSource> source = playing("queda").at(0);
        EXPECT_TRUE(isNear({rangeMinMax.x, source->minDistance(), source->maxDistance()}, rangeMinMax));
        run(1);
    }
}

TEST_F(SomTest, CategoriesDecideThePauseAndFollowTheirLevelWhilePlaying) {
    Som::Tocar("ui.erro");
    Som::NoJogador("caixa.pegar");
    // The volume of 100 is cut to 1 before the category's level is applied: at level 70 the source
    // plays at 0.7, and at level 100 it plays at 1.
    Som::TocarEm("amb.grilo", {}, 100, 70, CategoriaDeSom::Ambiente);
    const Ref<SoundSource> box = playing("caixa.pegar").at(0), cricket = playing("amb.grilo").at(0);
    EXPECT_EQ(box->spatialBlend(), 0);
    EXPECT_FLOAT_EQ(cricket->volume(), 0.7f);

    const float before = box->volume();
    ConfiguracoesAudio::Aplicar({.Geral = 80, .Efeitos = 20, .Ambiente = 100});
    // Effects go from 80 to 20, a quarter. The general level of 80 does not show here, because it
    // acts on the master volume and not on each source.
    EXPECT_FLOAT_EQ(box->volume(), before / 4);
    EXPECT_FLOAT_EQ(cricket->volume(), 1);

    // The interface sound runs on through the pause and ends within the second, while the box's
    // source is held and still counts as playing.
    Audio::setPaused(true);
    run(1);
    EXPECT_TRUE(playing("ui.erro").empty());
    EXPECT_TRUE(box->isPlaying());
}

TEST_F(SomTest, AMissingKeyIsSilentAndAMissingLibraryWarnsOnce) {
    // Made outside the recipe, so that the clip found can be compared with this very one.
    const Asset<SoundClip> later = sineClip(200);
    useLibrary([&] {
        // The key "a" is there twice and the later entry wins, with its clip and its 0.4. The
        // entry "vazia" has no clips at all.
        return makeAsset<BibliotecaDeSons>(std::vector<BibliotecaDeSons::Entrada>{
            {"a", {sineClip(100)}, 0.2f}, {"a", {later}, 0.4f}, {"vazia", {}, 0.5f}});
    });
    float volume = 0;
    EXPECT_EQ(Som::Clipe("a", volume), later);
    EXPECT_EQ(volume, 0.4f);
    // An entry without clips, a key in the wrong case and an empty key all give no clip, and set
    // the volume to 1 over whatever it held.
    for (const char* key : {"vazia", "A", ""}) {
        Som::Tocar(key);
        EXPECT_FALSE(Som::Clipe(key, volume));
        EXPECT_EQ(volume, 1);
    }

    // With no library at all, two calls in a row leave one warning between them.
    useLibrary([] { return nullptr; });
    Som::Tocar("a");
    Som::TocarEm("a", {});
    EXPECT_TRUE(playing("").empty());
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Som] nao achei"), 1);
}

TEST_F(SomTest, CoinsSoundWhenTheBalanceGrows) {
    using KelsaEconomia::Carteira;
    // The debit comes first, to show that spending makes no coin sound; the credit then starts
    // exactly one.
    Carteira::Debitar(5000, "", {});
    EXPECT_TRUE(playing("ui.dinheiro").empty());
    Carteira::Creditar(100, "", {});
    EXPECT_EQ(playing("ui.dinheiro").size(), 1u);
}

TEST_F(SomTest, APressSoundsByWhatWasPressed) {
    const auto nothing = [](Ref<Button>) {};
    // The names of the screen, the parent and the button decide the sound, and an empty key stands
    // for silence. A back sound can come from the button's own name, as in "Botao FECHAR", or from
    // its parent's, as in "Voltar". A button that cannot be pressed is silent, and so is one under
    // a root with ControlesDeToque.
    const struct {
        const char *screen, *parent, *button, *key;
        std::function<void(Ref<Button>)> prepare;
    } cases[] = {
        {"Menu", "Painel", "Jogar", "ui.clique", nothing},
        {"Tela do Celular", "Painel", "Banco", "ui.toque", nothing},
        {"Tela do Celular", "Painel", "Botao FECHAR", "ui.voltar", nothing},
        {"Menu", "Voltar", "Seta", "ui.voltar", nothing},
        {"HUD do Carro", "Painel", "Freio", "", nothing},
        {"Menu", "Painel", "Comprar", "", [](Ref<Button> button) { button->setInteractable(false); }},
        {"Controles", "Painel", "Acelerar", "",
         [](Ref<Button> button) { button->transform()->root()->add<KelsaControles::ControlesDeToque>(); }},
    };
    for (const auto& [screenName, parent, name, key, prepare] : cases) {
        const Ref<Canvas> screen = ui::overlay(screenName, 32000);
        // The button fills its parent, so that the touch at (100, 100) lands on it. The prepare
        // step runs before the frame in which the press is seen.
        prepare(ui::button(ui::node(screen, parent), name, Placement::fill(), "", Color::white()));
        frame();
        SimulatedInput::fingerDown(1, {100, 100});
        frame();
        const auto heard = playing("ui.");
        EXPECT_EQ(heard.empty() ? "" : heard[0]->clip()->name(), key) << name;
        SimulatedInput::fingerUp(1, {100, 100});
        destroy(screen->object());
        // Gives the sound time to end, or the next case would hear it as its own.
        run(0.5);
    }
}

using ConfiguracoesAudioTest = GameTest;

TEST_F(ConfiguracoesAudioTest, StoredLevelsAreClampedAndOnlyApplyingSaves) {
    Settings::setInt("KelsaUI.Audio.geral", 150);
    Settings::setInt("KelsaUI.Audio.musica", -5);
    startInEmptyCity();
    EXPECT_EQ(ConfiguracoesAudio::Atual(), (EstadoAudio{100, 0, 80, 100, 70, 50, false}));
    // Clamping happens on reading alone: the stored 150 stays, and a level that was never stored
    // is not written.
    EXPECT_EQ(Settings::getInt("KelsaUI.Audio.geral"), 150);
    EXPECT_FALSE(Settings::has("KelsaUI.Audio.efeitos"));

    ConfiguracoesAudio::Aplicar({101, 2, 3, 4, 5, 6, true});
    restartGame();
    startInEmptyCity();
    EXPECT_EQ(ConfiguracoesAudio::Atual(), (EstadoAudio{100, 2, 3, 4, 5, 6, true}));
    // The last field mutes the game through the master volume. The effects factor keeps its own
    // value, 3 percent.
    EXPECT_EQ(Audio::volume(), 0);
    EXPECT_FLOAT_EQ(ConfiguracoesAudio::FatorEfeitos(), 0.03f);
}

TEST_F(ConfiguracoesAudioTest, ASceneGetsTheEngineLevelExceptOnCarsThatFeedTheirOwn) {
    Settings::setInt("KelsaUI.Audio.motor", 25);
    Ref<clip_engine::FnxEngineSound> bike, car;
    startInEmptyCity([&] {
        bike = SceneObject::create("Bike")->add<clip_engine::FnxEngineSound>();
        // An engine that is inactive as the scene starts must get the level too.
        bike->object()->setActive(false);
        const auto feed = SceneObject::create("Car")->add<KelsaCarIntegration::VektEngineSound>();
        // This engine sits below a VektEngineSound, which feeds it, so its master volume has to
        // stay at 1 through every change of level.
        car = SceneObject::create("Engine", feed)->add<clip_engine::FnxEngineSound>();
    });
    // A stored level of 25 gives 0.5. The empty state applied next still leaves 0.1, not silence.
    EXPECT_FLOAT_EQ(bike->masterVolume, 0.5f);
    ConfiguracoesAudio::Aplicar({});
    EXPECT_FLOAT_EQ(bike->masterVolume, 0.1f);
    EXPECT_EQ(car->masterVolume, 1);
}

TEST_F(ConfiguracoesAudioTest, MufflingScalesEverythingButTheMasterAndReachesTheCars) {
    const auto cars = makeAsset<Vekt_Settings>();
    cars->audioMixer = makeAsset<SoundGroup>();
    // The mixer offers its volume under a name, by which the decibels are read back below.
    cars->audioMixer->volume = {0, "volume"};
    Resources::define<Vekt_Settings>("Vekt_Settings", [cars] { return cars; });
    startInEmptyCity();
    int changes = 0;
    const ListenerToken token = ConfiguracoesAudio::AoMudar.add([&] { ++changes; });

    ConfiguracoesAudio::DefinirAbafamento(0);
    ConfiguracoesAudio::DefinirAbafamento(0.05f);
    // The two calls above count as one change for the listeners.
    EXPECT_EQ(changes, 1);
    // Music at 60 percent times 0.05 is 0.03, while the master stays at 0.8. The mixer works in
    // decibels: 0.8 times 0.05 is 0.04, and 20 log10(0.04) is -27.96.
    EXPECT_FLOAT_EQ(ConfiguracoesAudio::FatorMusica(), 0.03f);
    EXPECT_FLOAT_EQ(Audio::volume(), 0.8f);
    EXPECT_NEAR(*cars->audioMixer->parameter("volume"), -27.96f, 0.01);

    ConfiguracoesAudio::Aplicar({});
    EXPECT_EQ(changes, 2);
    // The logarithm of zero has no finite value, so silence is written as -80 dB.
    EXPECT_FLOAT_EQ(*cars->audioMixer->parameter("volume"), -80);
    // The listener holds a reference to the local counter and must be gone before the test
    // returns.
    ConfiguracoesAudio::AoMudar.remove(token);
}

} // namespace
