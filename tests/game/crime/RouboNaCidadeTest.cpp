#include "content/policecar/PoliceCars.h"
#include "content/town/TownPlan.h"
#include "engine/platform/Settings.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

namespace {

using KelsaPersonagem::JogadorAtivo;
using KelsaXJ6::MissaoDaXJ6;

/// The mission's bike to steal and its police call, in the real town.
class RouboNaCidadeTest : public GameTest {
protected:
    static Ref<MissaoDaXJ6> Missao() {
        startInCity();
        const Ref<MissaoDaXJ6> missao = SceneObject::create("Missao da XJ6")->add<MissaoDaXJ6>();
        missao->Locais = std::make_shared<KelsaXJ6::LugaresDaXJ6>();
        missao->m_EntrouEm = Time::unscaledNow();
        return missao;
    }
    static void Por(Vec3 onde) {
        JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(onde + Vec3::up() * 0.1f, Quat::identity());
    }
    /// Runs the parked bike's part of the mission's frame for so long.
    static void Passar(const Ref<MissaoDaXJ6>& missao, double segundos) {
        for (double t = 0; t < segundos; t += kFrame) {
            missao->AtualizarMotoParada(JogadorAtivo::Raiz()->position());
            frame();
        }
    }
    static const content::town::Place& Vaga(int numero) {
        return content::town::townPlan().bikeSpots.at(size_t(numero - 1));
    }
};

TEST_F(RouboNaCidadeTest, ALockedBikeWaitsAtTheNearestSpotFrom20sAndIsKeptHiddenWhileHeIsAway) {
    const Ref<MissaoDaXJ6> missao = Missao();
    const std::vector<KelsaXJ6::LugaresDaXJ6::Vaga>& pontos = missao->Pontos();
    EXPECT_EQ(pontos.size(), content::town::townPlan().bikeSpots.size()) << "the town's markers, not the asset's";
    EXPECT_EQ(takeLog(LogLevel::Info, "ponto(s) da moto de roubar (MotoEstacionada da cena)"), 1);

    const content::town::Place& aqui = Vaga(1);
    Por(aqui.placement.position + Vec3{3, 0, 0});
    missao->NascerMoto();
    ASSERT_TRUE(missao->m_Planejada);
    EXPECT_EQ(Settings::getString(MissaoDaXJ6::k_UltimoModelo), missao->m_ModeloAtual);

    Passar(missao, 9.5);
    EXPECT_FALSE(missao->m_PedidoDoModelo) << "nothing loads in the first 10 s";
    Passar(missao, 1);
    EXPECT_TRUE(missao->m_PedidoDoModelo);
    Passar(missao, 9);
    EXPECT_FALSE(missao->m_Moto) << "no bike stands before 20 s";
    Passar(missao, 1.5);
    ASSERT_TRUE(missao->m_Moto);
    const Ref<SceneObject> moto = missao->m_Moto;
    EXPECT_LT(distance(moto->transform()->position(), aqui.placement.position), 0.6f);
    EXPECT_EQ(moto->get<KelsaVeiculos::VeiculoDaGaragem>()->Id(), missao->m_ModeloAtual);
    EXPECT_TRUE(KelsaXJ6::MotoDaMissaoXJ6::Bloqueia(moto));
    EXPECT_TRUE(missao->m_Ponte && missao->m_Trava);
    for (const auto& pecas : moto->getAllInChildren<KelsaVadarez::PecasDaMoto>(Inactive::Include))
        EXPECT_TRUE(pecas->SemCustomizacao);

    // Away beyond 260 m it is hidden and kept; near another spot it stands there again, the same copy.
    const content::town::Place* longe = nullptr;
    for (const content::town::Place& vaga : content::town::townPlan().bikeSpots)
        if (distance(vaga.placement.position, aqui.placement.position) > 400) longe = &vaga;
    ASSERT_TRUE(longe);
    Por(longe->placement.position + Vec3{2, 0, 0});
    Passar(missao, 0.6);
    EXPECT_FALSE(missao->m_Moto);
    EXPECT_EQ(missao->m_MotoGuardada, moto);
    EXPECT_FALSE(moto->activeSelf());
    Passar(missao, 0.6);
    ASSERT_EQ(missao->m_Moto, moto);
    EXPECT_TRUE(moto->activeSelf());
    EXPECT_LT(distance(moto->transform()->position(), longe->placement.position), 0.6f);

    // A new model lets the hidden copy of the old one go; memory relief lets it go too.
    missao->GuardarMotoParada();
    missao->m_ModeloAtual = "outra";
    missao->NascerMoto();
    EXPECT_FALSE(missao->m_MotoGuardada);
    frame();
    EXPECT_FALSE(moto);
}

TEST_F(RouboNaCidadeTest, TheModelChosenLastIsNeverChosenTwiceInARowWhileAnotherIsLeft) {
    const Ref<MissaoDaXJ6> missao = Missao();
    std::string antes = missao->m_ModeloAtual;
    for (int i = 0; i < 20; ++i) {
        missao->NascerMoto();
        EXPECT_NE(missao->m_ModeloAtual, antes);
        antes = missao->m_ModeloAtual;
    }
    missao->Locais->MotosRoubaveis = {"Roubada_Tiger"};
    missao->NascerMoto();
    missao->NascerMoto();
    EXPECT_EQ(missao->m_ModeloAtual, "Roubada_Tiger") << "the last one left may come again";
    missao->Locais->MotosRoubaveis.clear();
    missao->m_Planejada = false;
    missao->NascerMoto();
    EXPECT_FALSE(missao->m_Planejada);
    EXPECT_EQ(takeLog(LogLevel::Info, "nenhuma moto de roubar agora"), 1);
}

TEST_F(RouboNaCidadeTest, ATheftGoneWrongBringsFiveStarsAndTheMissionsFiveCarsOnTheirRings) {
    const Ref<MissaoDaXJ6> missao = Missao();
    EXPECT_TRUE(missao->PoliciaPronta()) << "an empty list of cars passes";
    for (int i = 0; i < 5; ++i) {
        const Ref<SceneObject> carro = clone(Resources::loadTemplate(content::kChaseCar).get());
        carro->setActive(false);
        missao->m_Viaturas.push_back(carro->get<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>());
    }
    ASSERT_TRUE(missao->PoliciaPronta());
    const Vec3 aqui = Vaga(1).placement.position;
    Por(aqui);
    frame();
    ASSERT_TRUE(missao->AcionarPolicia(false));
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 5);
    EXPECT_TRUE(ZavivuvAzuv::CoordenadorDaPolicia::Perseguindo());
    int postas = 0;
    for (const auto& viatura : missao->m_Viaturas) {
        if (!viatura->object()->activeSelf()) continue;
        ++postas;
        const float longe = distance(viatura->transform()->position(), aqui);
        EXPECT_GT(longe, 110);
        EXPECT_LT(longe, 665);
        EXPECT_EQ(viatura->PlayerToChase, JogadorAtivo::Objeto());
    }
    EXPECT_EQ(postas + int(missao->m_ViaturasPendentes.size()), 5);
    EXPECT_GE(postas, 4);
    EXPECT_LT(missao->DistanciaDaPolicia(aqui), 665);

    // Already pursued, a theft calls nobody; the cash machine's alarm still does.
    EXPECT_FALSE(missao->AcionarPolicia(false));
    EXPECT_TRUE(missao->AcionarPolicia(true));

    // A missing car keeps the police from being called at all.
    destroyNow(missao->m_Viaturas[2]->object().get());
    EXPECT_FALSE(missao->PoliciaPronta());
}

} // namespace
