/*
 * Builds the game's real bikes from their templates and checks that the part lists are whole and
 * that parts which depend on one another agree. Every test goes through Montar, which clones one
 * template and hands back its PecasDaMoto; the tests then change parts through that component and
 * read the result from the dash, the fronts or the stored configuration. The R1250 case is one
 * sequence in which each step relies on the state left by the step before it.
 */
#include "content/bikes/BikeDimensions.h"
#include "engine/render/Renderer.h"
#include "game/workshop/FrentesDaMt.h"
#include "game/workshop/PainelVorniskDaR1250.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;

class MotosDoJogo : public GameTest {
protected:
    static Ref<PecasDaMoto> Montar(std::string_view id) {
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/" + std::string(id)).get());
        // Lets two frames pass so that the clone's startup has run before a test reads its parts.
        frame(2);
        return moto->get<PecasDaMoto>();
    }
};

TEST_F(MotosDoJogo, EveryBikeCarriesAPartListThatNeedsNoRepair) {
    for (const content::BikeDimensions& size : content::allBikes()) {
        const Ref<PecasDaMoto> pecas = Montar(size.id);
        ASSERT_TRUE(pecas) << size.id;
        EXPECT_EQ(pecas->Id(), size.id);
        const PecaDaMoto* tanque = pecas->Peca("tanque");
        ASSERT_TRUE(tanque) << size.id;
        EXPECT_FALSE(tanque->Alvos.empty()) << size.id;
        // Corrigir returns its repairs as strings, so an empty list means the part list already
        // fits the bike as it was loaded.
        EXPECT_EQ(PecasDaMoto::Corrigir(pecas->object(), pecas->Pecas), std::vector<std::string>{}) << size.id;
        destroyNow(pecas->object().get());
    }
}

TEST_F(MotosDoJogo, TheR1250sDashGoesOnOnlyWithTheFrontOff) {
    const Ref<PecasDaMoto> pecas = Montar("R1250");
    const PecaDaMoto* painel = pecas->Peca(PainelVorniskDaR1250::IdDaPeca);
    ASSERT_TRUE(painel);
    ASSERT_EQ(painel->Opcoes.size(), 2u);
    std::string motivo;
    EXPECT_FALSE(pecas->PodeEscolher(painel, 1, motivo));
    EXPECT_EQ(motivo, "Retire a frente original antes de instalar o Painel Vornisk.");

    const PecaDaMoto* frente = pecas->Peca("frente");
    ASSERT_TRUE(pecas->DefinirRemovida(frente, true, motivo));
    ASSERT_TRUE(pecas->EscolherOpcao(painel, 1));
    Ref<Transform> modelo;
    EXPECT_TRUE(PainelVorniskDaR1250::TentarObter(pecas->object(), modelo));
    EXPECT_EQ(modelo->name(), "PainelVornisk");
    EXPECT_FALSE(pecas->DefinirRemovida(frente, false, motivo));
    EXPECT_EQ(motivo, "Remova o Painel Vornisk antes de colocar a frente original.");

    // A stored look with the front back on and the dash chosen comes back without the dash.
    ConfiguracaoDaMoto guardada;
    // Only the dash is written, so the front counts as fitted: the very combination refused above.
    // Descartar reloads this look and has to drop the dash, logging it once.
    guardada.Peca(PainelVorniskDaR1250::IdDaPeca).Opcao = "vornisk";
    guardada.Salvar("R1250");
    pecas->Descartar();
    EXPECT_EQ(takeLog(LogLevel::Info, "voltou ao original"), 1);
    EXPECT_FALSE(PainelVorniskDaR1250::TentarObter(pecas->object(), modelo));
    // modelo still held the dash from the earlier call, so a failed TentarObter must also clear
    // it.
    EXPECT_FALSE(modelo);
}

TEST_F(MotosDoJogo, OnlyTheR1250HasTheDash) {
    const Ref<PecasDaMoto> pecas = Montar("XRE");
    EXPECT_FALSE(pecas->Peca(PainelVorniskDaR1250::IdDaPeca));
    EXPECT_FALSE(pecas->get<PainelVorniskDaR1250>());
}

TEST_F(MotosDoJogo, TheMt07sFrontFollowsItsChosenModel) {
    const Ref<PecasDaMoto> pecas = Montar("MT07");
    const Ref<FrentesDaMt> frentes = pecas->get<FrentesDaMt>();
    ASSERT_TRUE(frentes);
    EXPECT_EQ(frentes->Ativa(), "mt07");
    const PecaDaMoto* frente = pecas->Peca("frente");
    ASSERT_TRUE(frente);
    ASSERT_GE(frente->Opcoes.size(), 3u);
    // Starts at 1 because the loop is for the fronts that have to be chosen; the starting one was
    // checked above.
    for (int indice = 1; indice < int(frente->Opcoes.size()); ++indice) {
        ASSERT_TRUE(pecas->EscolherOpcao(frente, indice));
        const FrentesDaMt::Frente* ativa = frentes->FrenteAtiva();
        ASSERT_TRUE(ativa);
        EXPECT_EQ(ativa->Id, frente->Opcoes[indice].Id);
        EXPECT_TRUE(ativa->Lente && ativa->Lente->object()->activeInHierarchy()) << ativa->Id;
        EXPECT_TRUE(ativa->SetaEsquerda && ativa->SetaDireita && !ativa->Farois.empty()) << ativa->Id;
        EXPECT_GT(ativa->PainelFace.x, 0) << ativa->Id;
        for (const OpcaoDaPeca& outra : frente->Opcoes) {
            // Only the chosen option may have active objects, so an object listed under two
            // options would fail here.
            if (outra.Id == ativa->Id) continue;
            for (const Ref<SceneObject>& objeto : outra.Objetos) EXPECT_FALSE(objeto->activeSelf()) << outra.Id;
        }
    }
}

} // namespace
