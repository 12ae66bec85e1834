/*
 * Plays a police road block through from the rider's side: he stops, pays, slips past, turns back,
 * hits an officer or arrives already wanted. The fixture loads the town over the flat yard, puts
 * him on a bike 200 m upstream and waits until the manager's first agenda entry has built its
 * block. Tests then move him in the place's own coordinates, where the first number runs along the
 * lane and is negative upstream, and let frames pass. They read the block's state, the card's
 * text, the stars, the agenda entry and the log. A block watches until it stops him, and ends in a
 * chase or closed.
 */
#include "game/police/blitz/Blitz.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/bike/rider/RidingYard.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/economy/Carteira.h"
#include "game/jobs/map/MarcaNoMapa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/Habilitacao.h"
#include "game/police/MalhaDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/PainelDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/CenaDaApreensao.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaBlitz {

/// Reaches into a block's questioning for what the stolen-bike registry cannot yet answer.
class BlitzTeste {
public:
    static void Apreender(Blitz& blitz, Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo, bool roubada) {
        // These four fields are what the questioning would have filled in. They must be set before
        // MostrarRemocao, which builds the card from them.
        blitz.m_Apreender = std::move(veiculo);
        blitz.m_NomeDoApreendido = "XJ6";
        blitz.m_Roubada = roubada;
        blitz.m_Habilitacao = "sim";
    }
};

} // namespace KelsaBlitz

namespace {

using namespace KelsaBlitz;
using KelsaEconomia::Carteira;

/// The town's police and road blocks switched on over the flat yard, which reaches the Av. Beira-Mar block; the player
/// rides the XRE. The block stands without cones, cars or officers, as it does with their templates missing.
class BlitzTest : public RidingYard {
protected:
    BlitzTest() {
        *KelsaBoot::ProximaAtualizacao::Blitz = true;
        DarMalhaPlanaDaPolicia();
        Scenes::loadNow("Cidade");
        // The police's rules, as the town's police object carries them.
        const Ref<SceneObject> policia = SceneObject::create("Policia");
        policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
        policia->add<ZavivuvAzuv::NivelDeProcura>();
        policia->add<ZavivuvAzuv::Captura>();
        // The yard's own bike is let go first, so that the parked XRE takes its place as the one
        // he gets on.
        bike = nullptr;
        park("XRE");
        getOn();
        gerente = GerenteDaBlitz::Instancia();
        EXPECT_TRUE(gerente);
        run(1.5);
        // The place and the agenda entry are both taken at index 0 of their lists, so they have to
        // describe the same block.
        lugar = LugaresDaBlitz::Todos()[0];
        // Built on its first step: he is 200 m upstream, beyond sight's 175 m.
        standAt(-200);
        // The entry holds a block before that block is finished, so both the pointer and its own
        // Montada() are waited for.
        EXPECT_TRUE(runUntil([&] { return entrada().Montada && entrada().Montada->Montada(); }, 3));
        blitz = entrada().Montada;
        takeLog(LogLevel::Warning);
    }

    // Returned by reference and looked up on each call, so a test sees the entry as it is now,
    // after the manager has closed or cleared it.
    const GerenteDaBlitz::Agenda& entrada() const { return gerente->Agendas()[0]; }

    /// Still, in the watched lane, facing along it.
    void standAt(float along, float kmh = 0) {
        Vec3 ponto = lugar->Mundo(along, lugar->Parada.y);
        // The bike keeps its own height, since the place's point would put it at the wrong level
        // above the ground.
        ponto.y = bike->transform()->position().y;
        bike->transform()->setPose(ponto, Quat::euler(0, lugar->Rumo, 0));
        // Setting both velocities wipes out what the bike was doing before the jump. The sync
        // afterwards makes the new pose known to physics without waiting for a step.
        bike->get<RigidBody>()->setVelocity(lugar->Frente * (kmh / 3.6f));
        bike->get<RigidBody>()->setAngularVelocity({});
        Physics::sync();
    }

    /// Rides along the lane at that speed until he passes that point or the block stops watching.
    void rideTo(float along, float kmh) {
        for (int i = 0; i < 2000 && lugar->Local(player->position()).x < along; ++i) {
            // Speed along the lane is forced on each frame, while the vertical part is kept so
            // that the bike still settles on its wheels.
            bike->get<RigidBody>()->setVelocity(lugar->Frente * (kmh / 3.6f) +
                                                Vec3::up() * bike->get<RigidBody>()->velocity().y);
            frame();
            // Returning on a change of state leaves him short of the point, so a caller has to
            // check the state and not assume that he arrived. The loop also gives up after 2000
            // frames, about 33 s.
            if (blitz->EstadoAtual() != Blitz::Estado::Vigiando) return;
        }
    }

    /// Stopped in the stop section, until the card asks for his licence.
    void stopAndOpenTheCard() {
        // Eight metres before the point lies within the stop section. He must stand there for
        // about a second before he is approached, and the block has to be watching with no release
        // in force.
        standAt(-8);
        ASSERT_TRUE(runUntil([&] { return blitz->EstadoAtual() == Blitz::Estado::Abordando; }, 3));
        ASSERT_TRUE(runUntil(PainelDaBlitz::Aberto, 1));
        run(0.3);
    }

    PainelDaBlitz& painel() const { return *gerente->Painel; }

    Ref<GerenteDaBlitz> gerente;
    std::shared_ptr<const LugarDaBlitz> lugar;
    Ref<Blitz> blitz;
};

TEST_F(BlitzTest, ALicensedRiderWhoStopsIsLockedQuestionedAndLetGoForThreeMinutes) {
    // The licence must match the vehicle. It is granted for a motorcycle here, and a test that
    // leaves this out gets a rider without one.
    KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 100);
    stopAndOpenTheCard();
    EXPECT_TRUE(Blitz::TravaOVeiculo());
    EXPECT_TRUE(Blitz::JogadorNaAbordagem());
    EXPECT_EQ(painel().Fala(), "Bom dia, cidadão. Documento do veículo e habilitação, por favor.");
    EXPECT_EQ(painel().Rotulos(), std::vector<std::string>{"APRESENTAR HABILITAÇÃO"});

    ASSERT_TRUE(painel().Tocar("APRESENTAR HABILITAÇÃO"));
    run(0.5);
    EXPECT_TRUE(painel().Fala().starts_with("Um momento. Consultando sua habilitação no sistema"));
    EXPECT_TRUE(painel().Rotulos().empty());
    EXPECT_TRUE(Blitz::TravaOVeiculo()) << "no verdict while the radio is asked";
    // Together with the 0.5 s above this makes 1.6 s after the button, by which time the radio has
    // answered. The other tests wait 1.7 s in one go.
    run(1.1);
    EXPECT_EQ(painel().Selo(), "HABILITAÇÃO DE MOTO  •  REGULAR");
    EXPECT_EQ(blitz->Veredito(), "liberado");
    EXPECT_FALSE(Blitz::TravaOVeiculo()) << "the verdict frees the vehicle while the card still shows";

    // Untouched, the card lets him go 6 s later.
    EXPECT_TRUE(runUntil([] { return !PainelDaBlitz::Aberto(); }, 6.5));
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    ASSERT_TRUE(blitz->PolicialDaAbordagem()) << "the officer templates are in the game";
    EXPECT_EQ(blitz->PolicialDaAbordagem()->QuerAceno, 1) << "waved on";
    EXPECT_EQ(takeLog(LogLevel::Info, "abordou (moto, habilitacao sim) -> liberado."), 1);
    EXPECT_TRUE(gerente->Liberado(*lugar));
    // He is put back on the very spot where he was stopped and stands three times as long as a
    // stop needs, so the release alone keeps the block from approaching him.
    standAt(-8);
    run(3);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando) << "not stopped again there for 180 s";
}

TEST_F(BlitzTest, WithoutALicenceHePaysTheFineWithItsRecordOrWithTooLittleGivesHimselfUp) {
    // Crediting the difference brings the balance to exactly R$ 1.500,00 whatever he had before.
    // After the fine of R$ 1.000,00 it must read 50000 cents.
    Carteira::Creditar(150000 - Carteira::Centavos(), "teste", KelsaEconomia::TipoDeLancamento::Entrega);
    stopAndOpenTheCard();
    painel().Tocar("APRESENTAR HABILITAÇÃO");
    run(1.7);
    EXPECT_EQ(painel().Fala(), "Você não tem habilitação de moto. Infração gravíssima: multa de R$ 1.000,00.");
    EXPECT_EQ(painel().Selo(), "SEM HABILITAÇÃO  •  INFRAÇÃO GRAVÍSSIMA");
    EXPECT_EQ(painel().Rotulos(), (std::vector<std::string>{"PAGAR MULTA  R$ 1.000,00", "FUGIR"}));
    EXPECT_TRUE(Blitz::TravaOVeiculo());

    const size_t antes = KelsaCnh::Prontuario::Infracoes().size();
    // What a kill after each write would leave: the balance and whether the record holds the fine.
    std::vector<std::pair<int, bool>> noDisco;
    // The listener reads the file back after each save, so it sees what is on disk and not what is
    // held in memory.
    const ListenerToken escuta = Settings::saved().add(this, [&](bool escrito) {
        const Result<Json> arquivo = Json::parse(Files::readText(Settings::filePath()).valueOr(""));
        ASSERT_TRUE(escrito && arquivo);
        const Json& prontuario = (*arquivo)["strings"][std::string(KelsaCnh::Prontuario::k_Chave)];
        noDisco.emplace_back((*arquivo)["ints"]["KelsaEconomia.saldo"].asInt(),
                             prontuario.isString() &&
                                 prontuario.asString().find("Dirigir sem habilitacao") != std::string::npos);
    });
    ASSERT_TRUE(painel().Tocar("PAGAR MULTA  R$ 1.000,00"));
    // It is removed straight after the payment because it writes into a local list, and later
    // saves have no place in it.
    Settings::saved().remove(escuta);
    // Without at least one save the loop below would pass having compared nothing.
    ASSERT_FALSE(noDisco.empty());
    // In each saved file the two must agree: either the balance is already 50000 and the fine is
    // recorded, or neither is so.
    for (const auto& [saldo, registrada] : noDisco)
        EXPECT_EQ(saldo == 50000, registrada) << "the fine and its record reach the disk together";
    EXPECT_EQ(Carteira::Centavos(), 50000);
    ASSERT_EQ(KelsaCnh::Prontuario::Infracoes().size(), antes + 1);
    // The new fine is read from the front of the record.
    const KelsaCnh::Infracao& multa = KelsaCnh::Prontuario::Infracoes().front();
    EXPECT_EQ(multa.Descricao, "Dirigir sem habilitacao");
    EXPECT_EQ(multa.Local, "Av. Beira-Mar");
    EXPECT_EQ(multa.Centavos, 100000);
    EXPECT_TRUE(multa.Paga);
    EXPECT_EQ(blitz->Veredito(), "multa paga");
    EXPECT_FALSE(Blitz::TravaOVeiculo());
    EXPECT_EQ(painel().Selo(), "MULTA PAGA  •  R$ 1.000,00");
    EXPECT_EQ(painel().Rotulos().back(), "SEGUIR VIAGEM");

    // Riding off more than 6 m closes the card and lets him go.
    standAt(0);
    run(0.3);
    EXPECT_FALSE(PainelDaBlitz::Aberto());
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);

    // Back after the three minutes with R$ 400,00 left, he gives himself up.
    run(GerenteDaBlitz::k_SegundosLiberado);
    // R$ 500,00 less R$ 100,00 leaves R$ 400,00, too little for the fine, so the card offers
    // surrender where it offered payment.
    Carteira::Debitar(10000, "teste", KelsaEconomia::TipoDeLancamento::Multa);
    stopAndOpenTheCard();
    painel().Tocar("APRESENTAR HABILITAÇÃO");
    run(1.7);
    EXPECT_TRUE(painel().Fala().ends_with(" Seu saldo não cobre a multa."));
    EXPECT_EQ(painel().Rotulos(), (std::vector<std::string>{"SALDO INSUFICIENTE", "SE ENTREGAR", "FUGIR"}));
    EXPECT_FALSE(painel().Tocar("SALDO INSUFICIENTE")) << "greyed out";
    ASSERT_TRUE(painel().Tocar("SE ENTREGAR"));
    // Giving himself up starts the arrest, and in the same call the block ends, its place closes
    // and the card goes away.
    EXPECT_TRUE(ZavivuvAzuv::Captura::Prendendo());
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Encerrada);
    EXPECT_TRUE(entrada().Fechada);
    EXPECT_FALSE(PainelDaBlitz::Aberto());
}

TEST_F(BlitzTest, ASlowPassIsCalledBackAndAFastOneIsAFiveStarChase) {
    // An open place is on the map.
    ASSERT_TRUE(entrada().Marca->activeSelf());
    EXPECT_EQ(entrada().Marca->get<KelsaMapa::MarcaNoMapa>()->Categoria(), KelsaMapa::CategoriaDoMapa::Blitz);
    EXPECT_EQ(entrada().Marca->name(), "Blitz policial (Av. Beira-Mar)");

    standAt(-60);
    // He stops two metres short of the 48 m mark to show the palm still down; the next ride
    // crosses it.
    rideTo(-50, 18);
    const Ref<PolicialDaBlitz> policial = blitz->PolicialDaAbordagem();
    ASSERT_TRUE(policial);
    EXPECT_EQ(policial->QuerPare, 0) << "the palm goes up from 48 m";
    rideTo(-45, 18);
    EXPECT_EQ(policial->QuerPare, 1);
    rideTo(25, 18);
    // A slow pass is first answered with an order to pull over, and the block goes on watching to
    // see whether he obeys.
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "ENCOSTE O VEÍCULO! PARE AGORA!");
    EXPECT_EQ(takeLog(LogLevel::Info, "passou direto devagar (18 km/h): mandou encostar."), 1);

    // Riding on past the stretched stop section is a runaway.
    rideTo(45, 18);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Fuga);
    EXPECT_EQ(takeLog(LogLevel::Info, "fuga (furou a blitz (passou direto, 18 km/h)): 5 estrelas."), 1);
    // The wanted level jumps straight to five, with no smaller step before it.
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 5);
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "VOCÊ FUROU A BLITZ! A POLÍCIA ESTÁ ATRÁS DE VOCÊ");
    EXPECT_TRUE(entrada().Fechada);
    EXPECT_FALSE(Blitz::TravaOVeiculo());

    // Its bikes are let go, and its parked cars give way to chase cars within 1.8 s, whether or not the officers
    // got to them; with no spawner in the yard no reinforcement comes.
    run(2.5);
    // Once its bikes and cars have joined the chase, the block no longer holds them, so its
    // getters come back empty.
    EXPECT_FALSE(blitz->MotoDaBlitz(0));
    EXPECT_FALSE(blitz->Viatura(0));
    EXPECT_FALSE(blitz->Viatura(1));
    EXPECT_EQ(takeLog(LogLevel::Info, "OrlaSul: 2 motos da blitz na perseguicao."), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "OrlaSul: 2 viaturas da blitz na perseguicao, 0 reforcos chegando."), 1);
}

TEST_F(BlitzTest, TheWarningComesFromNinetyMetresAtAHundredAndThePoliceSwitchedOffTakeTheBlockDown) {
    standAt(-110);
    // At 100 km/h he covers about 0.46 m a frame, so he may overshoot -92 by that much and still
    // be outside the 90 m.
    rideTo(-92, 100);
    EXPECT_NE(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "BLITZ POLICIAL À FRENTE: REDUZA E PARE");
    rideTo(-84, 100); // a watch step comes every 2.8 m
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "BLITZ POLICIAL À FRENTE: REDUZA E PARE");

    ZavivuvAzuv::OpcoesDoJogo::SetViaturasLigadas(false);
    // No chase is running, so the switch takes the block down within 0.4 s, and its mark on the
    // map goes as well.
    run(0.4);
    EXPECT_FALSE(entrada().Montada);
    EXPECT_FALSE(entrada().Marca->activeSelf());
    EXPECT_EQ(takeLog(LogLevel::Info, "OrlaSul: desmontada (policia desligada)."), 1);
}

// The seizure tells the stolen-bike registry, which clears the flag: the block decides "stolen" before the impound
// starts, hands it on, and records no overdue instalment for a stolen bike.
TEST_F(BlitzTest, AStolenBikeIsDecidedOnceAndHandedToTheImpoundWithNoInstalmentRecorded) {
    const auto veiculo = bike->object()->add<KelsaVeiculos::VeiculoDaGaragem>();
    veiculo->m_Id = "XJ6Roubada";
    KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 100);
    // The ordinary stop comes first so that the card is open and the vehicle held. The seizure is
    // then put in place by hand, and the question about his licence is never pressed.
    stopAndOpenTheCard();
    BlitzTeste::Apreender(*blitz, veiculo, true);
    blitz->MostrarRemocao();
    EXPECT_EQ(painel().Selo(), "MOTO ROUBADA  •  APREENSÃO / SUSPENSÃO DA CNH");
    EXPECT_TRUE(painel().Fala().starts_with("Esta moto consta como roubada"));
    // The count is taken before the button so that the record can be compared after the impound
    // has begun.
    const size_t antes = KelsaCnh::Prontuario::Infracoes().size();
    ASSERT_TRUE(painel().Tocar("ACOMPANHAR O POLICIAL"));
    EXPECT_EQ(blitz->Veredito(), "removido");
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Encerrada);
    ASSERT_TRUE(KelsaGuincho::ApreensaoDoVeiculo::CenaAtual());
    // The scene must carry the block's own decision, because by then the registry no longer says
    // that the bike is stolen.
    EXPECT_TRUE(KelsaGuincho::ApreensaoDoVeiculo::CenaAtual()->d->Roubada);
    EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().size(), antes) << "no \"Veiculo com financiamento atrasado\"";
    EXPECT_EQ(takeLog(LogLevel::Info, "XJ6: removido ao patio (blitz OrlaSul, cnh sim, pontos 0)."), 1);
}

TEST_F(BlitzTest, NearerThanAHundredAndSeventyFiveMetresABlockIsBuiltOnlyOutOfSight) {
    // From 400 m the block built by the fixture is taken down, so the rest of the test starts with
    // nothing standing.
    standAt(-400);
    run(0.5);
    EXPECT_FALSE(entrada().Montada);
    EXPECT_EQ(takeLog(LogLevel::Info, "OrlaSul: desmontada (jogador a 400 m)."), 1);

    standAt(-170);
    run(1.5);
    EXPECT_FALSE(entrada().Montada) << "he looks at the place from 170 m";
    // Turning him round on the spot changes what he sees and not how far away he is, which shows
    // that sight was the reason for waiting.
    bike->transform()->setRotation(Quat::euler(0, lugar->Rumo + 180, 0));
    Physics::sync();
    EXPECT_TRUE(runUntil([&] { return bool(entrada().Montada); }, 2)) << "with his back to it, it goes up";
}

TEST_F(BlitzTest, TurningBackFromTheStopSectionIsARunawayAndAClosedPlaceReopensOnlyOutOfSight) {
    // He rolls at 8 km/h and does not stand, so he enters the stop section without being
    // approached.
    standAt(-10, 8);
    run(0.3);
    ASSERT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    // Having entered, he is moved back upstream and turned. Riding away counts as turning back
    // because of that earlier entry.
    standAt(-25);
    bike->transform()->setRotation(Quat::euler(0, lugar->Rumo + 180, 0));
    Physics::sync();
    for (int i = 0; i < 120 && blitz->EstadoAtual() == Blitz::Estado::Vigiando; ++i) {
        // He is driven against the lane's direction, hence the minus sign. The loop ends with the
        // first change of state, or after two seconds.
        bike->get<RigidBody>()->setVelocity(-lugar->Frente * (25 / 3.6f) +
                                            Vec3::up() * bike->get<RigidBody>()->velocity().y);
        frame();
    }
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Fuga);
    EXPECT_EQ(takeLog(LogLevel::Info, "fuga (deu meia-volta na blitz a 25 km/h): 5 estrelas."), 1);
    ASSERT_TRUE(entrada().Fechada);
    EXPECT_FALSE(entrada().Marca->activeSelf()) << "a closed place leaves the map";

    // A block in a chase stays until he is beyond 330 m.
    run(1);
    EXPECT_TRUE(entrada().Montada);
    standAt(-340);
    run(0.5);
    EXPECT_FALSE(entrada().Montada);
    // Two conditions are met here: the closing time has run out, and at 340 m he cannot see the
    // place open again.
    run(GerenteDaBlitz::k_SegundosFechada);
    EXPECT_FALSE(entrada().Fechada) << "300 s later, 340 m away";
    EXPECT_EQ(takeLog(LogLevel::Info, "OrlaSul: reaberta."), 1);
}

TEST_F(BlitzTest, APlayerOnFootInTheLaneIsNeverStopped) {
    tap(Key::F);
    ASSERT_TRUE(reaches(RideState::OnFoot, 6));
    // This is the spot and heading at which a rider is stopped, and three seconds is longer than a
    // stop needs, so being on foot is the one difference.
    player->place(lugar->Mundo(-8, lugar->Parada.y), Quat::euler(0, lugar->Rumo, 0));
    run(3);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    EXPECT_FALSE(PainelDaBlitz::Aberto());
}

TEST_F(BlitzTest, AWantedPlayerComingWithinNinetyMetresTurnsTheBlockIntoAChaseRaisingTheStarsForItsUnits) {
    standAt(-130);
    // The chase is started at his position before the star is forced, so the block meets a player
    // who is wanted already.
    ZavivuvAzuv::CoordenadorDaPolicia::ForcarInicio(player->position());
    ZavivuvAzuv::NivelDeProcura::Forcar(1);
    run(0.5);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando) << "130 m away";
    // Its patrol cars count one each and the bike pair one: the stars rise past two until the profile holds them.
    const int novas = int(bool(blitz->Viatura(0))) + int(bool(blitz->Viatura(1))) +
                      int(blitz->MotoDaBlitz(0) || blitz->MotoDaBlitz(1));
    // With both cars and the bikes there are three new units and level 4 is needed; with fewer,
    // level 2 holds them. The count comes from what the block really has, so the test works with
    // or without its cars.
    const int nivel = Blitz::NivelQueComporta(2, novas);
    EXPECT_EQ(nivel, novas == 3 ? 4 : 2);
    standAt(-80);
    // At 80 m he is within the 90 m, and the chase begins although he has done nothing at the
    // block itself.
    run(0.5);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Fuga);
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), nivel);
    EXPECT_EQ(takeLog(LogLevel::Info, "procurado (1 estrelas) chegando a 80 m"), 1);
    EXPECT_TRUE(entrada().Fechada);
}

TEST_F(BlitzTest, ADrivingSchoolStudentIsWavedOnOnceAnApproachAndNeverStopped) {
    ASSERT_TRUE(KelsaTrabalhos::Trabalhos::Tomar("Autoescola"));
    standAt(-30);
    rideTo(-27, 12);
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "BLITZ: AULA DA AUTOESCOLA, PODE SEGUIR");
    // A block without an officer has nobody to wave, so the value falls back to 1 and the check
    // passes.
    EXPECT_GT(blitz->PolicialDaAbordagem() ? blitz->PolicialDaAbordagem()->QuerAceno : 1.0f, 0.5f);
    standAt(-8);
    run(3);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando) << "a student is not stopped";
    EXPECT_EQ(takeLog(LogLevel::Info, "aluno da autoescola (moto) passando: policial acena, pode seguir."), 1)
        << "announced once an approach";
    // The watch runs many times during the three seconds, so a single line shows that the notice
    // is held back after the first.
    EXPECT_EQ(takeLog(LogLevel::Info, "na blitz, mas nao aborda (exame da autoescola)."), 1) << "once a stay";
    // The job is handed back so that the school does not go on holding it after the test.
    KelsaTrabalhos::Trabalhos::Soltar("Autoescola");
}

TEST_F(BlitzTest, AtTheWindowsEndABlockInSightStaysAndGoesOnceHeIsAwayAndTurned) {
    ASSERT_TRUE(KelsaClima::SistemaClimatico::Instancia()) << "the yard keeps the town's clock";
    standAt(-100);
    run(0.5);
    // 11.2 is 11h12, past the end of this place's hours.
    KelsaClima::SistemaClimatico::FixarHora(11.2f);
    run(1);
    EXPECT_TRUE(entrada().Montada) << "he is looking at it from 100 m";
    // The entry stays active while the block stands, so the end of the hours shows up when it is
    // taken down and not before.
    EXPECT_TRUE(entrada().Ativa);
    standAt(-160);
    bike->transform()->setRotation(Quat::euler(0, lugar->Rumo + 180, 0));
    Physics::sync();
    EXPECT_TRUE(runUntil([&] { return !entrada().Montada; }, 2));
    EXPECT_FALSE(entrada().Ativa);
    EXPECT_FALSE(entrada().Marca->activeSelf());
    EXPECT_EQ(takeLog(LogLevel::Info, "OrlaSul: encerrada pelo horario (11h"), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "OrlaSul: desmontada (fim do horario)."), 1);
    KelsaClima::SistemaClimatico::FixarHora(-1);
}

TEST_F(BlitzTest, TheWrongWayOnTheFarLanesIsIgnoredUnlessHeCrawls) {
    // From 22 m past the point towards its upstream side, the other way, on the far lanes.
    const auto contraMao = [&](float kmh, float ate) {
        // The second number places him across the road: -7 is on the far lanes, away from the
        // watched one.
        Vec3 ponto = lugar->Mundo(22, -7);
        ponto.y = bike->transform()->position().y;
        bike->transform()->setPose(ponto, Quat::euler(0, lugar->Rumo + 180, 0));
        Physics::sync();
        // Riding this way makes the distance along the lane fall, so the loop runs while he is
        // still above the target.
        for (int i = 0; i < 3000 && lugar->Local(player->position()).x > ate; ++i) {
            bike->get<RigidBody>()->setVelocity(-lugar->Frente * (kmh / 3.6f) +
                                                Vec3::up() * bike->get<RigidBody>()->velocity().y);
            frame();
            if (blitz->EstadoAtual() != Blitz::Estado::Vigiando) return;
        }
    };
    contraMao(40, -40); // had he entered, this would be turning back: a runaway
    run(1);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    // The log is checked as well as the state, since an order to pull over would leave the block
    // watching.
    EXPECT_EQ(takeLog(LogLevel::Info, "mandou encostar"), 0);

    // Crawling in at 7 km/h he enters: standing there, he is stopped.
    contraMao(7, 5);
    // The crawl ended with him still moving, and he has to be stopped outright before the second
    // of standing can begin.
    bike->get<RigidBody>()->setVelocity({});
    EXPECT_TRUE(runUntil([&] { return blitz->EstadoAtual() == Blitz::Estado::Abordando; }, 2));
}

TEST_F(BlitzTest, CreepingForwardBeforeTheSecondIsUpStartsItAgain) {
    standAt(0);
    run(0.6);
    ASSERT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando) << "0.6 s still";
    for (int i = 0; i < 30; ++i) {
        // Thirty frames at 6 km/h carry him about 0.8 m, so he stays within the stop section and
        // it is the movement alone that resets the count.
        bike->get<RigidBody>()->setVelocity(lugar->Frente * (6 / 3.6f) +
                                            Vec3::up() * bike->get<RigidBody>()->velocity().y);
        frame();
    }
    bike->get<RigidBody>()->setVelocity({});
    // Had the first 0.6 s been kept, this would make 1.4 s and he would have been stopped. Counted
    // afresh it is 0.8 s, and the half second below completes it.
    run(0.8);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando) << "the second starts again after creeping";
    EXPECT_TRUE(runUntil([&] { return blitz->EstadoAtual() == Blitz::Estado::Abordando; }, 0.5));
}

TEST_F(BlitzTest, HittingAnOfficerIsARunawayExceptASlowNudgeJustAfterBeingLetGo) {
    const Ref<RigidBody> corpo = bike->get<RigidBody>();
    const Ref<PolicialDaBlitz> policial = blitz->PolicialDaAbordagem();
    // No body is passed, so the hit cannot be traced to his vehicle and is ignored even at 9 m/s.
    blitz->AoAtingirPolicial(policial, nullptr, 9);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando) << "only his own vehicle counts";

    // Let go a moment ago: a 3 m/s nudge is forgiven, 7 m/s is not.
    KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 100);
    stopAndOpenTheCard();
    painel().Tocar("APRESENTAR HABILITAÇÃO");
    run(1.7);
    // The button ends the stop at once, where an untouched card would stay open for six seconds.
    ASSERT_TRUE(painel().Tocar("SEGUIR VIAGEM"));
    run(0.1);
    ASSERT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    // About two seconds after the release he is still within the time in which a nudge is
    // forgiven, so speed decides between the next two hits.
    run(2);
    blitz->AoAtingirPolicial(policial, corpo, 3);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    blitz->AoAtingirPolicial(policial, corpo, 7);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Fuga);
    EXPECT_EQ(takeLog(LogLevel::Info, "fuga (atropelou um policial a 25 km/h): 5 estrelas."), 1);
}

// Only the first seconds after a release forgive a nudge: a rider the block never let go has nothing to forgive.
TEST_F(BlitzTest, ASlowHitFromARiderNeverLetGoIsARunaway) {
    ASSERT_EQ(blitz->EstadoAtual(), Blitz::Estado::Vigiando);
    // The speed is the one forgiven in the test above; 3 m/s is 10.8 km/h, which the log rounds to
    // 11.
    blitz->AoAtingirPolicial(blitz->PolicialDaAbordagem(), bike->get<RigidBody>(), 3);
    EXPECT_EQ(blitz->EstadoAtual(), Blitz::Estado::Fuga);
    EXPECT_EQ(takeLog(LogLevel::Info, "fuga (atropelou um policial a 11 km/h): 5 estrelas."), 1);
}

TEST(GerenteDaBlitzTest, TheClockWrapsTheDay) {
    const std::pair<float, std::string_view> casos[] = {
        {7.5f, "07h30"}, {23.999f, "23h59"}, {24, "00h00"}, {-0.5f, "23h30"}};
    // Minutes are cut off and not rounded, so 23.999 stays at 23h59. Hours outside the day are
    // brought back into it: -0.5 becomes 23.5.
    for (const auto& [hora, texto] : casos) EXPECT_EQ(GerenteDaBlitz::Relogio(hora), texto);
    EXPECT_EQ(Blitz::Saudacao(11.99f), "Bom dia");
    // Each greeting begins exactly on its hour, so 12 is already afternoon and 18 already night.
    // Night also covers the early hours, as 4.9 shows.
    EXPECT_EQ(Blitz::Saudacao(12), "Boa tarde");
    EXPECT_EQ(Blitz::Saudacao(18), "Boa noite");
    EXPECT_EQ(Blitz::Saudacao(4.9f), "Boa noite");
}

} // namespace
