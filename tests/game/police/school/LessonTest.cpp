#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/scene/ByteFile.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/Celular.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/police/school/BatidaDoExame.h"
#include "game/police/school/HudDaAula.h"
#include "game/police/school/PainelDaAutoEscola.h"
#include "game/police/school/PistaDaAutoEscola.h"
#include "game/police/school/TrajetoDaAula.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaAutoEscola;

class LessonTest : public GameTest {
protected:
    /// A city with only these named points in it.
    static void CidadeCom(std::vector<std::pair<std::string, Vec3>> pontos) {
        startInEmptyCity([pontos] {
            for (const auto& [nome, onde] : pontos) SceneObject::create(nome)->transform()->setPosition(onde);
        });
    }

    /// The school's yard as a flat floor at its height, the action banner, and the player by the start point, with
    /// these named points.
    static void PatioCom(std::vector<std::pair<std::string, Vec3>> pontos) {
        startInEmptyCity([pontos] {
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            chao->setCenter({215, 10.33f, 35});
            chao->setSize({100, 2, 100});
            content::addActionBanner();
            content::addPlayer(nullptr, {{215, 11.4f, 27}, {}});
            for (const auto& [nome, onde] : pontos) SceneObject::create(nome)->transform()->setPosition(onde);
            SceneObject::create("Iniciar Aula")->transform()->setPosition({215, 11.33f, 27});
        });
    }

    /// The school with that exam running, as its offer, card and start button begin one; empty if it never runs.
    Ref<AutoEscolaManager> NoExame(TipoDeAula tipo) {
        const Ref<AutoEscolaManager> aula = AutoEscolaManager::Instancia();
        if (!aula) return aula;
        aula->AoApertar();
        aula->AoEscolher(tipo);
        return runUntil([&] { return aula->Estado() == EstadoDaAula::Rodando; }, 15) ? aula : Ref<AutoEscolaManager>();
    }

    /// The city with the school's choice screen open; empty if the school is missing or its screen didn't open.
    static Ref<AutoEscolaManager> NaEscolha() {
        startInCity();
        Ref<AutoEscolaManager> aula = AutoEscolaManager::Instancia();
        if (!aula) return aula;
        aula->AoApertar();
        return aula->Estado() == EstadoDaAula::Escolhendo ? aula : Ref<AutoEscolaManager>();
    }
};

TEST_F(LessonTest, GivesEachRouteATimeLimitInWholeFiveSeconds) {
    struct Caso {
        TipoDeAula tipo;
        float metros;
        float segundos;
    };
    // 38 for the bike's 300 m; 28.2 for the car's 2 km; 10.5 is a tie, which goes to the even 10.
    for (const Caso caso : {Caso{TipoDeAula::Moto, 300, 190}, Caso{TipoDeAula::Carro, 2000, 140},
                            Caso{TipoDeAula::Moto, 25, 50}, Caso{TipoDeAula::Carro, 401, 40}}) {
        EXPECT_EQ(AutoEscolaManager::LimiteDe(caso.tipo, caso.metros), caso.segundos) << caso.metros;
    }
}

TEST_F(LessonTest, ReadsARouteFromItsMarkersInTheOrderOfTheirNumbers) {
    CidadeCom({{"PointTrajetoMoto10", {0, 0, 30}},
               {"InicioAulaMoto", {0, 0, 0}},
               {"pointtrajetomotoB", {0, 0, 5}},
               {"PointTrajetoMoto2", {0, 0, 20}},
               {"Fim", {0, 0, 40}},
               {"PointTrajetoMoto2a", {0, 0, 25}}});
    const std::vector<Vec3> rota = TrajetoDaAula::Ler(TipoDeAula::Moto);
    ASSERT_EQ(rota.size(), 6u);
    // A name without a digit comes first; 2 before 2a before 10, whatever the scene's order.
    const float esperado[] = {0, 5, 20, 25, 30, 40};
    for (size_t i = 0; i < rota.size(); ++i) EXPECT_EQ(rota[i].z, esperado[i]) << i;
    EXPECT_EQ(TrajetoDaAula::Comprimento(rota), 40);
    EXPECT_EQ(TrajetoDaAula::NumeroNoNome("PointTrajetoMoto007x12"), 7);
    EXPECT_EQ(TrajetoDaAula::NumeroNoNome("Fim"), -1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Autoescola]"), 0);
}

/// A car route made of its start alone, with no markers, would be passed on the exam's first frame.
TEST_F(LessonTest, ARouteThatNeverLeavesItsStartsReachIsNotSetUp) {
    CidadeCom({{"Inicio/Chegada", {0, 0, 0}}, {"PointTrajetoCarro1", {6, 0, 6}}, {"InicioAulaMoto", {50, 0, 0}}});
    EXPECT_EQ(TrajetoDaAula::Ler(TipoDeAula::Carro).size(), 1u);
    EXPECT_EQ(takeLog(LogLevel::Warning, "o trajeto de Carro fica todo a menos de 10 m da largada"), 1);

    PainelDaAutoEscola::Abrir({}, {});
    const Ref<SceneObject> detalhe = Find::byName("Cartao CARRO/Detalhe");
    ASSERT_TRUE(detalhe);
    EXPECT_EQ(detalhe->get<Label>()->text(), "<color=#C0392B>Trajeto não montado nesta cena.</color>");
    const Ref<SceneObject> botao = Find::byName("Comecar/Rotulo");
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->get<Label>()->text(), "TRAJETO DE CARRO NÃO MONTADO");
    // The bike's has its start and no finish: one point, which is no route either.
    EXPECT_EQ(TrajetoDaAula::PegarDoPainel(TipoDeAula::Moto).size(), 1u);
    EXPECT_TRUE(TrajetoDaAula::PegarDoPainel(TipoDeAula::Carro).empty());
    takeLog(LogLevel::Warning);
}

TEST_F(LessonTest, TheChoiceCardsTellEachRoutesPointsAndLength) {
    std::vector<std::pair<std::string, Vec3>> pontos{{"Inicio/Chegada", {0, 0, 0}},
                                                     {"PointTrajetoCarro1", {0, 0, 1225}}};
    // A bike route of 12 points and 843 m.
    pontos.emplace_back("InicioAulaMoto", Vec3{0, 0, 0});
    for (int i = 1; i <= 10; ++i) pontos.emplace_back("PointTrajetoMoto" + std::to_string(i), Vec3{0, 0, 80.f * i});
    pontos.emplace_back("Fim", Vec3{0, 0, 843});
    CidadeCom(pontos);
    PainelDaAutoEscola::Abrir({}, {});
    const auto texto = [](const char* caminho) { return Find::byName(caminho)->get<Label>()->text(); };
    EXPECT_EQ(texto("Cartao CARRO/Detalhe"), "2 pontos  •  2,5 km\nSiga o GPS e cumpra os pontos na ordem.");
    EXPECT_EQ(texto("Cartao MOTO/Detalhe"),
              "11 pontos  •  843 m\nPisar na linha amarela é falta. Na prancha, sair dela é falta.");
    EXPECT_EQ(texto("Cartao MOTO/Selo/Situacao"), "NÃO HABILITADO");
    Habilitacao::Aprovar(TipoDeAula::Moto, 75.9f);
    PainelDaAutoEscola::Abrir({}, {});
    EXPECT_EQ(texto("Cartao MOTO/Selo/Situacao"), "HABILITADO  •  1:15");
    EXPECT_EQ(texto("Comecar/Rotulo"), "INICIAR AULA DE CARRO");
}

TEST_F(LessonTest, TheCrashWatcherTellsAWallOnceAndNeverTheFloor) {
    const Ref<BatidaDoExame> vigia = SceneObject::create("Carro")->add<BatidaDoExame>();
    const auto bater = [&](float velocidade, Vec3 normal) {
        const ContactPoint ponto{.point = {}, .normal = normal};
        Contact contato{.relativeVelocity = {velocidade, 0, 0}, .points = std::span(&ponto, 1)};
        vigia->onContactBegin(contato);
        float forca = 0;
        return vigia->Bateu(forca) ? forca : 0.f;
    };
    EXPECT_EQ(bater(9, {1, 0, 0}), 0) << "not armed";
    vigia->Armar(3.5f);
    EXPECT_EQ(bater(3.4f, {1, 0, 0}), 0);
    EXPECT_EQ(bater(3.5f, {0.8f, 0.6f, 0}), 0) << "as steep as the floor";
    EXPECT_FLOAT_EQ(bater(3.5f, {0.81f, 0.58f, 0}), 3.5f);
    EXPECT_EQ(bater(20, {0, 1, 0}), 0) << "a hard landing";
    EXPECT_FLOAT_EQ(bater(5, {0, 0.5f, -0.86f}), 5);
    float forca = 0;
    EXPECT_FALSE(vigia->Bateu(forca)) << "each crash is told once";
}

/// The car exam's skid meter fills only while the car slides more than 25 degrees off its heading at 4 m/s or more,
/// empties more slowly, and fails the exam when it is full; backing straight is no skid.
TEST_F(LessonTest, TheSkidMeterFillsOnlyWhileTheCarSlidesSideways) {
    startInCity();
    const Ref<AutoEscolaManager> aula = NoExame(TipoDeAula::Carro);
    ASSERT_TRUE(aula);
    // High above the street, without gravity or spin, the car keeps whatever velocity it is given.
    const Ref<RigidBody> corpo = aula->Veiculo()->get<RigidBody>();
    ASSERT_TRUE(corpo);
    corpo->setUsesGravity(false);
    corpo->setLinearDamping(0);
    corpo->setFrozen(Freeze::Rotation);
    corpo->setAngularVelocity({});
    corpo->setPosition(corpo->position() + Vec3::up() * 80);
    const auto deslizar = [&](float graus, float velocidade, float segundos) {
        const Vec3 frente = aula->Veiculo()->transform()->forward().withY(0).normalized();
        const Vec3 v = Quat::angleAxis(graus, Vec3::up()) * frente * velocidade;
        runUntil(
            [&] {
                corpo->setVelocity(v);
                return aula->Estado() != EstadoDaAula::Rodando;
            },
            segundos);
    };

    const struct { float graus, velocidade; } semDerrapar[] = {{20, 5}, {30, 3.5f}, {180, 6}, {160, 6}};
    for (const auto& caso : semDerrapar) {
        deslizar(caso.graus, caso.velocidade, 1);
        EXPECT_EQ(aula->Derrapagem(), 0) << caso.graus << " degrees at " << caso.velocidade << " m/s";
    }
    deslizar(30, 5, 0.8f);
    EXPECT_NEAR(aula->Derrapagem(), 0.5f, 0.03f);
    deslizar(0, 5, 0.875f);
    EXPECT_NEAR(aula->Derrapagem(), 0.25f, 0.03f);
    EXPECT_EQ(aula->Estado(), EstadoDaAula::Rodando);
    deslizar(-40, 8, 2);
    EXPECT_EQ(aula->UltimoMotivo(), "CAVALINHO DE PAU");
    EXPECT_EQ(aula->Estado(), EstadoDaAula::Livre);
    takeLog(LogLevel::Warning);
}

// The exam's start is told on the phone's card at the top, which lay over the banner's give-up button.
TEST_F(LessonTest, ThePhonesCardStandsUnderTheExamsBannerAtEverySize) {
    Window::setSize(640, 360);
    startInCity();
    ASSERT_TRUE(NoExame(TipoDeAula::Moto));
    const Ref<UiRect> cartao = KelsaCelular::Celular::Instancia()->m_Aviso->get<UiRect>();
    const Ref<UiRect> tarja = HudDaAula::Instancia()->transform()->findDeep("Tarja")->object()->get<UiRect>();
    ASSERT_TRUE(runUntil([&] { return cartao->object()->activeInHierarchy(); }, 1));
    EXPECT_FALSE(cartao->screenRect().overlaps(tarja->screenRect())) << "as it appears";
    for (const Vec2i tela : {Vec2i{640, 360}, Vec2i{1280, 720}, Vec2i{2200, 1080}}) {
        Window::setSize(tela.x, tela.y);
        run(0.2);
        ASSERT_TRUE(cartao->object()->activeInHierarchy()) << tela.x;
        EXPECT_FALSE(cartao->screenRect().overlaps(tarja->screenRect())) << tela.x;
    }
    takeLog(LogLevel::Warning);
}

/// Giving up while the student is being put on the bike ends the lesson for good: the preparing must not go on to
/// start the exam and count an attempt.
TEST_F(LessonTest, GivingUpWhilePreparingStopsThePreparing) {
    const Ref<AutoEscolaManager> aula = NaEscolha();
    ASSERT_TRUE(aula);
    aula->AoEscolher(TipoDeAula::Moto);
    frame(2);
    ASSERT_EQ(aula->Estado(), EstadoDaAula::Preparando);
    aula->Cancelar();
    EXPECT_EQ(aula->Estado(), EstadoDaAula::Livre);
    EXPECT_EQ(aula->UltimoMotivo(), "AULA CANCELADA");
    EXPECT_TRUE(aula->Encerrando());

    run(12);
    EXPECT_EQ(aula->Estado(), EstadoDaAula::Livre);
    EXPECT_FALSE(aula->Encerrando());
    EXPECT_EQ(Habilitacao::Tentativas(TipoDeAula::Moto), 0);
    EXPECT_FALSE(Find::byName("Vevir da Autoescola", Inactive::Include));
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Dono().empty());
    EXPECT_EQ(CortinaDaAula::Opacidade(), 0);
    takeLog(LogLevel::Warning);
}

/// A job taken while the choice screen is open refuses the lesson, naming the job as the player reads it, not its lock.
TEST_F(LessonTest, ALessonChosenUnderAnotherJobNamesThatJob) {
    const Ref<AutoEscolaManager> aula = NaEscolha();
    ASSERT_TRUE(aula);
    ASSERT_TRUE(KelsaTrabalhos::Trabalhos::Tomar("EntregaJa"));
    aula->AoEscolher(TipoDeAula::Moto);
    EXPECT_EQ(aula->Estado(), EstadoDaAula::Livre);
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "TERMINE O SERVIÇO DE ENTREGAJÁ ANTES DA AULA.");
    EXPECT_EQ(KelsaTrabalhos::Trabalhos::Dono(), "EntregaJa");
    KelsaTrabalhos::Trabalhos::Soltar("EntregaJa");
    takeLog(LogLevel::Warning);
}

/// A controller gone in the middle of an exam, as when the player leaves for the menu, leaves no lock, bike or banner.
TEST_F(LessonTest, AControllerGoneMidExamLeavesNothingBehind) {
    startInCity();
    const Ref<AutoEscolaManager> aula = NoExame(TipoDeAula::Moto);
    ASSERT_TRUE(aula);
    const Ref<SceneObject> moto = aula->Veiculo();
    ASSERT_TRUE(moto);
    EXPECT_EQ(KelsaTrabalhos::Trabalhos::Dono(), "Autoescola");
    destroy(aula->object());
    frame(2);
    EXPECT_FALSE(moto);
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Dono().empty());
    EXPECT_FALSE(Find::byName("HUD da Aula"));
    takeLog(LogLevel::Warning);
}

/// A route laid straight through the slalom's first cone: on the town's yard map riding it fails the exam at once, and
/// the student is carried back on foot without the school bike; with the map missing or damaged the same ride has no
/// cone to hit and passes.
TEST_F(LessonTest, RidingIntoAConeFailsTheExamOnlyWhenTheYardMapIsRead) {
    struct Caso {
        const char* nome;
        std::optional<std::vector<uint8_t>> mapa; // the town's own when absent
        const char* aviso;
    };
    const Caso casos[] = {
        {"town map", std::nullopt, nullptr},
        {"missing map", std::vector<uint8_t>{}, "nao achei Resources/PistaDaAutoEscola.bytes"},
        {"damaged map", std::vector<uint8_t>(60, 'x'), "nao tem a marca AENQ"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        restartGame();
        Habilitacao::Esquecer();
        if (caso.mapa) {
            Resources::define<ByteFile>(std::string(PistaDaAutoEscola::Caminho), [bytes = *caso.mapa] {
                if (bytes.empty()) return Asset<ByteFile>();
                Asset<ByteFile> arquivo = makeAsset<ByteFile>();
                arquivo->bytes = bytes;
                return arquivo;
            });
        }
        // The first cone stands at (229.5, 30.93) on a yard at 11.33 m.
        PatioCom({{"InicioAulaMoto", {229.5f, 11.33f, 26.9f}},
                  {"PointTrajetoMoto1", {229.5f, 11.33f, 34.9f}},
                  {"Fim", {229.5f, 11.33f, 45}}});
        EXPECT_EQ(PistaDaAutoEscola::Pronta(), !caso.aviso);
        EXPECT_EQ(takeLog(LogLevel::Warning, caso.aviso ? caso.aviso : "Resources/PistaDaAutoEscola"),
                  caso.aviso ? 1 : 0);
        const Ref<AutoEscolaManager> aula = NoExame(TipoDeAula::Moto);
        ASSERT_TRUE(aula);
        SimulatedInput::key(Key::W, true);
        const bool acabou = runUntil([&] { return aula->Estado() != EstadoDaAula::Rodando; }, 12);
        SimulatedInput::key(Key::W, false);
        ASSERT_TRUE(acabou);
        if (caso.aviso) {
            EXPECT_EQ(aula->UltimoMotivo(), "");
            EXPECT_TRUE(Habilitacao::Tem(TipoDeAula::Moto));
        } else {
            EXPECT_EQ(aula->UltimoMotivo(), "DERRUBOU UM CONE");
            EXPECT_EQ(takeLog(LogLevel::Info, "REPROVADO na hora: DERRUBOU UM CONE"), 1);
            EXPECT_FALSE(Habilitacao::Tem(TipoDeAula::Moto));
        }

        ASSERT_TRUE(runUntil([&] { return !aula->Encerrando(); }, 10));
        EXPECT_FALSE(Find::byName("Vevir da Autoescola", Inactive::Include));
        EXPECT_TRUE(isNear(KelsaPersonagem::JogadorAtivo::Raiz()->position(), {215, 11.43f, 27}, 0.2f));
        EXPECT_EQ(Habilitacao::Tentativas(TipoDeAula::Moto), 1);
        takeLog(LogLevel::Warning);
    }
}

/// The yard's stop line before the sign: a rider counts as stopped at 1 m/s and, once counted, stays so up to 1.5 m/s,
/// with his front wheel between 5 cm and 9 m short of the line; three seconds of it do the stop.
TEST_F(LessonTest, TheStopLineCountsThreeSecondsStillJustShortOfIt) {
    // The stop before the sign crosses the lane at z 54.93 on the way down from z 59.
    PatioCom({{"InicioAulaMoto", {196.5f, 11.33f, 59}}, {"PointTrajetoMoto1", {196.5f, 11.33f, 45}}});
    const std::vector<Parada>& paradas = PistaDaAutoEscola::Paradas();
    const auto pare = std::ranges::find_if(paradas, [](const Parada& p) { return p.Tipo == TipoDeParada::Pare; });
    ASSERT_NE(pare, paradas.end());
    const Ref<AutoEscolaManager> aula = NoExame(TipoDeAula::Moto);
    ASSERT_TRUE(aula);
    const Ref<SceneObject> moto = aula->Veiculo();
    const auto fonte = moto->getInChildren<KelsaBikeIntegration::LqmBikeDriveSource>();
    ASSERT_TRUE(fonte && fonte->Controlador());
    const Ref<Transform> roda = fonte->Controlador()->bikeReferences.FrontWheel;
    const Ref<RigidBody> corpo = moto->get<RigidBody>() ? moto->get<RigidBody>() : moto->getInChildren<RigidBody>();
    ASSERT_TRUE(roda && corpo);
    // Just off the floor, without gravity or spin, the bike stands where it is put at whatever speed it is given.
    corpo->setUsesGravity(false);
    corpo->setLinearDamping(0);
    corpo->setFrozen(Freeze::Rotation);
    corpo->setAngularVelocity({});
    corpo->setPosition(corpo->position() + Vec3::up() * 0.3f);
    const Vec3 rumo{pare->Direcao.x, 0, pare->Direcao.y};
    const auto segurar = [&](float antes, float velocidade, float segundos) {
        runUntil(
            [&] {
                const Vec3 alvo = Vec3{pare->Ponto.x, 0, pare->Ponto.y} - rumo * antes;
                const Vec3 falta = alvo - roda->position();
                corpo->setPosition(corpo->position() + Vec3{falta.x, 0, falta.z});
                corpo->setVelocity(rumo * velocidade);
                return aula->Estado() != EstadoDaAula::Rodando;
            },
            segundos);
        EXPECT_EQ(aula->Estado(), EstadoDaAula::Rodando) << aula->UltimoMotivo();
    };

    segurar(0.03f, 0, 3.5f);
    EXPECT_EQ(aula->ParadaAtiva(), int(pare - paradas.begin()));
    EXPECT_FALSE(aula->ContandoAParada()) << "3 cm short of the line is too close";
    EXPECT_EQ(takeLog(LogLevel::Info, "contando a parada"), 0);
    segurar(1, 1.2f, 1);
    EXPECT_FALSE(aula->ContandoAParada()) << "1.2 m/s starts no count";
    segurar(1, 0.5f, 0.5f);
    EXPECT_TRUE(aula->ContandoAParada());
    segurar(1, 1.2f, 1);
    EXPECT_TRUE(aula->ContandoAParada()) << "but keeps a running one";
    segurar(1, 1.6f, 0.2f);
    EXPECT_FALSE(aula->ContandoAParada()) << "1.6 m/s starts it again";

    segurar(1, 0.5f, 0.5f);
    segurar(1, 1.2f, 2.2f);
    EXPECT_TRUE(aula->ContandoAParada()) << "2.7 s";
    EXPECT_FALSE(aula->PodeSeguir());
    segurar(1, 1.2f, 0.5f);
    EXPECT_EQ(aula->ParadaAtiva(), -1);
    EXPECT_TRUE(aula->PodeSeguir()) << "3 s still: the stop is done";
    EXPECT_EQ(takeLog(LogLevel::Info, "parada de Pare cumprida"), 1);
    takeLog(LogLevel::Warning);
}

} // namespace
