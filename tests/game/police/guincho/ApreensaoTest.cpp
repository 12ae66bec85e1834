/*
 * Plays the removal of a vehicle from the call that starts it to the player standing at the
 * station and the vehicle in the yard. ApreensaoDoVeiculo::Comecar needs a record with a vehicle
 * and a free Captura; it marks the vehicle as impounded, and the scene then runs frame by frame
 * through a fade to black, in which both are moved. Captura::Prendendo tells when it is over, and
 * the curtain, the log and the notices tell how it went. Other tests cover late payments, a
 * restart in the middle, the search for the flatbed and the skip button's mask.
 */
#include "game/police/guincho/ApreensaoDoVeiculo.h"

#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/guincho/CenaDaApreensao.h"
#include "game/police/guincho/SistemaDoGuincho.h"
#include "game/police/guincho/TelaDaApreensao.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace KelsaGuincho {
namespace {

using KelsaAutoEscola::CortinaDaAula;
using KelsaAutoEscola::Habilitacao;
using KelsaAutoEscola::TipoDeAula;
using KelsaCnh::VeiculosApreendidos;
using KelsaPersonagem::JogadorAtivo;
using KelsaVeiculos::VeiculoDaGaragem;
using ZavivuvAzuv::Captura;
using Cena = CenaDaApreensao;

/// A flat square with the player at the origin, a bike beside him that is not his yet, the station 40 m north and the
/// yard 40 m south, and the police's arrest on an object. No road block, flatbed, officer or camera: the scene must do
/// without.
class ApreensaoTest : public GameTest {
protected:
    ApreensaoTest() {
        startInEmptyCity([] {
            // The box is 2 m thick with its centre at y -1, so its top is the ground at y 0.
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            chao->setSize({300, 2, 300});
            chao->transform()->setPosition({0, -1, 0});
            content::addPlayer(nullptr, {});
            SceneObject::create("DelegaciaPoint")->transform()->setPose({0, 0, 40}, Quat::identity());
            SceneObject::create("PatioPoint")->transform()->setPose({0, 0, -40}, Quat::identity());
        });
        m_Policia = SceneObject::create("Policia");
        m_Policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
        m_Captura = m_Policia->add<Captura>();
        const Ref<SceneObject> modelo = Resources::loadTemplate(content::bikeTemplatePath("XRE"));
        const Ref<SceneObject> moto = clone(modelo.get(), {2, 0, 0}, Quat::identity());
        m_Moto = moto->add<VeiculoDaGaragem>();
        // "XRE" is the key under which the tests later ask for this vehicle in the yard, the
        // catalogue and the financing. The template handed over is the one the bike was cloned
        // from.
        m_Moto->Preencher("XRE", modelo);
        KelsaTrabalhos::Avisos::AoAvisar.add(
            [this](const std::string& frase, const std::string&) { m_Avisos.push_back(frase); });
        run(1);
    }

    // Whether the bike is stolen is the caller's word, put into the record without asking any
    // registry. The scene can so be played in both versions with the same bike.
    std::shared_ptr<DadosDaRemocao> Dados(bool roubada) {
        auto d = std::make_shared<DadosDaRemocao>();
        d->Veiculo = m_Moto;
        d->NomeDoVeiculo = ApreensaoDoVeiculo::Nome(m_Moto);
        d->Roubada = roubada;
        return d;
    }

    static Vec3 Onde() { return JogadorAtivo::Raiz()->position(); }
    static bool Livre() { return !Captura::Prendendo(); }

    /// Runs the whole impound, noting whether the screen was black before he was moved, and how long the fade took.
    void AteOFim(float& fade, bool& pretoAntes) {
        // Negative means that the fade has not begun. The caller's fade must come in negative as
        // well: it is measured only while below zero, and a second fade then cannot overwrite the
        // first.
        float comecou = -1;
        pretoAntes = false;
        // At 60 frames a second this is two minutes. A scene that hangs leaves the loop with the
        // arrest still on, and the caller's check of Livre fails instead of the test running for
        // ever.
        for (int quadro = 0; quadro < 60 * 120 && Captura::Prendendo(); ++quadro) {
            if (comecou < 0 && CortinaDaAula::Opacidade() > 0) comecou = Time::unscaledNow();
            if (comecou >= 0 && fade < 0 && CortinaDaAula::Opacidade() >= 1) fade = Time::unscaledNow() - comecou;
            // The station is 40 m from the origin, so within 5 m of it he has not been moved yet.
            // All three must hold in the same frame: the arrest in its black part, the curtain
            // fully opaque and him still here.
            if (Captura::NoPreto() && CortinaDaAula::Opacidade() >= 1 && isNear(Onde(), {}, 5)) pretoAntes = true;
            frame();
        }
    }

    Ref<SceneObject> m_Policia;
    Ref<Captura> m_Captura;
    Ref<VeiculoDaGaragem> m_Moto;
    std::vector<std::string> m_Avisos;
};

TEST_F(ApreensaoTest, NothingStartsWithoutTheArrestOrWhileOneRuns) {
    EXPECT_FALSE(ApreensaoDoVeiculo::Comecar(nullptr));
    EXPECT_FALSE(ApreensaoDoVeiculo::Comecar(std::make_shared<DadosDaRemocao>())) << "no vehicle";

    // An ordinary arrest holds the Captura, so the removal is refused, leaves no scene behind and
    // says so in the log.
    m_Captura->PrenderAgora();
    EXPECT_FALSE(ApreensaoDoVeiculo::Comecar(Dados(false)));
    EXPECT_EQ(ApreensaoDoVeiculo::CenaAtual(), nullptr);
    EXPECT_EQ(takeLog(LogLevel::Warning, "a Captura recusou a apreensao"), 1);
    m_Captura->Soltar();

    // The Captura goes with its object. This is a different refusal from a busy one and has its
    // own warning.
    destroyNow(m_Policia.get());
    EXPECT_FALSE(ApreensaoDoVeiculo::Comecar(Dados(false)));
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem a Captura da policia"), 1);
    EXPECT_FALSE(VeiculosApreendidos::NoPatio("XRE")) << "nothing is marked when nothing started";
}

// The road block decided "stolen" before the impound; the registry, told of the seizure, no longer says so. The
// scene and the yard go by the record, not by asking again.
TEST_F(ApreensaoTest, AStolenBikeWithoutTruckOrOfficersIsTakenInTheStolenBikesWordsAndEndsInTheBlack) {
    // The bike was never reported stolen here; the record alone says so, and legend, notice and
    // yard must all follow it.
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(Dados(true)));
    EXPECT_TRUE(Captura::Apreendendo());
    EXPECT_TRUE(VeiculosApreendidos::NoPatio("XRE")) << "listed at once, so that a kill keeps it";
    EXPECT_TRUE(ApreensaoDoVeiculo::ApreendidaComoRoubada(m_Moto)) << "the yard's handlers go by the record too";
    frame();
    const Ref<TelaDaApreensao> tela = TelaDaApreensao::Instancia();
    ASSERT_TRUE(tela);
    EXPECT_TRUE(TelaDaApreensao::Aberta());
    EXPECT_EQ(tela->Legenda(), "MOTO ROUBADA  •  APREENSÃO / SUSPENSÃO DA CNH");
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem o guincho da cena (nao achado): so a escolta"), 1);

    float fade = -1;
    bool pretoAntes = false;
    AteOFim(fade, pretoAntes);
    // Stops here if the scene ran into the loop's limit, as the places and the log below hold only
    // for a finished one.
    ASSERT_TRUE(Livre());
    EXPECT_TRUE(pretoAntes) << "the black covers the move to the station";
    EXPECT_FALSE(ApreensaoDoVeiculo::ApreendidaComoRoubada(m_Moto)) << "only while the impound runs";
    EXPECT_NEAR(fade, Cena::k_FadeInteiro, 0.1f);
    // He is set down 5 cm above the station's point. The bike is given 2 m around the yard's
    // point, as it need not stand exactly on it.
    EXPECT_TRUE(isNear(Onde(), {0, 0.05f, 40}, 0.2f));
    EXPECT_LT(distance(m_Moto->transform()->position(), Vec3(0, 0, -40)), 2.0f);
    EXPECT_FALSE(TelaDaApreensao::Aberta());
    EXPECT_EQ(ApreensaoDoVeiculo::CenaAtual(), nullptr);
    EXPECT_TRUE(JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->takesGameplayInput());
    // The search text ends inside the parenthesis, so it tells a full scene from a skipped one and
    // leaves the rest of the line free.
    EXPECT_EQ(takeLog(LogLevel::Info, "cena terminada (inteira"), 1);

    // Counted from the start of the test: the whole removal may give the player one notice and no
    // more.
    ASSERT_EQ(m_Avisos.size(), 1u);
    EXPECT_NE(m_Avisos[0].find("moto roubada"), std::string::npos) << m_Avisos[0];
    EXPECT_EQ(m_Avisos[0].find("parcela"), std::string::npos) << "nothing is owed on a stolen bike";
    EXPECT_TRUE(KelsaCnh::Prontuario::Infracoes().empty()) << "the road block records the offence, not the yard";
    takeLog(LogLevel::Warning);
}

TEST_F(ApreensaoTest, SkippingShowsOnlyAfterThreeQuartersOfASecondFadesFasterAndGivesEverythingBack) {
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(Dados(false)));
    EXPECT_FALSE(ApreensaoDoVeiculo::ApreendidaComoRoubada(m_Moto));
    frame();
    const Ref<TelaDaApreensao> tela = TelaDaApreensao::Instancia();
    EXPECT_EQ(tela->Legenda(), "PARCELA ATRASADA  •  VEÍCULO REMOVIDO AO PÁTIO");
    // The two checks lie on either side of 0.75 s: after about 0.6 s the button may not take a
    // press, after about 0.8 s it must.
    run(0.6);
    EXPECT_FALSE(tela->BotaoAtivo()) << "hidden for 0.6 s, and no target until half faded in";
    run(0.2);
    EXPECT_TRUE(tela->BotaoAtivo());
    // The second press comes in the same frame, before the scene could react to the first, so the
    // guard cannot rely on the screen being closed by then.
    tela->Pulou();
    tela->Pulou();
    EXPECT_EQ(takeLog(LogLevel::Info, "PULAR: direto para a delegacia"), 1) << "two clicks skip once";

    float fade = -1;
    bool pretoAntes = false;
    AteOFim(fade, pretoAntes);
    ASSERT_TRUE(Livre());
    EXPECT_NEAR(fade, Cena::k_FadePulado, 0.1f);
    EXPECT_TRUE(pretoAntes);
    EXPECT_EQ(takeLog(LogLevel::Info, "cena terminada (pulada"), 1);
    EXPECT_FALSE(TelaDaApreensao::Aberta());
    EXPECT_TRUE(JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->takesGameplayInput());
    takeLog(LogLevel::Warning);
}

TEST_F(ApreensaoTest, PastNinetySecondsTheSceneFadesWhateverItsMachinesAreDoing) {
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(Dados(false)));
    frame(2);
    const std::shared_ptr<Cena> cena = ApreensaoDoVeiculo::CenaAtual();
    ASSERT_TRUE(cena);
    // A scene already at its end would prove nothing about the time limit.
    ASSERT_NE(cena->m_E, Cena::Escolta::Fim);
    // Moves the scene's start back in time instead of playing 90 s, so the next frame finds the
    // limit passed by a second.
    cena->m_T0 -= Cena::k_TempoMaximo + 1;
    frame();
    EXPECT_EQ(takeLog(LogLevel::Warning, "a cena passou de 90 s"), 1);
    // The black has to come within 1.2 s of the limit. The release then has 5 s, which covers the
    // move and the rest of the scene.
    EXPECT_TRUE(runUntil([] { return CortinaDaAula::Opacidade() >= 1; }, 1.2));
    EXPECT_TRUE(runUntil(Livre, 5));
    EXPECT_TRUE(VeiculosApreendidos::NoPatio("XRE"));
    takeLog(LogLevel::Warning);
}

// A failing call after the arrest took the scene must not read as "could not start": the road block would let him
// go while the impound runs.
TEST_F(ApreensaoTest, AFailingStepAfterTheArrestTookTheSceneStillAnswersThatItStarted) {
    std::vector<std::string> linhas;
    // What this test logs is its own to read; the sink must not outlive it.
    const Finally semSink([] { Log::setSink([](LogLevel, std::string_view) {}); });
    // Throws from inside the log call that reports the vehicle as marked, which makes that step
    // fail after the arrest has been taken. The line is stored before the throw, so it can still
    // be counted.
    Log::setSink([&linhas](LogLevel, std::string_view texto) {
        linhas.emplace_back(texto);
        if (texto.find("no patio (apreendido)") != std::string_view::npos) throw std::runtime_error("disco cheio");
    });
    const bool comecou = ApreensaoDoVeiculo::Comecar(Dados(true));
    // The throwing sink is replaced at once; the scene has yet to run to its end, and its later
    // lines must only be collected.
    Log::setSink([&linhas](LogLevel, std::string_view texto) { linhas.emplace_back(texto); });
    EXPECT_TRUE(comecou);
    EXPECT_TRUE(Captura::Apreendendo());
    EXPECT_TRUE(ApreensaoDoVeiculo::CenaAtual());
    // A position of 0 means that the line begins with the words. The message is accepted with or
    // without its tag, but it must come exactly once.
    EXPECT_EQ(std::ranges::count_if(linhas,
                                    [](const std::string& l) {
                                        return l.find("o patio nao marcou") == 0 ||
                                               l.find("[Apreensao] o patio nao") == 0;
                                    }),
              1);
    EXPECT_TRUE(runUntil(Livre, 20)) << "and it runs to its end";
}

TEST_F(ApreensaoTest, AnOrdinaryArrestTakesALateVehicleToTheYardWithSevenPointsOnlyForALicenceOfItsKind) {
    KelsaBoot::ProximaAtualizacao::Financiamento = true;
    Habilitacao::Aprovar(TipoDeAula::Moto, 60);
    const auto* linha = KelsaVeiculos::CatalogoDeVeiculos::Carregar()->Achar("XRE");
    ASSERT_TRUE(linha);
    // Credits the full price, so that the contract cannot fail for lack of money. Without a
    // contract nothing would ever fall due.
    KelsaEconomia::Carteira::Creditar(linha->Preco(), "teste", KelsaEconomia::TipoDeLancamento::Missao);
    std::string mensagem;
    ASSERT_TRUE(KelsaEconomia::Financiamento::Contratar(linha, 7, mensagem)) << mensagem;
    EXPECT_FALSE(ApreensaoDoVeiculo::Atrasado(m_Moto)) << "nothing is due on the first day";
    // Three days pass on the virtual clock, which is enough for an instalment to be overdue. The
    // bike is then to be removed for that reason alone, as it is not stolen.
    Time::skipVirtual(3 * 86400.0);
    ASSERT_TRUE(ApreensaoDoVeiculo::Atrasado(m_Moto));
    EXPECT_TRUE(ApreensaoDoVeiculo::PrecisaRemover(m_Moto));
    EXPECT_FALSE(ApreensaoDoVeiculo::Roubada(m_Moto));

    struct Caso {
        bool cnhDeMoto;
        int pontos;
        const char* log;
    };
    // The order matters: the second case takes the licence away and nothing gives it back, so the
    // case with seven points has to come first.
    for (const Caso caso : {Caso{true, 7, "cnh sim, pontos 7"}, Caso{false, 0, "cnh nao, pontos 0"}}) {
        if (!caso.cnhDeMoto) Settings::setInt(Habilitacao::Chave(TipoDeAula::Moto, ".aprovado"), 0);
        // Emptied on each pass, so that the one notice expected below belongs to this trip to the
        // yard.
        m_Avisos.clear();
        ApreensaoDoVeiculo::AoLevarAoPatio(m_Moto);
        // The front entry has to be the one just added. In the second pass it must read 0,
        // although the first pass recorded 7.
        EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().front().Pontos, caso.pontos);
        EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().front().Descricao, ApreensaoDoVeiculo::DescricaoDaInfracao);
        EXPECT_TRUE(KelsaCnh::Prontuario::Infracoes().front().Removido);
        EXPECT_EQ(takeLog(LogLevel::Info, caso.log), 1);
        ASSERT_EQ(m_Avisos.size(), 1u) << "a vehicle already in the yard gets its notice again";
        EXPECT_NE(m_Avisos[0].find("parcela atrasada"), std::string::npos);
    }
    // Two trips to the yard, but one entry: marking a vehicle that is already there must not list
    // it twice.
    EXPECT_EQ(std::ranges::count(VeiculosApreendidos::Todos(), std::string("XRE")), 1);
}

TEST_F(ApreensaoTest, AGameKilledDuringTheSceneStartsWithTheLateVehicleInTheYard) {
    KelsaBoot::ProximaAtualizacao::Financiamento = true;
    Habilitacao::Aprovar(TipoDeAula::Moto, 60);
    const auto* linha = KelsaVeiculos::CatalogoDeVeiculos::Carregar()->Achar("XRE");
    KelsaEconomia::Carteira::Creditar(linha->Preco(), "teste", KelsaEconomia::TipoDeLancamento::Missao);
    std::string mensagem;
    ASSERT_TRUE(KelsaEconomia::Financiamento::Contratar(linha, 7, mensagem)) << mensagem;
    Time::skipVirtual(2 * 86400.0);
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(Dados(false)));
    // One second in, the scene is still playing. The mark in the yard was made when it started, so
    // the restart must find it although the ending never ran.
    run(1);
    restartGame();
    // Set again for the new run, as the question about the financing below depends on it.
    KelsaBoot::ProximaAtualizacao::Financiamento = true;
    Time::skipVirtual(2 * 86400.0); // the new run's clock starts again; the calendar does not
    EXPECT_TRUE(VeiculosApreendidos::NoPatio("XRE"));
    EXPECT_TRUE(KelsaEconomia::Financiamento::Financiado("XRE")) << "still his, owing";
    takeLog(LogLevel::Warning);
}

TEST_F(ApreensaoTest, TheFlatbedIsLookedForInTheRootsAndThreeLevelsBelowFourTimes) {
    // Makes a chain of groups with the flatbed under the last one, so niveis is its depth below
    // the root. Returns the root, since the search starts there and destroying it removes the
    // whole chain.
    const auto aninhado = [](int niveis) {
        Ref<SceneObject> pai = SceneObject::create("Grupo");
        for (int i = 1; i < niveis; ++i) pai = SceneObject::create("Grupo", pai);
        SceneObject::create("flatbed", niveis > 0 ? pai : nullptr);
        return pai->transform()->root()->object();
    };
    const Ref<SceneObject> raso = aninhado(3);
    EXPECT_TRUE(SistemaDoGuincho::Procurar(raso, 0)) << "three levels below a root";
    // Has to go before the timed searches below, which would find this flatbed and never give the
    // warning. The deeper one may stay, since it is out of their reach.
    destroyNow(raso.get());
    const Ref<SceneObject> fundo = aninhado(4);
    EXPECT_FALSE(SistemaDoGuincho::Procurar(fundo, 0));

    const Ref<SistemaDoGuincho> sistema = SistemaDoGuincho::Instancia();
    ASSERT_TRUE(sistema);
    // The first search comes after 0.5 s and the fourth at 6.5 s. The runs stop at 6.3 s, before
    // the last search, and at 6.7 s, just after it; three failed searches alone must not warn.
    sistema->Agendar(0.5f);
    run(6.3);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao achei o 'flatbed'"), 0);
    run(0.4);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao achei o 'flatbed'"), 1) << "the fourth search, 6.5 s after";
    run(5);
    // takeLog has removed the warning counted above, so a new one here would mean that a fifth
    // search had run.
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao achei o 'flatbed'"), 0) << "and then it stops";
}

TEST_F(ApreensaoTest, TheSkipButtonsCornersAreRoundAndTheBarsSlideInFromOutsideTheScreen) {
    struct Caso {
        int x, y;
        float alfa;
    };
    // The pixel comes first here, then the side of 96 and the radius of 26. (7, 8) is 19 and 18 px
    // from the corner's centre at (26, 26), a distance of 26.17. That is just past the radius, in
    // the soft edge, where 26.5 - 26.17 = 0.33. (0, 48) lies on a straight side and is solid.
    for (const Caso caso :
         {Caso{48, 48, 1}, Caso{0, 48, 1}, Caso{0, 0, 0}, Caso{95, 95, 0}, Caso{26, 26, 1}, Caso{7, 8, 0.33f}})
        EXPECT_NEAR(TelaDaApreensao::AlfaDoArredondado(caso.x, caso.y, 96, 26), caso.alfa, 0.02f)
            << caso.x << "," << caso.y;
}

} // namespace
} // namespace KelsaGuincho
