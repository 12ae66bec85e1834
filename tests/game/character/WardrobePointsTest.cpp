/*
 * Checks where the wardrobes can be used, what their furniture looks like and when they are
 * offered to the player. The reach and the mesh are tested on their own; the rest runs in the
 * city, where the player is placed at a point, the game runs for a moment, and the action banner
 * and a fresh map scan show what is offered. Owning the mansion, the feature switch and sitting on
 * the bike each change that answer.
 */
#include "support/GameTest.h"

#include "engine/input/SimulatedInput.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/GuardaRoupaDasCasas.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/wardrobe/MovelDoGuardaRoupa.h"
#include "game/economy/Carteira.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace {

using namespace KelsaPersonagem;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaEconomia::CasasDoJogador;
using KelsaTrabalhos::AvisoDeAcao;

// The flat distance and the height are judged apart: the first case is about 2.19 m away in a
// straight line and still counts as near, because 1.6 m across and 1.5 m up are each within their
// limits.
TEST(WardrobePoints, ReachIsAFlatCircleWithALowCeiling) {
    const Vec3 ponto{10, 0, -4};
    struct Caso {
        Vec3 onde;
        bool perto;
    };
    for (const Caso& caso : {Caso{ponto + Vec3(1.6f, 1.5f, 0), true}, Caso{ponto + Vec3(0, -1.5f, 1.6f), true},
                             Caso{ponto + Vec3(1.75f, 0, 0), false}, Caso{ponto + Vec3(0, 1.6f, 0), false}}) {
        EXPECT_EQ(GuardaRoupaDasCasas::Perto(caso.onde, ponto), caso.perto)
            << caso.onde.x << " " << caso.onde.y << " " << caso.onde.z;
    }
    // The house's marker stands out front, where the map can show it.
    EXPECT_EQ(GuardaRoupaDasCasas::PontoNoMapa(CasasDoJogador::Casa::Padrao), Vec3(356.6f, 3.21f, 507));
    EXPECT_EQ(GuardaRoupaDasCasas::PontoNoMapa(CasasDoJogador::Casa::Mansao), GuardaRoupaDasCasas::NaMansao);
}

TEST(WardrobePoints, TheFurnitureIsThirtyOneBoxesInThreeMaterials) {
    const Asset<Mesh> malha = MovelDoGuardaRoupa::Malha();
    const MeshData& dados = malha->data();
    // Each box has 24 vertices, four to a face so that every face keeps its own normal: 31 × 24 =
    // 744. At 12 triangles a box, 31 × 12 = 372.
    EXPECT_EQ(dados.positions.size(), 744u);
    ASSERT_EQ(dados.subMeshes.size(), 3u);
    size_t triangulos = 0;
    for (const auto& sub : dados.subMeshes) triangulos += sub.size() / 3;
    EXPECT_EQ(triangulos, 372u);
    // Handles: three boxes on each of three doors; behind the doors, the carcass's one front face.
    EXPECT_EQ(dados.subMeshes[1].size() / 3, 3u * 3 * 12);
    // A single face is two triangles. With the 108 of the handles, that leaves 262 for the first
    // material.
    EXPECT_EQ(dados.subMeshes[2].size() / 3, 2u);
    // Every face is wound to face out of its box.
    const Bounds caixa = malha->bounds();
    // The mesh starts at height zero, so the furniture's transform sits at floor level.
    EXPECT_NEAR(caixa.min().y, 0, 1e-5f);
    EXPECT_NEAR(caixa.max().y, 2.05f, 1e-5f);
    for (const auto& sub : dados.subMeshes)
        for (size_t i = 0; i < sub.size(); i += 3) {
            const Vec3 a = dados.positions[sub[i]], b = dados.positions[sub[i + 1]], c = dados.positions[sub[i + 2]];
            // Strictly greater than zero, so a triangle with no area fails as well as one wound
            // the wrong way.
            EXPECT_GT(dot(cross(b - a, c - a), dados.normals[sub[i]]), 0);
        }
}

class WardrobesInTown : public GameTest {
protected:
    static void standAt(Vec3 onde) {
        // Placed 5 cm above the ground so that he does not start inside it; the half second lets
        // him settle and the points notice him.
        JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(onde + Vec3::up() * 0.05f, Quat::identity());
        run(0.5);
    }
    static bool markerFor(std::string_view nome) {
        // A new list is scanned on each call, so the answer follows the current state. Names are
        // compared whole: "Guarda-roupa" does not match the mansion's longer name.
        KelsaMapa::PontosDoMapa pontos;
        KelsaMapa::VarreduraDoMapa::Varrer(pontos);
        return std::ranges::any_of(pontos, [&](const auto& ponto) { return ponto->Nome == nome; });
    }
};

TEST_F(WardrobesInTown, EachHouseHasItsFurnitureAndTheMansionsIsOfferedOnceOwned) {
    startInCity();
    run(1);
    const std::vector<Ref<MovelDoGuardaRoupa>> moveis = Find::all<MovelDoGuardaRoupa>();
    ASSERT_EQ(moveis.size(), 2u);
    for (const Vec3 ponto : {GuardaRoupaDasCasas::NaCasaPadrao, GuardaRoupaDasCasas::NaMansao}) {
        const auto perto = std::ranges::count_if(moveis, [&](const Ref<MovelDoGuardaRoupa>& movel) {
            // Measured from the front of the furniture, 0.31 m ahead of its centre, because the
            // point is where the player stands and not where the wardrobe is.
            const Vec3 frente = movel->transform()->transformPoint({0, 0, 0.31f});
            return distance(frente.flat(), ponto.flat()) < 1.2f && math::abs(frente.y - ponto.y) < 0.2f;
        });
        EXPECT_EQ(perto, 1) << ponto.x;
    }
    for (const auto& movel : moveis) {
        const Ref<MeshRenderer> desenho = movel->get<MeshRenderer>();
        ASSERT_TRUE(desenho);
        // Both pieces of furniture share one mesh, and the three materials match its three
        // submeshes.
        EXPECT_EQ(desenho->mesh(), MovelDoGuardaRoupa::Malha());
        EXPECT_EQ(desenho->materials().size(), 3u);
    }

    standAt(GuardaRoupaDasCasas::NaCasaPadrao);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "GUARDA-ROUPA");
    EXPECT_TRUE(markerFor("Guarda-roupa"));

    // The mansion is not owned yet, so standing at its wardrobe brings up neither banner nor
    // marker.
    standAt(GuardaRoupaDasCasas::NaMansao);
    EXPECT_NE(AvisoDeAcao::MensagemAtual(), "GUARDA-ROUPA");
    EXPECT_FALSE(markerFor("Guarda-roupa da mansão"));
    // Credits exactly the price, so the purchase can go through; an empty optional from
    // ComprarMansao means it did.
    KelsaEconomia::Carteira::Creditar(CasasDoJogador::PrecoDaMansao, "test", KelsaEconomia::TipoDeLancamento::Missao);
    ASSERT_EQ(CasasDoJogador::ComprarMansao(), std::nullopt);
    // He has not moved: the offer has to appear because of the purchase alone.
    run(0.5);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "GUARDA-ROUPA");
    EXPECT_TRUE(markerFor("Guarda-roupa da mansão"));

    // Switched off, the wardrobes offer nothing and leave the map.
    *KelsaBoot::ProximaAtualizacao::GuardaRoupa = false;
    run(0.5);
    EXPECT_NE(AvisoDeAcao::MensagemAtual(), "GUARDA-ROUPA");
    EXPECT_FALSE(markerFor("Guarda-roupa"));
    *KelsaBoot::ProximaAtualizacao::GuardaRoupa = true;
}

TEST_F(WardrobesInTown, OnHisBikeTheActionAsksHimToGetDown) {
    startInCity();
    run(1);
    const Ref<GuardaRoupaDasCasas> ponto = Find::first<GuardaRoupaDasCasas>();
    const Ref<SceneObject> moto = KelsaVeiculos::GaragemDoJogador::Atual();
    ASSERT_TRUE(ponto && moto);
    const Ref<LqmBikeDriveSource> piloto = moto->get<LqmBikeDriveSource>();
    ASSERT_TRUE(piloto);
    // Stands him 0.3 m further out to the bike's left than the mounting point.
    standAt(piloto->MountPointGround(-1) + piloto->LevelFrame()->right() * -0.3f);
    // The key is held over two frames so that the press is seen before it is released.
    SimulatedInput::key(Key::F, true);
    frame(2);
    SimulatedInput::key(Key::F, false);
    // Getting on takes a while, so the test waits until he is no longer on foot.
    ASSERT_TRUE(runUntil([&] { return !KelsaVeiculos::GaragemDoJogador::JogadorAPe(); }, 6));

    // A tap already on its way when he got on only holds the banner's request, for 2.5 s.
    ponto->Abrir();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    run(0.1);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "DESÇA DO VEÍCULO PARA TROCAR DE ROUPA");
    EXPECT_TRUE(AvisoDeAcao::Segurando());
    // 2.3 s after the request, still inside its 2.5 s; the next half second brings it to 2.8 s,
    // past the end.
    run(2.2);
    EXPECT_TRUE(AvisoDeAcao::Segurando());
    run(0.5);
    EXPECT_FALSE(AvisoDeAcao::Segurando());
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
}

} // namespace
