/*
 * Checks the drone's app on the phone against the registry it shows, and the moments when the
 * phone has to stay shut. The fixture builds a city with a player and a phone; the tests change
 * the registry, open the app through Abrir and read labels, colours and buttons by the names of
 * their scene nodes. The last two tests leave the app's screen aside and cover the phone during a
 * flight and during the reward scene.
 */
#include "game/crime/AppDoDrone.h"

#include "content/phone/Phone.h"
#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/tuning/AppGasEFreio.h"
#include "game/boot/language/Idioma.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "support/GameTest.h"

namespace {

using KelsaCelular::AppDoCelular;
using KelsaCelular::Celular;
using KelsaDrone::AppDoDrone;
using KelsaDrone::RegistroDoDrone;
namespace Pecas = KelsaCelular::PecasDoMolejo;

/// A flat city with the player and his phone.
class DroneAppTest : public GameTest {
protected:
    DroneAppTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            // The box is 1 high and centred at -0.5, which puts the top of the ground at 0.
            chao->transform()->setPosition({0, -0.5f, 0});
            chao->add<BoxCollider>()->setSize({400, 1, 400});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addPhone(*SceneObject::create("Sistemas"));
        });
        // The tests look up the app and its nodes straight away, so a few frames run here first.
        frame(6);
    }

    // Inactive objects are included, so the app is found while its screen is hidden too.
    static std::vector<Ref<AppDoDrone>> Apps() { return Find::all<AppDoDrone>(Inactive::Include); }

    void Abrir() {
        // Closing first makes every call a real reopening, even with the app already on screen;
        // the runs give each change time to finish.
        Celular::Instancia()->FecharOApp(false);
        run(0.3);
        Celular::Instancia()->Abrir();
        Celular::Instancia()->AbrirApp(Ref<AppDoCelular>(Apps().front()));
        run(0.3);
    }

    // Reads the label's own Portuguese text; the language test uses shownText for what is
    // displayed after translation.
    std::string Texto(std::string_view nome) const {
        return Apps().front()->transform()->findDeep(nome)->object()->get<Label>()->text();
    }
    Color Cor(std::string_view nome) const {
        return Apps().front()->transform()->findDeep(nome)->object()->get<Picture>()->color();
    }
    bool VoarVivo() const {
        return Apps().front()->transform()->findDeep("Voar")->object()->get<Button>()->interactable();
    }
};

TEST_F(DroneAppTest, ItIsInstalledOnceAndShowsWhatTheRegistryHolds) {
    ASSERT_EQ(Apps().size(), 1u);
    // Installing again, here and through another app's installer, must find the app already there.
    AppDoDrone::Instalar();
    KelsaCelular::AppGasEFreio::Instalar();
    EXPECT_EQ(Apps().size(), 1u) << "a second installer adds no second app";

    Abrir();
    EXPECT_EQ(Texto("Situacao"), "Sem drone");
    EXPECT_EQ(Texto("Detalhe"), "Compre no Mercado Negro (VozozuRovo) ou assista um anúncio lá para ganhar um.");
    // Without a drone the button is both greyed and dead, so colour and behaviour are checked
    // separately.
    EXPECT_FALSE(VoarVivo());
    EXPECT_EQ(Cor("Voar"), Pecas::CorApagada);

    // A new drone shows its badge until the app is opened.
    RegistroDoDrone::Ganhar();
    EXPECT_TRUE(Apps().front()->TemAviso());
    // The registry numbers keys from 0 and the screen from 1, so 0 and 3 light up as Chave 1 and
    // Chave 4.
    RegistroDoDrone::Pegar(0);
    RegistroDoDrone::Pegar(3);
    Abrir();
    EXPECT_FALSE(Apps().front()->TemAviso());
    EXPECT_EQ(Texto("Situacao"), "Na mochila, pronto para voar");
    EXPECT_TRUE(VoarVivo());
    EXPECT_EQ(Cor("Voar"), Pecas::Laranja);
    EXPECT_EQ(Texto("Contagem"), "2 / 5");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Cor("Chave " + std::to_string(i + 1)), i == 0 || i == 3 ? Pecas::Laranja : Pecas::CorApagada) << i;

    // The app is not reopened here, so the new text shows that an open screen follows the registry
    // on its own.
    RegistroDoDrone::Concluir();
    run(0.5);
    EXPECT_EQ(Texto("Contagem"), KelsaDrone::DesbloqueioDaAfricana::NomeDaMoto() + " DESBLOQUEADA!");
}

TEST_F(DroneAppTest, ItsNameReadsInTheLanguageShown) {
    using KelsaIdioma::Idioma;
    using KelsaIdioma::Lingua;
    // Both labels are fetched before the language changes, so the same objects must show each new
    // text without being rebuilt.
    const Ref<Label> titulo = Apps().front()->transform()->findDeep("Titulo")->object()->get<Label>();
    const Ref<Transform> icone = Celular::Instancia()->AreaDosApps()->findDeep("Icone Drone");
    ASSERT_TRUE(icone);
    const Ref<Label> nome = icone->find("Nome")->object()->get<Label>();
    for (const auto& [lingua, texto] : {std::pair{Lingua::Espanhol, "Dron"}, {Lingua::Ingles, "Drone"}}) {
        Idioma::Mudar(lingua);
        EXPECT_EQ(titulo->shownText(), texto);
        EXPECT_EQ(nome->shownText(), texto);
    }
    // The other tests compare Portuguese texts, so the language is put back.
    Idioma::Mudar(Lingua::Portugues);
}

TEST_F(DroneAppTest, ARefusalStaysInTheAppUntilItIsOpenedAgain) {
    Abrir();
    // Called directly, because without a drone the button cannot be pressed; the method has to
    // refuse by itself.
    Apps().front()->Voar();
    EXPECT_EQ(Texto("Aviso"), "VOCÊ NÃO TEM DRONE. COMPRE NO MERCADO NEGRO.");
    run(0.5);
    EXPECT_TRUE(Celular::Instancia()->Ligado()) << "the phone stays open";
    EXPECT_EQ(Texto("Aviso"), "VOCÊ NÃO TEM DRONE. COMPRE NO MERCADO NEGRO.");
    // Opening is what clears the message, not the passing of time.
    Abrir();
    EXPECT_EQ(Texto("Aviso"), "");
}

TEST_F(DroneAppTest, ThePhoneStaysAwayWhileTheDroneFlies) {
    // Under the drone's picture it would open unseen and take the flight's stick and buttons with it.
    RegistroDoDrone::Ganhar();
    // A flight needs a drone in the registry, hence the gift before it.
    ASSERT_TRUE(KelsaDrone::ControleDoDrone::Iniciar());
    Celular::Instancia()->Alternar();
    EXPECT_FALSE(Celular::Instancia()->Ligado());
    KelsaDrone::ControleDoDrone::Atual()->Encerrar(false);
    // The phone is tried again only after two frames, which lets the end of the flight take
    // effect.
    frame(2);
    Celular::Instancia()->Alternar();
    EXPECT_TRUE(Celular::Instancia()->Ligado()) << "once it has landed, the phone opens again";
}

TEST_F(DroneAppTest, TheHuntsCelebrationClosesThePhoneAndHoldsItShutUntilItEnds) {
    // The card and the scene's hold on his input stand over the world; a phone over or under them would fight both.
    const Ref<onfoot::CharacterMotor> locomocao = Find::first<onfoot::CharacterMotor>();
    ASSERT_TRUE(locomocao);
    Celular::Instancia()->Abrir();
    ASSERT_TRUE(Celular::Instancia()->Ligado());
    // The phone is open when the scene starts, so closing it and taking the player's input happen
    // together, and the order of the two matters.
    KelsaEconomia::CenaDaMansao::Tocar(nullptr, {}, "VOCÊ DESBLOQUEOU A NOVA MOTO: SAARA 1100", "NA GARAGEM", 0.42f, 7);
    frame(2);
    EXPECT_FALSE(Celular::Instancia()->Ligado()) << "closed as the scene begins";
    // A phone that gave input back as it closed, after the scene had taken it, would let him walk
    // about during the celebration.
    EXPECT_FALSE(locomocao->takesGameplayInput()) << "the scene, not the closing phone, has the last word on input";
    // The waits add up: the phone is tried after about 1 s and again after about 5 s.
    for (const float ate : {1.0f, 4.0f}) {
        run(ate);
        Celular::Instancia()->Alternar();
        EXPECT_FALSE(Celular::Instancia()->Ligado()) << "held shut during the scene";
    }
    // About 9 s in all, by which time the scene must have ended and returned his input.
    run(4);
    ASSERT_FALSE(KelsaEconomia::CenaDaMansao::Rodando());
    EXPECT_TRUE(locomocao->takesGameplayInput());
    Celular::Instancia()->Alternar();
    EXPECT_TRUE(Celular::Instancia()->Ligado()) << "and opens again once it is over";
}

} // namespace
