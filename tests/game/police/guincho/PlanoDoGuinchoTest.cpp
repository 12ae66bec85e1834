#include "game/police/guincho/caminhao/PlanoDoGuincho.h"
#include "content/town/TownPlan.h"
#include "content/town/plan/Planar.h"
#include "engine/physics/BoxCollider.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

#include <cmath>

namespace KelsaGuincho {
namespace {

using KelsaBlitz::LugarDaBlitz;
using KelsaBlitz::LugaresDaBlitz;
using KelsaBlitz::TipoDeVia;

const LugarDaBlitz& Lugar(std::string_view id) {
    for (const auto& lugar : LugaresDaBlitz::Todos())
        if (lugar->Id == id) return *lugar;
    throw std::invalid_argument(std::string(id));
}

/// A bike of the usual measures standing at (along, lateral) of the place, facing along the road.
CargaDoGuincho Moto(const LugarDaBlitz& lugar, float along, float lateral) {
    CargaDoGuincho carga(nullptr);
    carga.EhMoto = true;
    carga.EntreFrente = 0.7f;
    carga.EntreTras = 0.68f;
    carga.PontaDaFrente = 1.05f;
    carga.PontaDeTras = 1.0f;
    carga.BaseAgora = lugar.Mundo(along, lateral);
    carga.FrenteAgora = lugar.Frente;
    return carga;
}

using Plano = GameTest;

TEST_F(Plano, ThePassingLaneIsTheFirstClearOfTheVehicleAndEachPlaceHasItsPath) {
    const struct {
        TipoDeVia tipo;
        float lat, faixa;
    } faixas[] = {{TipoDeVia::Rua, -3, -5.5f},    {TipoDeVia::Rua, 2, -5.5f},      {TipoDeVia::Avenida, -1, -4.3f},
                  {TipoDeVia::Avenida, -6, 0},    {TipoDeVia::Avenida, -3, -8.6f}, {TipoDeVia::Rodovia, 3.7f, 0},
                  {TipoDeVia::Rodovia, 0, -4.5f}, {TipoDeVia::Rodovia, -4.5f, 0},  {TipoDeVia::Rodovia, -2.3f, -9}};
    for (const auto& caso : faixas) {
        SCOPED_TRACE(caso.lat);
        EXPECT_EQ(PlanoDoGuincho::FaixaLivre(caso.tipo, caso.lat), caso.faixa);
    }
    const struct {
        std::string_view id;
        float inicio, fim;
    } limites[] = {{"OrlaSul", -80, 150}, {"OrlaNorte", -55, 70},    {"Estadio", -55, 58}, {"RuaLeste", -80, 50},
                   {"AvLeste", -78, 90},  {"RodoviaNorte", -62, 80}, {"Outro", -60, 60}};
    for (const auto& caso : limites) EXPECT_EQ(PlanoDoGuincho::Limites(caso.id), Vec2(caso.inicio, caso.fim));
}

TEST_F(Plano, TheTruckPassesChangesLaneStopsShortOfTheBikeAndLeaves) {
    const LugarDaBlitz& lugar = Lugar("Estadio");
    const CargaDoGuincho moto = Moto(lugar, -4, -3);
    PlanoDoGuincho p;
    p.Planejar(&lugar, &moto);
    EXPECT_NEAR(p.m_ABase, -4, 1e-4f);
    EXPECT_NEAR(p.m_LatV, -3, 1e-4f);
    EXPECT_NEAR(p.m_ATopo, -4 + 1.05f, 1e-4f);
    EXPECT_EQ(p.m_DeslizeAlvo, 4);
    EXPECT_EQ(p.m_LatPass, -5.5f);
    EXPECT_NEAR(p.m_LatFinal, -3, 1e-5f);
    // The platform's tail, laid on the road, meets it 0.15 m ahead of the bike's front axle.
    const float rabo = p.m_S + GuinchoDaCena::ZDoToque(std::asin(1.16f / 4.071f) * math::kRadToDeg, 4);
    EXPECT_NEAR(rabo, -4 + 0.7f + 0.15f, 1e-3f);
    // The lane change is never shorter than 12 m, starts clear of the bike and ends before the stop.
    EXPECT_EQ(p.m_Lc, 12);
    EXPECT_NEAR(p.m_ALc, p.m_ATopo + 0.8f + 4.921f, 1e-4f);
    EXPECT_NEAR(p.m_P1, std::max(p.m_ALc + 12, p.m_S + 6), 1e-4f);
    EXPECT_EQ(p.LatChegando(p.m_ALc), Vec2(-5.5f, 0));
    EXPECT_NEAR(p.LatChegando(p.m_ALc + 12).x, -3, 1e-5f);
    EXPECT_EQ(p.LatChegando(p.m_ALc + 12).y, 0);
    EXPECT_NEAR(p.LatChegando(p.m_ALc + 6).x, -4.25f, 1e-4f);
    EXPECT_NEAR(p.LatChegando(p.m_ALc + 6).y, 1.5f * 2.5f / 12, 1e-4f);
    EXPECT_EQ(p.m_AInicio, -55);
    EXPECT_EQ(p.m_AFim, 58);
    // On a street it leaves in the lane it stopped in when that is on the far side, else along the frame's line.
    EXPECT_NEAR(p.m_LatSaida, -3, 1e-5f);
    EXPECT_NEAR(p.m_ASaidaLc, p.m_S + 2.5f, 1e-4f);
    EXPECT_NEAR(p.m_LatCam, -3 + 6.5f, 1e-4f);

    // A place of no table keeps -60..60, widened round a vehicle near its ends; a car reaches further.
    const LugarDaBlitz outro("Outro", "Rua", "", {}, 0, 1, 3, 3.5f, 6, 0.1f, TipoDeVia::Rodovia, 1, {0, 24});
    CargaDoGuincho carro = Moto(outro, -30, 4);
    carro.EhMoto = false;
    p.Planejar(&outro, &carro);
    EXPECT_EQ(p.m_AInicio, -70);
    EXPECT_EQ(p.m_DeslizeAlvo, 4.5f);
    EXPECT_EQ(p.m_LatFinal, 3.5f - 1.5f + 0.2f);
    EXPECT_EQ(p.m_LatSaida, 0);
    const CargaDoGuincho longe = Moto(outro, 55, 0);
    p.Planejar(&outro, &longe);
    EXPECT_NEAR(p.m_AFim, p.m_P1 + 12, 1e-4f);
    EXPECT_GT(p.m_AFim, 60);
}

TEST_F(Plano, HidesTheConesInTheTrucksWayAndShowsThemAgain) {
    startInEmptyCity();
    const LugarDaBlitz& lugar = Lugar("OrlaSul");
    const CargaDoGuincho moto = Moto(lugar, -4, 3.7f);
    PlanoDoGuincho p;
    p.Planejar(&lugar, &moto);
    const Ref<SceneObject> blitz = SceneObject::create("Blitz");
    const auto cone = [&](float along, float lateral, std::string nome = "Cone") {
        const Ref<SceneObject> c = SceneObject::create(std::move(nome), blitz.get());
        c->transform()->setPosition(lugar.Mundo(along, lateral));
        return c;
    };
    const Ref<SceneObject> atras = cone(p.m_S - 9.5f, p.m_LatFinal);
    const Ref<SceneObject> maisAtras = cone(p.m_S - 10.2f, p.m_LatFinal + 3.6f);
    const Ref<SceneObject> noCaminho = cone(-30, p.m_LatPass + 1.5f);
    const Ref<SceneObject> naCalcada = cone(-30, 10);
    const Ref<SceneObject> outroNome = cone(-20, p.m_LatPass, "Cone.001");
    const Ref<SceneObject> apagado = cone(-25, p.m_LatPass);
    apagado->setActive(false);
    p.EsconderCones(blitz);
    EXPECT_FALSE(atras->activeSelf());
    EXPECT_FALSE(noCaminho->activeSelf());
    EXPECT_TRUE(maisAtras->activeSelf());
    EXPECT_TRUE(naCalcada->activeSelf());
    EXPECT_TRUE(outroNome->activeSelf());
    EXPECT_EQ(p.m_ConesEscondidos.size(), 2u);
    EXPECT_EQ(takeLog(LogLevel::Info, "[Guincho] 2 cone(s) no caminho escondidos ate o fim."), 1);
    p.MostrarCones();
    EXPECT_TRUE(atras->activeSelf());
    EXPECT_TRUE(noCaminho->activeSelf());
    EXPECT_FALSE(apagado->activeSelf());
    EXPECT_TRUE(p.m_ConesEscondidos.empty());

    // The footprint: 1.95 m to each side, 3.9 m ahead, down to the rear limit behind.
    const struct {
        Vec3 ponto;
        bool dentro;
    } pegada[] = {{{1.9f, 0, 0}, true}, {{2, 0, 0}, false},    {{0, 5, 3.8f}, true},
                  {{0, 0, 4}, false},   {{0, 0, -5.2f}, true}, {{0, 0, -5.3f}, false}};
    for (const auto& caso : pegada)
        EXPECT_EQ(PlanoDoGuincho::DentroDoGuincho(caso.ponto, {}, Vec3::forward(), -5.271f), caso.dentro);
}

TEST_F(Plano, TheBikeGoesToTheSafeSpotOnceAndNotWhenItIsThereAlready) {
    const LugarDaBlitz& lugar = Lugar("OrlaSul");
    startInEmptyCity([&] {
        const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
        chao->setCenter(lugar.Ponto + Vec3::down() * 0.5f);
        chao->setSize({300, 1, 300});
    });
    const Ref<SceneObject> objeto = clone(Resources::loadTemplate("Veiculos/Vevir").get(), lugar.Mundo(-4, 3.7f),
                                          Quat::euler(0, lugar.Rumo + 20, 0));
    const Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo = objeto->add<KelsaVeiculos::VeiculoDaGaragem>();
    frame();
    PlanoDoGuincho::QuemVaiAoLugarSeguro quem{
        .Carga = std::make_shared<CargaDoGuincho>(veiculo), .Veiculo = veiculo, .Moto = veiculo->Moto()};
    PlanoDoGuincho p;
    p.Planejar(&lugar, quem.Carga.get());
    EXPECT_NEAR(p.m_LatV, 3.7f, 0.3f);
    EXPECT_FALSE(PlanoDoGuincho().LevarAoLugarSeguro(quem)) << "no place planned";

    ASSERT_TRUE(p.LevarAoLugarSeguro(quem));
    EXPECT_EQ(takeLog(LogLevel::Info, "[Apreensao] veiculo levado ao lugar seguro da blitz"), 1);
    quem.Carga->Medir();
    const Vec2 onde = lugar.Local(quem.Carga->BaseAgora);
    EXPECT_NEAR(onde.x, -5 - quem.Carga->PontaDaFrente, 0.3f);
    EXPECT_NEAR(onde.y, 0, 0.3f);
    EXPECT_LT(angle(quem.Carga->FrenteAgora, lugar.Frente), 3);
    // Planned again from there: the vehicle now stands in the watched lane, so the truck passes one lane over.
    EXPECT_NEAR(p.m_LatV, 0, 0.3f);
    EXPECT_EQ(p.m_LatPass, -4.5f);

    EXPECT_FALSE(p.LevarAoLugarSeguro(quem));
    EXPECT_EQ(takeLog(LogLevel::Info, "[Apreensao] veiculo ja no lugar seguro ("), 1);
}

/// What the town must give the truck at each place: its whole path on a straight road, and the passing lanes, the stop
/// lane and the leaving lane with room for its width on the carriageway, both for the bike where it stops and after
/// the move to the safe spot. The plan itself lets the truck's mirrors reach 0.2 m past the kerb line.
TEST_F(Plano, EveryPlaceHasRoomForTheTruckOnAStraightRoad) {
    using content::town::planar;
    const content::town::TownPlan& town = content::town::townPlan();
    for (const auto& ponteiro : LugaresDaBlitz::Todos()) {
        const LugarDaBlitz& lugar = *ponteiro;
        SCOPED_TRACE(lugar.Id);
        const Vec2 frente = planar(lugar.Frente).normalized();
        // The place's own road, through the junctions it crosses.
        const std::string_view rua = town.roads.nearest(planar(lugar.Ponto)).stretch->name;
        const auto naRua = [&](Vec2 ponto, const content::town::RoadSection*& melhor, float& largura) {
            float perto = math::kInfinity;
            for (const auto& trecho : town.roads.stretches) {
                if (trecho.name != rua) continue;
                for (const auto& secao : trecho.sections) {
                    const float d = (planar(secao.centre) - ponto).lengthSquared();
                    if (d < perto) perto = d, melhor = &secao, largura = trecho.profile.halfWidth;
                }
            }
        };
        for (const float latDoVeiculo : {lugar.Parada.y, 0.0f}) {
            SCOPED_TRACE(latDoVeiculo);
            const CargaDoGuincho moto = Moto(lugar, lugar.Parada.x, latDoVeiculo);
            PlanoDoGuincho p;
            p.Planejar(&lugar, &moto);
            const auto temLugar = [&](float along, float lateral, const char* onde) {
                for (const float lado : {-GuinchoDaCena::MeiaLargura, GuinchoDaCena::MeiaLargura}) {
                    const Vec2 ponto = planar(lugar.Mundo(along, lateral + lado));
                    const content::town::RoadSection* secao = nullptr;
                    float largura = 0;
                    naRua(ponto, secao, largura);
                    ASSERT_TRUE(secao);
                    const Vec2 direita{secao->forward.y, -secao->forward.x};
                    const float fora = std::abs(dot(ponto - planar(secao->centre), direita));
                    EXPECT_LE(fora, largura + 0.2f) << onde << " at " << along << ", " << lateral + lado;
                    EXPECT_GT(std::abs(dot(secao->forward, frente)), 0.995f) << onde << " at " << along;
                }
            };
            for (float a = p.m_AInicio; a <= p.m_AFim; a += 2) {
                if (a <= p.m_P1) temLugar(a, p.LatChegando(a).x, "arriving");
                if (a >= p.m_S) temLugar(a, p.LatSaindo(a).x, "leaving");
            }
            temLugar(p.m_S - 4.9f, p.m_LatFinal, "platform down");
        }
    }
}

} // namespace
} // namespace KelsaGuincho
