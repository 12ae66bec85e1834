/*
 * Drives the characters screen through its own entry points: opening, looking at a card, choosing
 * by a rewarded advert, switching to the helmet tab and opening the wardrobe. A hand-held advert
 * provider lets a test stop at the moment an advert covers the screen and then end it either way.
 * Models arrive some time after they are asked for, so the helpers wait for the model's name
 * before a test goes on. Results are read from the screen's texts and from the character the
 * catalogue holds as chosen.
 */
#include "support/GameTest.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/ads/IProvedorDeAnuncio.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/TelaDePersonagens.h"
#include "game/menu/showcase/PreviaDePersonagem.h"

namespace KelsaMenu {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaPersonagem::CatalogoDePersonagens;
using KelsaPersonagem::TelaDoGuardaRoupa;

/// A rewarded advert that ends when the test says so.
class AnuncioNaMao : public KelsaAnuncios::IProvedorDeAnuncio {
public:
    bool Pronto() override { return pronto; }
    void Preparar() override {}
    // Keeping the callback is what leaves the advert open; it runs when Terminar is called.
    void MostrarRecompensado(Callback<bool> fim) override { m_Fim = fim; }
    bool IntersticialPronto() override { return false; }
    void PrepararIntersticial() override {}
    void MostrarIntersticial(Callback<> fim) override { fim(); }
    bool TemNativo() override { return false; }
    void MostrarNativo(bool, Rect) override {}

    bool Mostrando() const { return static_cast<bool>(m_Fim); }
    // Call this only while Mostrando() is true, as it runs the held callback. The full-screen
    // close is reported first, for the current session, and the reward result follows.
    void Terminar(bool ganhou) {
        Anuncios::OTelaCheiaFechou(Anuncios::SessaoDaTelaCheia());
        // The callback is taken out before it runs, so Mostrando() is already false inside it and
        // a new advert started from there would not be overwritten.
        std::exchange(m_Fim, nullptr)(ganhou);
    }

    bool pronto = true;

private:
    Callback<bool> m_Fim;
};

class CharactersScreen : public GameTest {
protected:
    CharactersScreen() {
        Anuncios::SetProvedor(m_Anuncio);
        m_Tela = SceneObject::create("Menu")->add<TelaDePersonagens>();
        // The last argument is the close notice, counted so that a test can tell one closing from
        // two.
        m_Tela->Configurar(ui::overlay("Canvas")->uiRect(), nullptr, nullptr, nullptr,
                           {this, [this] { ++m_Fechadas; }});
    }

    /// Opens and waits for the character's model.
    void abrir() {
        // Opening does not bring the model at once, so this waits up to five seconds for any model
        // to stand there.
        m_Tela->Abrir();
        EXPECT_TRUE(runUntil([this] { return !modelo().empty(); }, 5));
    }
    std::string modelo() const {
        const Ref<PreviaDePersonagem> previa = m_Tela->Previa();
        return previa && previa->Modelo() ? previa->Modelo()->name() : "";
    }
    void ver(const std::string& id) {
        m_Tela->Ver(id);
        // A shown model carries its character's id as its name, which is how the wait knows that
        // this load, and not an earlier one, has arrived.
        EXPECT_TRUE(runUntil([&] { return modelo() == id; }, 5)) << id;
    }
    static std::string escolhido() {
        const auto* personagem = CatalogoDePersonagens::Carregar()->Escolhido();
        return personagem ? personagem->Id : "";
    }

    std::shared_ptr<AnuncioNaMao> m_Anuncio = std::make_shared<AnuncioNaMao>();
    Ref<TelaDePersonagens> m_Tela;
    int m_Fechadas = 0;
};

TEST_F(CharactersScreen, AWatchedAdvertChoosesTheCharacterAndOneClosedEarlyDoesNot) {
    abrir();
    EXPECT_EQ(m_Tela->Vendo(), escolhido()) << "it opens on the chosen one";
    EXPECT_EQ(m_Tela->TextoDoPrincipal(), "SELECIONADO");
    m_Tela->AoSelecionar();
    EXPECT_FALSE(m_Tela->Esperando()) << "the chosen one cannot be chosen again";

    ver("drake");
    EXPECT_EQ(m_Tela->TextoDoPrincipal(), "SELECIONAR  <size=70%>ANÚNCIO</size>");
    // The request and the advert's appearance are separate moments, hence the wait for Mostrando()
    // before the text is checked.
    m_Tela->AoSelecionar();
    EXPECT_TRUE(runUntil([&] { return m_Anuncio->Mostrando(); }, 3));
    frame();
    EXPECT_EQ(m_Tela->TextoDoPrincipal(), "ASSISTINDO...");
    m_Tela->Ver("kelsa");
    EXPECT_EQ(m_Tela->Vendo(), "drake") << "nothing moves under the advert";
    m_Tela->Fechar();
    EXPECT_TRUE(m_Tela->Aberta());
    m_Anuncio->Terminar(false);
    frame();
    EXPECT_EQ(m_Tela->TextoDoAviso(), "ANÚNCIO NÃO CONCLUÍDO: PERSONAGEM NÃO TROCADO");
    EXPECT_NE(escolhido(), "drake");

    m_Tela->AoSelecionar();
    EXPECT_TRUE(runUntil([&] { return m_Anuncio->Mostrando(); }, 3));
    m_Anuncio->Terminar(true);
    frame();
    EXPECT_EQ(escolhido(), "drake");
    EXPECT_EQ(m_Tela->TextoDoAviso(), "Drake SELECIONADO");
    EXPECT_EQ(m_Tela->TextoDoPrincipal(), "SELECIONADO");
    // The notice goes away by itself, and 2.3 seconds are enough for that.
    run(2.3);
    EXPECT_EQ(m_Tela->TextoDoAviso(), "");
}

TEST_F(CharactersScreen, AnotherCardCancelsAPendingWaitAndTheLastViewStays) {
    // With no advert ready, a request stays pending instead of covering the screen, which is the
    // state in which another card may still cancel it.
    m_Anuncio->pronto = false;
    abrir();
    ver("drake");
    m_Tela->AoSelecionar();
    ASSERT_TRUE(m_Tela->Esperando());
    m_Tela->Ver("mandraka");
    EXPECT_FALSE(m_Tela->Esperando()) << "the advert was not yet on screen";
    EXPECT_FALSE(Anuncios::AguardandoRecompensado());

    // Both loads are in flight at once; the last one asked for is what stays.
    m_Tela->Ver("kelsa");
    m_Tela->Ver("base");
    run(1);
    EXPECT_EQ(modelo(), "base");
    EXPECT_EQ(m_Tela->TextoCarregando(), "");

    // Asking for this id leaves no loading text behind, and the base can still be shown after it.
    m_Tela->Ver("sumiu");
    EXPECT_EQ(m_Tela->TextoCarregando(), "");
    m_Tela->Ver("base");
    run(0.2);
    EXPECT_EQ(modelo(), "base");
}

TEST_F(CharactersScreen, ClosingLetsTheShowcaseGoAndReopensOnTheChosenOne) {
    abrir();
    ver("drake");
    m_Tela->Fechar();
    EXPECT_EQ(m_Fechadas, 1);
    EXPECT_FALSE(m_Tela->Aberta());
    // The showcase's objects are looked for a frame after closing, once their destruction has
    // taken effect.
    frame();
    EXPECT_TRUE(Find::all<PreviaDePersonagem>().empty());
    EXPECT_FALSE(Find::byName("Vitrine de Personagens"));
    abrir();
    EXPECT_EQ(m_Tela->Vendo(), escolhido());

    m_Tela->MostrarAba(true);
    frame();
    EXPECT_TRUE(m_Tela->NosCapacetes());
    EXPECT_TRUE(Find::all<PreviaDePersonagem>().empty()) << "the helmet tab has no character showcase";
    ASSERT_TRUE(m_Tela->Capacetes());
    EXPECT_TRUE(m_Tela->Capacetes()->Aberta());
    m_Tela->Fechar();
    abrir();
    EXPECT_FALSE(m_Tela->NosCapacetes()) << "it always opens on the characters";
    EXPECT_FALSE(m_Tela->Capacetes()->Aberta());
}

TEST_F(CharactersScreen, OnlyTheBaseOffersTheWardrobeWhoseNoticeShowsOnItsClose) {
    abrir();
    for (const auto* id : {"kelsa", "drake"}) {
        ver(id);
        EXPECT_FALSE(m_Tela->RoupaVisivel()) << id;
    }
    ver("base");
    EXPECT_TRUE(m_Tela->RoupaVisivel());
    *KelsaBoot::ProximaAtualizacao::GuardaRoupa = false;
    // The switch is read when a character is viewed, so the same card is asked for again to
    // refresh the button. The call below shows that opening is refused too, not just hidden.
    m_Tela->Ver("base");
    EXPECT_FALSE(m_Tela->RoupaVisivel());
    m_Tela->AbrirGuardaRoupa();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    *KelsaBoot::ProximaAtualizacao::GuardaRoupa = true;
    ver("base");

    m_Tela->AbrirGuardaRoupa();
    frame();
    ASSERT_TRUE(TelaDoGuardaRoupa::Aberta());
    EXPECT_FALSE(m_Tela->Previa()->object()->activeSelf()) << "the wardrobe stands its own showcase there";
    run(0.4);
    // Nothing was picked in the wardrobe, so saving ends with the notice about the original
    // clothes, shown by the screen underneath.
    TelaDoGuardaRoupa::Instancia()->Salvar();
    frame();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    EXPECT_TRUE(m_Tela->Previa()->object()->activeSelf());
    EXPECT_EQ(m_Tela->TextoDoAviso(), "ROUPA ORIGINAL DE VOLTA");
}

} // namespace
} // namespace KelsaMenu
