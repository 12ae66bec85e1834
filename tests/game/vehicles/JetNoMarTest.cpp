#include "content/trailers/JetTrailer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/world/weather/MarMobile.h"
#include "support/GameTest.h"

namespace {

using KelsaJet::AguaDoMar;
using KelsaJet::CarretinhaDoJet;
using KelsaJet::JetSki;
using Fase = JetSki::Fase;

constexpr float k_Fundo = 3; ///< The sea bed beyond the shelf.

Ref<SceneObject> bloco(const char* nome, Vec3 centro, Vec3 tamanho) {
    const Ref<SceneObject> objeto = SceneObject::create(nome);
    objeto->transform()->setPosition(centro);
    objeto->add<BoxCollider>()->setSize(tamanho);
    return objeto;
}

/// A sea at height 0 over x and z from -100 to 100, 3 m deep, with an underwater shelf for the trailer along -z from
/// z = -40 and a dry beach from x = 60; the game's jet trailer with a bare jet in its bay stands on the shelf facing
/// +z, so deep that the sea just covers the jet's stern keel.
class JetNoMarTest : public GameTest {
protected:
    JetNoMarTest() {
        KelsaBoot::ProximaAtualizacao::JetSki = true;
        startInEmptyCity([] {
            const Ref<SceneObject> mar = SceneObject::create("Mar");
            mar->transform()->setLocalScale({20, 1, 20});
            mar->add<MeshRenderer>()->setMesh(primitives::plane());
            mar->add<KelsaMar::MarMobile>()->alturaDasOndas = 0.2f;
            bloco("Leito", {0, -k_Fundo - 1, 0}, {400, 2, 400});
            bloco("Praia", {80, 0, 0}, {40, 1, 200});
        });
        AguaDoMar::NoBoot();
        KelsaBoot::ProximaAtualizacao::JetSki = true;
        const Ref<SceneObject> modelo = clone(Resources::loadTemplate(content::kJetTrailerTemplate));
        modelo->setActive(false);
        const Ref<Transform> vaga = modelo->transform()->findDeep("Vaga_Jet");
        if (!vaga) throw std::runtime_error("the trailer has no jet bay");
        const Ref<SceneObject> no = SceneObject::create("JetSki", vaga.get());
        for (auto [nome, z] : {std::pair{"Jet_Proa", 1.55f}, {"Jet_Popa", -1.7f}})
            SceneObject::create(nome, no.get())->transform()->setLocalPosition({0, 0.25f, z});
        SceneObject::create("Jet_Assento", no.get())->transform()->setLocalPosition({0, 0.8f, -0.3f});
        m_Carretinha = modelo->add<CarretinhaDoJet>();
        if (!KelsaJet::GerenteDoJet::Rebocavel(modelo) || !m_Carretinha->Montar())
            throw std::runtime_error("the trailer did not build");
        if (!m_Carretinha->Jet()) throw std::runtime_error("the trailer built no jet");
        // The shelf, and the trailer on it as deep as puts the stern keel 0.1 m under the sea.
        run(0.5);
        const float quilha = Quilha().y - m_Carretinha->Raiz()->position().y;
        const float chao = -0.1f - quilha;
        bloco("Prateleira", {0, chao - 0.5f, -50}, {20, 1, 28});
        m_Carretinha->Raiz()->setPose({0, chao + 0.05f, -60 + 3}, Quat::identity());
        run(2);
    }

    Vec3 Quilha() const {
        const Ref<JetSki> j = m_Carretinha->Jet();
        return j->transform()->transformPoint(j->Pontos()[7]);
    }

    /// Never under the ground, nor out of the sea.
    void NoMar(const char* quando, int vez) const {
        const Vec3 p = m_Carretinha->Jet()->transform()->position();
        EXPECT_TRUE(AguaDoMar::NoMar(p)) << quando << " " << vez;
        float fundo = 0;
        EXPECT_TRUE(AguaDoMar::Fundo(p + Vec3(0, 3, 0), fundo, m_Carretinha->Jet()->transform().get()));
        EXPECT_GT(p.y, fundo - 0.05f) << quando << " " << vez;
        EXPECT_LT(p.y, 1.5f) << quando << " " << vez;
    }

    Ref<CarretinhaDoJet> m_Carretinha;
};

TEST_F(JetNoMarTest, ItLaunchesRidesBeachesAndIsWinchedBackTenTimesOver) {
    const Ref<JetSki> j = m_Carretinha->Jet();
    for (int vez = 0; vez < 10; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_EQ(j->PorQueNaoSolta(), std::nullopt);
        ASSERT_TRUE(j->Soltar());
        ASSERT_TRUE(runUntil([&] { return j->Estado() == Fase::NaAgua; }, 7));
        NoMar("launched", vez);

        // It floats facing the trailer: back away, then out and round, then onto the beach.
        j->Pilotado = true;
        j->Freio = 1;
        run(2.5);
        j->Freio = 0;
        j->Acelerador = 1;
        j->Guidao = vez % 2 ? 1.f : -1.f;
        run(3);
        NoMar("ridden", vez);
        j->Acelerador = 0;
        j->Guidao = 0;
        j->Pilotado = false;
        const int voltas = j->VoltasAoMar;
        j->Corpo()->setVelocity({});
        j->Corpo()->setAngularVelocity({});
        j->transform()->setPose({70, 0.7f, float(vez * 8 - 40)}, Quat::euler(0, 90, 0));
        ASSERT_TRUE(runUntil([&] { return j->VoltasAoMar == voltas + 1 && !j->Voltando(); }, 6));
        NoMar("beached", vez);
        EXPECT_GE(AguaDoMar::Profundidade(j->transform()->position()), JetSki::k_FundoParaVoltar);

        // Back behind the trailer, in line with it, and winched into its bay.
        const Transform& quadro = *m_Carretinha->Quadro();
        j->transform()->setPose(quadro.transformPoint({0.2f, 0, m_Carretinha->TraseiraZ() - 3}).withY(-0.2f),
                                Quat::euler(0, 12, 0));
        j->Corpo()->setVelocity({});
        run(0.5);
        ASSERT_EQ(j->PorQueNaoPrende(), std::nullopt);
        ASSERT_TRUE(j->Prender());
        run(2.3);
        EXPECT_EQ(j->Estado(), Fase::Prendendo);
        ASSERT_TRUE(runUntil([&] { return j->Estado() == Fase::NaCarretinha; }, 0.5));
        Vec3 vaga;
        Quat giro;
        m_Carretinha->PoseDaVagaDoJet(vaga, giro);
        EXPECT_TRUE(isNear(j->transform()->position(), vaga, 0.01f));
        run(1);
    }
}

TEST_F(JetNoMarTest, AJetStrandedWhereNoWayLeadsToDeepWaterIsSeatedOnItsTrailer) {
    const Ref<JetSki> j = m_Carretinha->Jet();
    ASSERT_TRUE(j->Soltar());
    ASSERT_TRUE(runUntil([&] { return j->Estado() == Fase::NaAgua; }, 7));
    // Launched over the shelf, it has seen no deep water; the beach's edge is the sea's, and beyond it no sea.
    EXPECT_FALSE(j->TemUltimoFundo());
    j->transform()->setPose({95, 0.7f, 0}, Quat::euler(0, 90, 0));
    ASSERT_TRUE(runUntil([&] { return j->VoltasAoMar == 1 && !j->Voltando(); }, 6));
    EXPECT_EQ(j->Estado(), Fase::NaCarretinha);
    Vec3 vaga;
    Quat giro;
    m_Carretinha->PoseDaVagaDoJet(vaga, giro);
    EXPECT_TRUE(isNear(j->transform()->position(), vaga, 0.01f));
    run(2);
    EXPECT_TRUE(isNear(j->transform()->position(), vaga, 0.05f));
}

TEST_F(JetNoMarTest, TheLaunchAndTheWinchAreRefusedForTheirReasonsInTurn) {
    const Ref<JetSki> j = m_Carretinha->Jet();
    const Ref<Transform> raiz = m_Carretinha->Raiz();
    // Raised or lowered at once, so the waves stand still: the sea over the stern keel by 5 cm is not enough, 6 is.
    const auto cobrindo = [&](float cm) {
        const Vec3 w = Quilha();
        const float h = AguaDoMar::Altura(w, AguaDoMar::Profundidade(w));
        raiz->setPosition(raiz->position() + Vec3(0, h - cm / 100 - w.y, 0));
        return j->PorQueNaoSolta();
    };
    EXPECT_EQ(cobrindo(5), "DÊ RÉ ATÉ O MAR COBRIR UM POUCO O CASCO DO JET.");
    EXPECT_EQ(cobrindo(6.1f), std::nullopt);
    m_Carretinha->Corpo()->setVelocity({0, 0, 1});
    EXPECT_EQ(j->PorQueNaoSolta(), "PARE A CARRETINHA PARA SOLTAR O JET.");
    EXPECT_FALSE(j->Soltar());
    EXPECT_EQ(j->Estado(), Fase::NaCarretinha);
    EXPECT_EQ(j->PorQueNaoPrende(), "");
    m_Carretinha->Corpo()->setVelocity({});
    run(1);
    ASSERT_TRUE(j->Soltar());
    EXPECT_EQ(j->PorQueNaoSolta(), "");
    ASSERT_TRUE(runUntil([&] { return j->Estado() == Fase::NaAgua; }, 7));

    const Transform& quadro = *m_Carretinha->Quadro();
    const Quat alinhado = Quat::look(quadro.forward().flat());
    const struct {
        float atras, graus, velocidade;
        std::optional<std::string> motivo;
    } casos[] = {
        {3, 30, 0, std::nullopt},
        {3, -40, 0, "ENDIREITE O JET COM A CARRETINHA."},
        {3, 0, 4.5f, "DEVAGAR PARA PRENDER O JET."},
        {5, 0, 0, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.graus);
        j->transform()->setPose(quadro.transformPoint({0, 0, m_Carretinha->TraseiraZ() - caso.atras}).withY(-0.2f),
                                Quat::angleAxis(caso.graus, Vec3::up()) * alinhado);
        j->Corpo()->setVelocity(quadro.forward() * -caso.velocidade);
        EXPECT_EQ(j->PorQueNaoPrende(), caso.motivo);
        if (caso.motivo) {
            EXPECT_FALSE(j->Prender());
        }
    }
    EXPECT_EQ(j->Estado(), Fase::NaAgua);
}

/// Winched from behind the trailer onto its tilting bed, the jet is drawn along the water at its floating line, not
/// pulled under the sea toward the bed's line, and still ends seated in its bay.
TEST_F(JetNoMarTest, TheWinchDrawsTheJetAlongTheWaterNotUnderIt) {
    const Ref<JetSki> j = m_Carretinha->Jet();
    const auto fundura = [&] {
        const Vec3 w = Quilha();
        return AguaDoMar::Altura(w, AguaDoMar::Profundidade(w)) - w.y;
    };
    ASSERT_TRUE(j->Soltar());
    ASSERT_TRUE(runUntil([&] { return j->Estado() == Fase::NaAgua; }, 7));
    const Transform& quadro = *m_Carretinha->Quadro();
    j->transform()->setPose(quadro.transformPoint({0.2f, 0, m_Carretinha->TraseiraZ() - 3}).withY(-0.2f),
                            Quat::euler(0, 12, 0));
    j->Corpo()->setVelocity({});
    run(0.5);
    EXPECT_NEAR(fundura(), JetSki::Calado, 0.05f) << "afloat at its draught";
    j->VelocidadeKmh = 40; // what the meter read before the winch took it
    ASSERT_TRUE(j->Prender());
    run(0.05);
    float maisFundo = 0;
    float maisRapido = 0;
    float maisLento = 1e9f;
    runUntil(
        [&] {
            maisFundo = math::max(maisFundo, fundura());
            maisRapido = math::max(maisRapido, j->VelocidadeKmh);
            maisLento = math::min(maisLento, j->VelocidadeKmh);
            return j->Estado() == Fase::NaCarretinha;
        },
        3);
    ASSERT_EQ(j->Estado(), Fase::NaCarretinha);
    // The meter follows the winch's pull instead of holding what it read in the water.
    EXPECT_LT(maisRapido, 30.0f);
    EXPECT_LT(maisLento, maisRapido - 1);
    EXPECT_EQ(j->VelocidadeKmh, 0.0f);
    const float sentado = fundura();
    EXPECT_LT(maisFundo, math::max(sentado, JetSki::Calado) + 0.1f) << "never pulled under the sea";
    Vec3 vaga;
    Quat giro;
    m_Carretinha->PoseDaVagaDoJet(vaga, giro);
    EXPECT_TRUE(isNear(j->transform()->position(), vaga, 0.01f));
}

} // namespace
