/*
 * Checks how a passenger gets a look, a name, a body and a set of clips. The fixture starts an
 * empty city with a player and keeps the player's model manager, whose models are the wardrobe
 * that passengers are drawn from. Tests narrow that wardrobe by destroying models and then draw
 * again. A drawn id is what the name and body functions take, while the clip set is shared and
 * does not depend on the id.
 */
#include "game/people/corrida/ElencoDePassageiros.h"

#include "content/player/Player.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/boot/language/Idioma.h"
#include "game/character/CatalogoDePersonagens.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <set>

using namespace KelsaUber;

class ElencoTest : public GameTest {
protected:
    ElencoTest() {
        // The player is added while the city starts, so the manager exists by the time it is
        // searched for on the next line.
        startInEmptyCity([] { content::addPlayer(nullptr, {}); });
        modelos = Find::first<onfoot::ModelManager>();
    }

    /// Takes every model but the worn one and those named out of the player's wardrobe.
    void Deixar(std::set<std::string> ficam) const {
        // Models are destroyed at once, so the very next draw sees the smaller wardrobe. Nothing
        // brings them back: within a test, each call can only keep what earlier calls left.
        for (const Ref<SceneObject>& modelo : modelos->models())
            if (modelo && modelo != modelos->activeModel() && !ficam.contains(modelo->name())) destroyNow(modelo.get());
    }

    Ref<onfoot::ModelManager> modelos;
};

TEST_F(ElencoTest, PassengersAreDrawnFromTheOtherSkinsAndTakeUniformsOnlyWhenNothingElseIsLeft) {
    ASSERT_TRUE(modelos && modelos->activeModel());
    const std::string vestido = modelos->activeModel()->name();
    // The electrician is in the wardrobe too, as the later steps show, but is missing here because
    // uniforms wait until no other look is left.
    const std::vector<std::string> todos = ElencoDePassageiros::Candidatos();
    EXPECT_EQ(std::set<std::string>(todos.begin(), todos.end()),
              (std::set<std::string>{"base", "drake", "mandraka", "skinframengo"}));
    // The draw is random, so it is repeated to give the worn model a fair chance of turning up by
    // mistake.
    for (int i = 0; i < 20; ++i) EXPECT_NE(ElencoDePassageiros::Sortear().value(), vestido);

    Deixar({"drake", "mandraka", "eletricista"});
    std::string antes = ElencoDePassageiros::Sortear().value();
    for (int i = 0; i < 6; ++i) {
        const std::string agora = ElencoDePassageiros::Sortear().value();
        EXPECT_NE(agora, antes); // two to draw from: they take turns
        EXPECT_TRUE(agora == "drake" || agora == "mandraka") << agora;
        antes = agora;
    }

    // "vozozurovo" was not among the names kept by the previous call, so naming it now changes
    // nothing and the electrician is the only one left.
    Deixar({"eletricista", "vozozurovo"});
    EXPECT_EQ(ElencoDePassageiros::Candidatos(), std::vector<std::string>{"eletricista"});
    EXPECT_EQ(ElencoDePassageiros::Sortear(), "eletricista"); // the only one, however often

    Deixar({});
    EXPECT_TRUE(ElencoDePassageiros::Candidatos().empty());
    // With only the worn model left there is nobody to draw. The result is an empty optional,
    // which callers must test before they take its value.
    EXPECT_FALSE(ElencoDePassageiros::Sortear());
}

TEST_F(ElencoTest, NamesComeFromTheCatalogueElseFromTheIdsWords) {
    // Letter case matters: "skinframengo" and "SKINFRAMENGO" have different names. Where words are
    // made from the id, a leading "skin" is dropped, as in "skinMotoBoy_2", but a bare "skin"
    // stays, since nothing would be left. Underscores, hyphens and a capital after a small letter
    // part the words, also after an accented letter as in "zéLuiz".
    const std::pair<const char*, const char*> casos[] = {{"", "Passageiro"},
                                                         {"drake", "Drake"},
                                                         {"skinframengo", "Craque"},
                                                         {"SKINFRAMENGO", "Flamenguista"},
                                                         {"BASE", "Direzo"},
                                                         {"LenhadorFinal", "Lenhador"},
                                                         {"skinMotoBoy_2", "Moto Boy 2"},
                                                         {"skin", "Skin"},
                                                         {"tio-DO_pastel", "Tio Do Pastel"},
                                                         {"zéLuiz", "Zé Luiz"}};
    for (const auto& [skin, nome] : casos) EXPECT_EQ(ElencoDePassageiros::NomeDe(skin), nome) << skin;
    // Only letters change: the double and trailing spaces survive, and the accented capital is
    // handled like any other letter.
    EXPECT_EQ(ElencoDePassageiros::Capitalizar("  ÁGUA  de coco "), "  Água  De Coco ");
}

TEST_F(ElencoTest, ANameInANoticeStaysTheNameInEveryLanguage) {
    // "Craque" and "Vovô" are words of the tables too: a ride's notice once called them "Star Player" and "Abuelo".
    const std::string aceita = "Corrida aceita: vá buscar {}.";
    // The last row has no skin, so "Passageiro" is the ordinary word and is translated along with
    // the sentence.
    const std::tuple<KelsaIdioma::Lingua, const char*, const char*, const char*> casos[] = {
        {KelsaIdioma::Lingua::Ingles, "skinframengo", "Craque", "Ride accepted: go and pick up Craque."},
        {KelsaIdioma::Lingua::Espanhol, "vozozurovo", "Vovô", "Viaje aceptado: ve a buscar a Vovô."},
        {KelsaIdioma::Lingua::Ingles, "", "Passageiro", "Ride accepted: go and pick up Passenger."},
    };
    for (const auto& [lingua, skin, nome, mostrado] : casos) {
        KelsaIdioma::Idioma::Mudar(lingua);
        const std::string nomeNoTexto = ElencoDePassageiros::NomeNoTexto(skin);
        // The name carries marks inside the text. They tell the translation to leave it alone, and
        // they must be stripped before the name is shown by itself.
        EXPECT_EQ(KelsaIdioma::Idioma::SemMarcasDeNome(nomeNoTexto), nome);
        // The name is filled in before translating, so the lookup has to recognise the sentence
        // with a name already in the place of the braces.
        EXPECT_EQ(KelsaIdioma::Idioma::T(fmt::format(fmt::runtime(aceita), nomeNoTexto)), mostrado) << skin;
    }
}

TEST_F(ElencoTest, ABodyIsAnInactiveCopyWithOnlyItsBonesAnimatorAndLooks) {
    EXPECT_EQ(ElencoDePassageiros::CriarCorpo(""), nullptr);
    EXPECT_EQ(ElencoDePassageiros::CriarCorpo("ninguem"), nullptr);
    const Ref<SceneObject> corpo = ElencoDePassageiros::CriarCorpo("drake");
    ASSERT_TRUE(corpo);
    EXPECT_EQ(corpo->name(), "Corpo (drake)");
    EXPECT_FALSE(corpo->activeSelf());
    EXPECT_EQ(corpo->transform()->parent(), nullptr);
    // Searches must include inactive objects, since the copy is switched off and would otherwise
    // look empty. Animator and Renderer do not count as Behaviour here, as both are found below.
    EXPECT_TRUE(corpo->getAllInChildren<Behaviour>(Inactive::Include).empty());
    const Ref<Animator> animador = corpo->getInChildren<Animator>(Inactive::Include);
    ASSERT_TRUE(animador && animador->isHumanoid());
    EXPECT_FALSE(animador->graph());
    // With root motion off, a clip cannot carry the body away from where it is placed.
    EXPECT_FALSE(animador->movesRoot());
    EXPECT_FALSE(corpo->getAllInChildren<Renderer>(Inactive::Include).empty());
}

TEST_F(ElencoTest, TheClipSetHoldsThePillionClipsAndThePlayersOwnByName) {
    const std::shared_ptr<ClipesDoPassageiro> clipes = ElencoDePassageiros::Clipes();
    ASSERT_TRUE(clipes->Tudo());
    // The pairs hold references to the fields of the shared set, so `clipes` has to outlive this
    // table.
    const std::pair<const ClipesDoPassageiro::Clipe&, const char*> esperados[] = {
        {clipes->Parado, "Idle1"},
        {clipes->Andando, "WalkFwd"},
        {clipes->Subir, "AS_Mount_Left_Passenger"},
        {clipes->Sentado, "AS_Idle_Riding_Passenger"},
        {clipes->Descer, "AS_Dismount_Left_Passenger"},
        {clipes->Freando, "AS_Brake_Passenger"},
        {clipes->Rapido, "AS_Drive_Fast_Loop_Passenger"},
        {clipes->SubirDireita, "AS_Mount_Right_Passenger"},
        {clipes->DescerDireita, "AS_Dismount_Right_Passenger"},
        {clipes->Queda, "AS_Fall_Down"},
        {clipes->Levantar, "AS_Fall_GetUp"},
        {clipes->Correndo, "RunFwd"},
        {clipes->SubirPiloto, "AS_Mount_Left"},
        {clipes->SubirPilotoDireita, "AS_Mount_Right"},
        {clipes->DescerPiloto, "AS_Dismount_Left"},
        {clipes->DescerPilotoDireita, "AS_Dismount_Right"}};
    for (const auto& [clipe, nome] : esperados) {
        ASSERT_TRUE(clipe) << nome;
        EXPECT_EQ(clipe->name(), nome);
    }
    // A second request returns the same object, not an equal copy, so a change made through one
    // holder is seen by all.
    EXPECT_EQ(ElencoDePassageiros::Clipes(), clipes);
    EXPECT_TRUE(clipes->Sentado->looping());
    EXPECT_FALSE(clipes->Subir->looping());
}

TEST_F(ElencoTest, TheRunIsTheSteadyForwardOneAndWithoutThePlayerHeStandsWithTheCataloguesIdle) {
    // Builds a clip of one second whose root has moved forward by the given metres in the second
    // frame, so that the distance is also its speed.
    const auto clipe = [](const char* nome, float metrosPorSegundo) {
        std::vector<ClipFrame> quadros(2);
        quadros[1].root.travel = {0, 0, metrosPorSegundo};
        return makeAsset<AnimationClip>(ClipSettings{.name = nome, .length = 1}, std::move(quadros));
    };
    const std::vector<ClipesDoPassageiro::Clipe> clipes = {clipe("RunStart", 4), clipe("Sprint run", 9),
                                                           clipe("jog run", 3), clipe("Run", 0), clipe("RunLeft", 4)};
    // The clip called exactly "Run" wins although it does not travel at all, ahead of "jog run" at
    // 3 m/s. The start, the sprint and the sideways run are never taken, even when nothing else is
    // offered.
    EXPECT_EQ(ClipesDoPassageiro::AcharACorrida(clipes)->name(), "Run");
    EXPECT_EQ(ClipesDoPassageiro::AcharACorrida({clipes[2]})->name(), "jog run");
    EXPECT_FALSE(ClipesDoPassageiro::AcharACorrida({clipes[0], clipes[1], clipes[4]}));

    destroyNow(modelos->object().get());
    ClipesDoPassageiro sozinho;
    // Loads a fresh set directly, because the shared one may still hold clips from when the player
    // existed.
    sozinho.Carregar(ElencoDePassageiros::k_PastaDosClipes);
    // Completo asks for less than Tudo: without the player's own clips the set is still usable,
    // and the standing clip falls back to the catalogue's idle.
    EXPECT_TRUE(sozinho.Completo());
    EXPECT_FALSE(sozinho.Tudo());
    EXPECT_EQ(sozinho.Parado, KelsaPersonagem::CatalogoDePersonagens::Carregar()->IdlePadrao);
}
