#include "game/police/Captura.h"

#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/Habilitacao.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/arrest/TelaDeCaptura.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/police/licence/Prontuario.h"
#include "support/GameTest.h"

namespace {

using namespace ZavivuvAzuv;
using KelsaEconomia::Carteira;
using KelsaPersonagem::JogadorAtivo;
using Situacao = Captura::Situacao;

/// A flat square with the player at the origin, the station point 40 m north and the police's rules on an object.
class CapturaTest : public GameTest {
protected:
    CapturaTest() {
        startInEmptyCity([] {
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            chao->setSize({200, 2, 200});
            chao->transform()->setPosition({0, -1, 0});
            content::addPlayer(nullptr, {});
            SceneObject::create("DelegaciaPoint")->transform()->setPose({0, 0, 40}, Quat::euler(0, 90, 0));
        });
        m_Policia = SceneObject::create("Policia");
        m_Policia->add<CoordenadorDaPolicia>();
        m_Policia->add<NivelDeProcura>();
        m_Captura = m_Policia->add<Captura>();
        run(1);
    }

    /// A chase unit with no vehicle, standing at that distance east of him; it keeps the pursuit running.
    Ref<PoliceChaseForKqoVehicleAI> Unidade(float metros) {
        const Ref<SceneObject> unidade = SceneObject::create("Unidade");
        unidade->transform()->setPosition(JogadorAtivo::Raiz()->position() + Vec3::right() * metros);
        const auto ia = unidade->add<PoliceChaseForKqoVehicleAI>();
        ia->PlayerToChase = JogadorAtivo::Objeto();
        return ia;
    }

    static Vec3 Onde() { return JogadorAtivo::Raiz()->position(); }

    Ref<SceneObject> m_Policia;
    Ref<Captura> m_Captura;
};

TEST_F(CapturaTest, TheMeterFillsWithinEightMetresOfAStillUnitAndDrainsTwiceAsFast) {
    const auto unidade = Unidade(8.0f);
    run(0.5);
    ASSERT_TRUE(CoordenadorDaPolicia::Perseguindo());
    run(1.5);
    const float cheio = Captura::Progresso();
    EXPECT_NEAR(cheio, 1.8f / 3, 0.1f) << "at exactly 8 m it fills, from the pursuit's start";

    unidade->transform()->setPosition(Onde() + Vec3::right() * 8.2f);
    run(0.5);
    EXPECT_NEAR(Captura::Progresso(), cheio - 1.0f / 3, 0.1f) << "half a second away takes a second off";

    // A unit that drives past at more than 6 m/s counts for nothing, however close.
    unidade->transform()->setPosition(Onde() + Vec3::right() * 3);
    const auto corpo = unidade->object()->add<RigidBody>();
    corpo->setUsesGravity(false);
    corpo->setVelocity({6.5f, 0, 0});
    run(1);
    EXPECT_LT(Captura::Progresso(), cheio - 0.2f);
    EXPECT_FALSE(Captura::Prendendo());
}

/// Calls the chase off within the frame's update, before the police's own rules run, as the development key does.
class Apito : public Behaviour {
public:
    static constexpr int kOrder = -1;
    bool apitar = false;
    void onUpdate() {
        if (!apitar) return;
        apitar = false;
        NivelDeProcura::EncerrarTeste();
    }
};

// A recalled unit's object goes only after the pass; listed until then, it started the chase again on the frames
// when the police weighed it, and a pair of bikes that joined the new chase arrested him.
TEST_F(CapturaTest, AChaseCalledOffStaysOffAndArrestsNoOneOnWhicheverFrameItIsCalledOff) {
    const Ref<Apito> apito = SceneObject::create("Apito")->add<Apito>();
    // The police weigh the chase every quarter of a second: one call on each frame of a quarter meets every phase.
    for (int quadro = 0; quadro < 16; ++quadro) {
        SCOPED_TRACE(quadro);
        Unidade(3);
        run(1);
        ASSERT_TRUE(CoordenadorDaPolicia::Perseguindo());
        frame(quadro);
        apito->apitar = true;
        frame();
        EXPECT_TRUE(PoliceChaseForKqoVehicleAI::Ativas().empty());
        run(4);
        EXPECT_FALSE(CoordenadorDaPolicia::Perseguindo());
        EXPECT_EQ(Captura::Progresso(), 0);
        EXPECT_EQ(Captura::Prisoes(), 0);
    }
}

TEST_F(CapturaTest, ACarHeldClosedUpShortOfHimCornersHimWhereItSeesHim) {
    // Its driver, with no vehicle to drive, keeps the stop distance of 7 m: it holds up to 19 m off.
    struct Caso {
        const char* nome;
        float metros;
        const char* estado;
        bool parede;
        bool enche;
    };
    const Caso casos[] = {
        {"driving on at 14 m", 14, "rota", false, false},
        {"held at 14 m, behind a wall: close enough to need no line", 14, "encostada", true, true},
        {"held at 17 m in plain view", 17, "encostada", false, true},
        {"held at 17 m behind a wall", 17, "encostada", true, false},
        {"held past its hold range", 20, "encostada", false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Ref<SceneObject> parede;
        if (caso.parede) {
            const Ref<BoxCollider> muro = SceneObject::create("Muro")->add<BoxCollider>();
            muro->setSize({0.3f, 6, 6});
            muro->transform()->setPosition(Onde() + Vec3::right() * (caso.metros / 2) + Vec3::up());
            parede = muro->object();
        }
        const auto unidade = Unidade(caso.metros);
        run(0.1);
        ASSERT_TRUE(unidade->Motorista());
        unidade->Motorista()->SetEstado(caso.estado);
        run(1.5);
        EXPECT_EQ(Captura::Progresso() > 0.3f, caso.enche) << Captura::Progresso();
        EXPECT_FALSE(Captura::Prendendo());
        destroy(unidade->object());
        if (parede) destroy(parede);
        run(2);
        ASSERT_EQ(Captura::Progresso(), 0);
    }
}

TEST_F(CapturaTest, AFullMeterArrestsHimSlowsTimeRefusesThePauseAndReleasesHimAtTheStation) {
    int presos = 0, soltos = 0;
    Captura::AoPrender.add([&] { ++presos; });
    Captura::AoSoltar.add([&] { ++soltos; });
    Unidade(4);
    ASSERT_TRUE(runUntil(Captura::Prendendo, 5));
    EXPECT_EQ(presos, 1);
    EXPECT_EQ(Captura::Prisoes(), 1);
    const auto motor = JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    EXPECT_FALSE(motor->takesGameplayInput());
    frame();
    EXPECT_FLOAT_EQ(Time::scale(), 0.25f);
    KelsaControles::Pausa::Pausar();
    EXPECT_FALSE(KelsaControles::Pausa::Pausado());
    EXPECT_TRUE(TelaDeCaptura::Instancia()->Aberta());

    // The screen runs in real time, so the whole sequence takes its 6.4 s whatever the slow motion.
    EXPECT_TRUE(runUntil(Captura::NoPreto, 4.3));
    EXPECT_FLOAT_EQ(Time::scale(), 1) << "the slow motion ends in the black";
    EXPECT_FALSE(CoordenadorDaPolicia::Perseguindo());
    EXPECT_TRUE(CoordenadorDaPolicia::EmTregua());
    EXPECT_TRUE(runUntil([] { return !Captura::Prendendo(); }, 3));
    EXPECT_EQ(soltos, 1);
    EXPECT_TRUE(isNear(Onde(), {0, 0.05f, 40}, 0.1f));
    EXPECT_TRUE(motor->takesGameplayInput());
    EXPECT_FALSE(TelaDeCaptura::Instancia()->Aberta());
    EXPECT_EQ(takeLog(LogLevel::Warning, "PatioPoint"), 0) << "he had no vehicle to take";
}

// The player's own view looks the way he went, away from the unit that closed in behind him: the caption shows the
// two of them instead, and gives the view back in the black.
TEST_F(CapturaTest, TheCaptionShowsHimWithTheUnitThatCaughtHim) {
    using KelsaGuincho::CameraDaApreensao;
    const Ref<PoliceChaseForKqoVehicleAI> unidade = Unidade(-6);
    ASSERT_TRUE(runUntil(Captura::Prendendo, 5));
    run(0.5);
    ASSERT_TRUE(CameraDaApreensao::Ativa());
    const Ref<engine::Camera> camera = Find::first<CameraDaApreensao>()->Camera();
    ASSERT_TRUE(camera);
    const auto visto = [&](Vec3 ponto) {
        const Vec3 para = (ponto - camera->transform()->position()).normalized();
        return dot(para, camera->transform()->forward()) > std::cos(camera->fieldOfView * 0.5f * math::kDegToRad);
    };
    EXPECT_TRUE(visto(unidade->transform()->position() + Vec3::up())) << "the unit is in the picture";
    EXPECT_TRUE(visto(Onde() + Vec3::up())) << "and so is he";
    EXPECT_TRUE(runUntil(Captura::NoPreto, 4.3));
    frame();
    EXPECT_FALSE(CameraDaApreensao::Ativa()) << "his own view is back for the release";
    EXPECT_TRUE(runUntil([] { return !Captura::Prendendo(); }, 3));
}

TEST_F(CapturaTest, AFailingListenerIsLoggedAsItsStepAndTheArrestGoesOn) {
    Captura::AoPrender.add([] { throw std::runtime_error("ouvinte quebrado"); });
    m_Captura->PrenderAgora("Blitz da Avenida");
    EXPECT_TRUE(Captura::Prendendo()) << "no pursuit is needed";
    EXPECT_EQ(takeLog(LogLevel::Warning, "o passo 'AoPrender' falhou"), 1);
    takeLog(LogLevel::Exception);
    m_Captura->PrenderAgora();
    EXPECT_EQ(Captura::Prisoes(), 1) << "a second arrest waits for the first";
    EXPECT_TRUE(runUntil([] { return !Captura::Prendendo(); }, 8));
}

TEST_F(CapturaTest, ThePoliceGoingMidArrestGiveEverythingBack) {
    int soltos = 0;
    Captura::AoSoltar.add([&] { ++soltos; });
    m_Captura->PrenderAgora();
    run(1);
    const auto motor = JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    ASSERT_FALSE(motor->takesGameplayInput());
    m_Policia->setActive(false);
    EXPECT_FALSE(Captura::Prendendo());
    EXPECT_EQ(soltos, 1);
    EXPECT_TRUE(motor->takesGameplayInput());
    EXPECT_FLOAT_EQ(Time::scale(), 1);
    EXPECT_FALSE(TelaDeCaptura::Instancia()->Aberta());
    EXPECT_TRUE(isNear(Onde(), {0, 0, 0}, 0.2f)) << "no move had been made";
}

// A player who had switched his own input off before the arrest does not get it back from the police.
TEST_F(CapturaTest, AnInputThatWasOffBeforeTheArrestStaysOff) {
    const auto motor = JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    motor->setTakesGameplayInput(false);
    m_Captura->PrenderAgora();
    m_Captura->Soltar();
    EXPECT_FALSE(motor->takesGameplayInput());
}

TEST_F(CapturaTest, TheFineIsCappedAndItsRecordReachesTheDiskWithIt) {
    using KelsaAutoEscola::Habilitacao;
    using KelsaAutoEscola::TipoDeAula;
    struct Caso {
        Situacao situacao;
        int saldo;
        int cobrado; // -1: no fine at all
        std::string texto;
        std::string aviso; // what the notice tells him
    };
    const Caso casos[] = {
        {Situacao::Moto, 50000, 50000, "multa por dirigir sem habilitação: R$ 500,00",
         "Multa por dirigir moto sem habilitação: R$ 500,00."},
        {Situacao::Carro, 250000, 100000, "multa por dirigir sem habilitação: R$ 1.000,00",
         "Multa por dirigir carro sem habilitação: R$ 1.000,00."},
        {Situacao::Moto, 0, 0, "dirigindo sem habilitação — sem saldo para a multa",
         "Dirigindo moto sem habilitação. Sem saldo para a multa."},
        {Situacao::APe, 50000, -1, "", "Sem multa: você estava a pé."},
    };
    std::vector<std::string> avisos;
    KelsaTrabalhos::Avisos::AoAvisar.add(
        [&](const std::string& frase, const std::string&) { avisos.push_back(frase); });
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        Carteira::Reiniciar();
        if (caso.saldo > 0) Carteira::Creditar(caso.saldo, "teste", KelsaEconomia::TipoDeLancamento::Entrega);
        if (Carteira::Centavos() > caso.saldo)
            Carteira::Debitar(Carteira::Centavos() - caso.saldo, "teste", KelsaEconomia::TipoDeLancamento::Compra);
        const size_t antes = KelsaCnh::Prontuario::Infracoes().size();
        avisos.clear();
        EXPECT_EQ(Captura::CobrarAMulta(caso.situacao, ""), caso.texto);
        EXPECT_EQ(avisos, std::vector<std::string>{caso.aviso}) << "every arrest says what it took, or why nothing";
        if (caso.cobrado < 0) {
            EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().size(), antes);
            continue;
        }
        EXPECT_EQ(Carteira::Centavos(), caso.saldo - caso.cobrado);
        const KelsaCnh::Infracao& registro = KelsaCnh::Prontuario::Infracoes().front();
        EXPECT_EQ(registro.Centavos, caso.cobrado);
        EXPECT_EQ(registro.Pontos, 0) << "points count only against a licence held";
        EXPECT_EQ(registro.Paga, caso.cobrado > 0);
        EXPECT_EQ(registro.Local, "Abordagem policial");
    }
    // Holding the car's licence, a bike costs him 7 points; holding the bike's, he is only caught.
    Habilitacao::Aprovar(TipoDeAula::Carro, 60);
    Captura::CobrarAMulta(Situacao::Moto, "Blitz");
    EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().front().Pontos, 7);
    EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().front().Local, "Blitz");
    Habilitacao::Aprovar(TipoDeAula::Moto, 60);
    avisos.clear();
    EXPECT_EQ(Captura::CobrarAMulta(Situacao::Moto, ""), "");
    EXPECT_EQ(avisos, std::vector<std::string>{"Sem multa: você tem habilitação de moto."});

    // Both writes were saved together: a game killed now keeps both.
    const int saldo = Carteira::Centavos();
    const size_t registros = KelsaCnh::Prontuario::Infracoes().size();
    restartGame();
    EXPECT_EQ(Carteira::Centavos(), saldo);
    EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().size(), registros);
}

// A forced release answers for every routine that it ends: the road block's impound hears `AoSoltar` too.
TEST_F(CapturaTest, AnImpoundIsRefusedDuringAnArrestAndOneWhoseCutSceneThrowsIsUndoneWithItsRelease) {
    struct Cena {
        static Routine Quebrada() {
            co_await nextFrame();
            throw std::runtime_error("cena quebrada");
        }
        static Routine Vazia() { co_return; }
    };
    int soltos = 0;
    Captura::AoSoltar.add([&] { ++soltos; });
    m_Captura->PrenderAgora();
    EXPECT_FALSE(m_Captura->Apreender(nullptr, Cena::Vazia()));
    m_Captura->Soltar();
    EXPECT_EQ(soltos, 1);

    ASSERT_TRUE(m_Captura->Apreender(nullptr, Cena::Quebrada()));
    EXPECT_TRUE(Captura::Apreendendo());
    EXPECT_EQ(Captura::Progresso(), 0);
    EXPECT_EQ(Captura::Prisoes(), 1) << "an impound is no arrest";
    run(0.2);
    EXPECT_FALSE(Captura::Prendendo());
    EXPECT_FALSE(Captura::Apreendendo());
    EXPECT_EQ(soltos, 2);
    EXPECT_EQ(takeLog(LogLevel::Warning, "tudo desfeito agora"), 1);
    takeLog(LogLevel::Exception);
    EXPECT_TRUE(JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->takesGameplayInput());
}

TEST_F(CapturaTest, TheStaticGroundSkipsBodiesUnderThePoint) {
    const Ref<SceneObject> caixa = SceneObject::create("Caixa");
    caixa->transform()->setPosition({5, 0.5f, 5});
    caixa->add<BoxCollider>();
    caixa->add<RigidBody>()->setKinematic(true);
    frame();
    EXPECT_TRUE(isNear(Captura::ChaoEstatico({5, 0.5f, 5}).value(), {5, 0, 5}));
    EXPECT_FALSE(Captura::ChaoEstatico({500, 0, 500}));
}

} // namespace
