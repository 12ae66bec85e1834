/*
 * Exercises the motorcycle ride-hailing job end to end: the driver's record, offers, pick-up,
 * trip, drop-off and the ways a ride can fail. The record tests call PerfilDoMotorista directly,
 * while the rest run the ride controller in a simulated yard. There the helpers build on one
 * another: oferecer gets an offer, viajar accepts it and seats a passenger by hand, and a test
 * then changes one condition and lets simulated time run until the state changes. Ratings, wallet,
 * job lock, language and settings are reached through static calls, so tests put them into a known
 * state before relying on them. Elapsed times are simulated seconds, and many checks sit just on
 * either side of a limit.
 */
#include "game/bike/rider/RidingYard.h"
#include "game/boot/language/Idioma.h"

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/PerfilDoMotorista.h"
#include "game/people/corrida/AvaliacaoDaCorrida.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/Habilitacao.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"

#include <gtest/gtest.h>

using namespace KelsaUber;
using E = EstadoDaCorrida;
using Modo = PassageiroDeMoto::Modo;
using KelsaTrabalhos::AvisoDeAcao;

// Adds nothing to GameTest: these tests need settings and logs but no yard, bike or ride
// controller.
class PerfilTest : public GameTest {};

TEST_F(PerfilTest, TheFareFactorFollowsTheAverageOnceThreeRatingsExist) {
    // Pairs a list of ratings with the fare factor it must give. The third list has thirteen fives
    // and seven fours, an average of 93 / 20 = 4.65. That lies on a straight line between 4.5
    // (1.10) and 5 (1.30): 1.10 + 0.15 / 0.5 x 0.20 = 1.16. Two fives give 1.0, as there are fewer
    // than three ratings.
    const std::pair<std::vector<int>, float> casos[] = {
        {{5, 5}, 1.0f},      {{5, 5, 5}, 1.30f}, {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4}, 1.16f},
        {{2, 2, 2}, 0.625f}, {{1, 1, 1}, 0.55f}, {{0, 0, 0}, 0.55f}, // the floor holds
        {{4, 4, 4}, 1.0f},   {{3, 3, 3}, 0.70f}, {{5, 4, 4, 5}, 1.10f}};
    for (const auto& [notas, fator] : casos) {
        // The record is static, so without this wipe the ratings of the previous case would enter
        // the next average.
        PerfilDoMotorista::Esquecer();
        for (const int n : notas) PerfilDoMotorista::Registrar(n, 0);
        EXPECT_NEAR(PerfilDoMotorista::FatorDaNota(), fator, 0.002f) << notas.size() << " ratings";
    }
    PerfilDoMotorista::Esquecer();
    PerfilDoMotorista::Registrar(5, 0);
    PerfilDoMotorista::Registrar(5, 0);
    // Below three ratings the text is a word, matching the neutral factor; the third rating turns
    // it into a number. Here 5, 5 and 4 average 14 / 3, shown as 4,67.
    EXPECT_EQ(PerfilDoMotorista::TextoDaNota(), "NOVO");
    PerfilDoMotorista::Registrar(4, 0);
    EXPECT_EQ(PerfilDoMotorista::TextoDaNota(), "4,67");
    // The decimal mark follows the current language although the stored ratings are unchanged.
    // Portuguese is put back afterwards because the language is a global choice.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    EXPECT_EQ(PerfilDoMotorista::TextoDaNota(), "4.67");
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
}

TEST_F(PerfilTest, StreaksCancellationsAndTheLastThirtyRatings) {
    // Twelve good paid rides make a streak of 12. The bonus grows by 0.06 a step and stops at ten
    // steps, hence 0.6 and not 0.72 or more.
    for (int i = 0; i < 12; ++i) PerfilDoMotorista::Registrar(5, 1000);
    EXPECT_FLOAT_EQ(PerfilDoMotorista::BonusDaProxima(), 0.6f); // capped at ten steps
    // The flag says whether the cancellation was the driver's fault. False leaves the streak at
    // 12; true sets it to zero but keeps the best streak.
    PerfilDoMotorista::ContarCancelamento(false);
    EXPECT_EQ(PerfilDoMotorista::Sequencia(), 12) << "not his fault";
    PerfilDoMotorista::ContarCancelamento(true);
    EXPECT_EQ(PerfilDoMotorista::Sequencia(), 0);
    // With a streak of zero the next ride is already worth one step, so the bonus does not start
    // from nothing.
    EXPECT_FLOAT_EQ(PerfilDoMotorista::BonusDaProxima(), 0.06f);
    EXPECT_EQ(PerfilDoMotorista::MelhorSequencia(), 12);

    // Twelve fives plus eighteen ones fill the list to exactly 30, so the rating added after the
    // loop is the one that must push an old one out.
    for (int i = 0; i < 18; ++i) PerfilDoMotorista::Registrar(1, 0);
    EXPECT_EQ(PerfilDoMotorista::D().Notas.size(), 30u);
    // A zero is stored as a real rating at the end of the list and also raises Fugas. It pays
    // nothing, so the ride count stays at the twelve rides of 1000 centavos, 12000 in total.
    PerfilDoMotorista::Registrar(0, 0);
    ASSERT_EQ(PerfilDoMotorista::D().Notas.size(), 30u);
    EXPECT_EQ(PerfilDoMotorista::D().Notas.back(), 0);
    EXPECT_EQ(PerfilDoMotorista::D().Fugas, 1);
    EXPECT_EQ(PerfilDoMotorista::Corridas(), 12) << "only paid rides count";
    EXPECT_EQ(PerfilDoMotorista::TotalCentavos(), 12000);

    // Offers and acceptances are counted apart: three accepted out of four offered is 0.75.
    for (int i = 0; i < 4; ++i) PerfilDoMotorista::ContarOferta();
    for (int i = 0; i < 3; ++i) PerfilDoMotorista::ContarAceite();
    EXPECT_FLOAT_EQ(PerfilDoMotorista::TaxaDeAceitacao(), 0.75f);
}

TEST_F(PerfilTest, TheRecordSurvivesARestartAndRubbishReadsAsNewWithOneWarning) {
    PerfilDoMotorista::Registrar(5, 59800);
    PerfilDoMotorista::ContarOferta();
    // Everything checked below must come back from the saved settings: the ride count, today's
    // earnings and the offer counter.
    restartGame();
    EXPECT_EQ(PerfilDoMotorista::Corridas(), 1);
    EXPECT_EQ(PerfilDoMotorista::HojeCentavos(), 59800);
    EXPECT_EQ(PerfilDoMotorista::D().Ofertas, 1);

    // Yesterday's earnings do not count today, and the total keeps growing.
    PerfilDoMotorista::D().Dia = "2000-01-01";
    // The stored day is now an old one, so this registration must begin a new daily sum: today
    // holds 47900 alone, while the total is 59800 + 47900 = 107700.
    PerfilDoMotorista::Registrar(4, 47900);
    EXPECT_EQ(PerfilDoMotorista::HojeCentavos(), 47900);
    EXPECT_EQ(PerfilDoMotorista::TotalCentavos(), 59800 + 47900);

    // Three different ways to be unreadable: a cut-off object, valid JSON that is an array and not
    // an object, and control bytes followed by text.
    const char* lixos[] = {"{Notas:", "[1, 2]", "\x01\x02 nada"};
    for (const char* lixo : lixos) {
        Settings::setString(PerfilDoMotorista::k_Chave, lixo);
        restartGame();
        EXPECT_EQ(PerfilDoMotorista::Corridas(), 0) << lixo;
        EXPECT_EQ(PerfilDoMotorista::TextoDaNota(), "NOVO");
        // Exactly one warning per bad record, even though the profile has been read more than once
        // by then.
        EXPECT_EQ(takeLog(LogLevel::Warning, "ficha do motorista ilegivel"), 1) << lixo;
    }
    // Numbers out of range keep the ratings within their scale.
    Settings::setString(PerfilDoMotorista::k_Chave, R"({"Notas": [9, -4, 5], "Sequencia": 2})");
    restartGame();
    // Ratings are clamped to 0..5 one by one: 9 becomes 5, -4 becomes 0 and 5 stays. A bad rating
    // does not discard the rest of the record, so the streak of 2 survives.
    EXPECT_EQ(PerfilDoMotorista::D().Notas, (std::vector<int32_t>{5, 0, 5}));
    EXPECT_EQ(PerfilDoMotorista::Sequencia(), 2);
}

/// The yard with the ride job and three places along +z.
class UberTest : public RidingYard {
protected:
    // Reuses a ride controller if one already exists and creates it otherwise. The places at 100,
    // 900 and 1400 m are what the offer builder has to choose from, and the notices are recorded
    // so that avisou can search them later.
    UberTest() {
        if (!GerenteDoUberMoto::Instancia()) BootDoUberMoto::Criar();
        g = GerenteDoUberMoto::Instancia();
        for (const float z : {100.0f, 900.0f, 1400.0f}) lugar(z);
        KelsaTrabalhos::Avisos::AoAvisar.add(
            this, [this](const std::string& frase, const std::string&) { avisos.push_back(frase); });
    }

    // Puts a delivery destination on the z axis, so its z is also its distance from the origin.
    // The street name is cut to whole metres: 100.0 becomes "Rua 100", which the offer test looks
    // for.
    Ref<KelsaDelivery::DeliveryDestination> lugar(float z) {
        const Ref<SceneObject> o = SceneObject::create(fmt::format("Casa {}", z));
        o->transform()->setPosition({0, 0, z});
        const auto d = o->add<KelsaDelivery::DeliveryDestination>();
        d->m_Endereco = fmt::format("Rua {}", int(z));
        return d;
    }

    // Looks for the phrase inside any notice since the fixture was built. The list is not cleared,
    // so a match tells that the notice was given at some point, not that it was the latest.
    bool avisou(std::string_view frase) const {
        return std::ranges::any_of(avisos, [&](const std::string& a) { return a.find(frase) != std::string::npos; });
    }

    /// An offer of a 1 km ride, as the builder makes it for a new driver.
    void oferecer() {
        // Going online is refused without the motorcycle licence, so it has to be granted before
        // FicarOnline.
        KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 95);
        g->FicarOnline();
        // A fatal assertion needs a function that returns void, and it leaves this helper only:
        // the calling test goes on. viajar returns a passenger and therefore uses EXPECT instead.
        ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Oferta; }, 8));
    }

    /// Straight to the trip with a seated passenger on the yard's bike, the player riding it.
    Ref<PassageiroDeMoto> viajar(float metros = 1000) {
        oferecer();
        // Replaces the offer's own trip with fixed values before accepting, so the fare checks do
        // not depend on which places the builder picked. The base fare of 56400 is what the later
        // pay figures start from.
        g->m_Corrida->PontoDeDestino = lugar(metros)->transform();
        g->m_Corrida->MetrosDaViagem = metros;
        g->m_Corrida->CentavosBase = 56400;
        g->Aceitar();
        EXPECT_EQ(g->m_Estado, E::IndoBuscar);
        // The passenger is made and seated at once, skipping the wait, the walk and the climb. The
        // controller's fields are filled by hand, and Embarcando is entered first because
        // ComecarAViagem takes the ride from boarding to the trip.
        const Ref<PassageiroDeMoto> p = PassageiroDeMoto::Criar("drake", {-1.5f, 0, -0.5f}, 0);
        EXPECT_TRUE(p);
        g->m_Passageiro = p;
        g->m_Garupa = GarupaDaMoto::De(bike);
        EXPECT_TRUE(p->SentarNaGarupaNaHora(g->m_Garupa));
        g->Transicionar(E::Embarcando);
        g->ComecarAViagem();
        EXPECT_EQ(g->m_Estado, E::EmViagem);
        return p;
    }

    Ref<GerenteDoUberMoto> g;
    std::vector<std::string> avisos;
};

TEST_F(UberTest, OnlineNeedsTheLicenceAndAnOfferComesAndExpires) {
    ASSERT_TRUE(g);
    // Asked without a licence, the controller stays offline and gives its reason as an action
    // message.
    g->FicarOnline();
    EXPECT_EQ(g->m_Estado, E::Offline);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Habilitação de moto obrigatória. Tire a sua na autoescola.");

    KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 95);
    const float online = Time::now();
    g->FicarOnline();
    EXPECT_EQ(g->m_Estado, E::Procurando);
    EXPECT_TRUE(avisou("Você está online no Vode Vova."));
    ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Oferta; }, 5));
    // The search takes a while on purpose: the offer must come no sooner than 2 s and no later
    // than 4.2 s after going online.
    EXPECT_GE(Time::now() - online, 2);
    EXPECT_LE(Time::now() - online, 4.2f);

    // The player stands near the origin: the only pick-up within 60-700 m is 100 m away, and the only trip of
    // 220-1100 m from there is 800 m long.
    const CorridaDeMoto& c = *g->m_Corrida;
    EXPECT_EQ(c.EnderecoDeEmbarque, KelsaIdioma::Idioma::Nome("Rua 100"));
    EXPECT_EQ(c.EnderecoDeDestino, KelsaIdioma::Idioma::Nome("Rua 900"));
    EXPECT_EQ(c.Passageiro, KelsaUber::ElencoDePassageiros::NomeNoTexto(c.Skin));
    EXPECT_NEAR(c.MetrosDaViagem, 800, 0.01f);
    // 195 x 1.04 is 202.80, plus 310 is 512.80 reais. The expected fare is that in whole reais,
    // 513, written as 51300 centavos.
    EXPECT_EQ(c.CentavosBase, 51300); // 310 + 195 x 1.04 reais
    EXPECT_EQ(c.Minutos, 4);
    EXPECT_GE(c.NotaDoPassageiro, 4.6f);
    EXPECT_EQ(c.Id, 1);
    // The setting holds the next id to hand out, so with ride 1 on offer it already reads 2. Ids
    // must not repeat, since the wallet pays an id once.
    EXPECT_EQ(Settings::getInt(GerenteDoUberMoto::k_ChaveDoId), 2);
    EXPECT_EQ(PerfilDoMotorista::D().Ofertas, 1);
    // The notice tells the trip as the app's card does, by the roads (800 m straight, 1,04 km by the roads).
    EXPECT_TRUE(avisou("Vode Vova: nova corrida de " + c.Passageiro + " (1,0 km, até "));

    // Left unanswered, the offer lapses and the controller goes back to searching, still online.
    // The lapse leaves one offer and no acceptance in the record.
    run(25.2);
    EXPECT_EQ(g->m_Estado, E::Procurando);
    EXPECT_TRUE(avisou("A corrida expirou."));
    EXPECT_EQ(PerfilDoMotorista::D().Aceites, 0);
}

TEST_F(UberTest, AnotherJobKeepsTheOfferOpenWithItsRefusal) {
    oferecer();
    // The jobs share one lock, taken under a name. While the delivery job holds it, accepting is
    // refused, but the offer is kept so the player can try again.
    ASSERT_TRUE(KelsaTrabalhos::Trabalhos::Tomar("Entrega"));
    g->Aceitar();
    EXPECT_EQ(g->m_Estado, E::Oferta);
    EXPECT_EQ(g->UltimaRecusa(), "Termine o serviço de Entrega primeiro.");
    // The refusal text clears itself after a few seconds. The wait is well short of the offer's
    // own life of about 25 s, so the same offer can still be accepted below.
    run(6.1);
    EXPECT_EQ(g->UltimaRecusa(), "");

    KelsaTrabalhos::Trabalhos::Soltar("Entrega");
    g->Aceitar();
    EXPECT_EQ(g->m_Estado, E::IndoBuscar);
    EXPECT_EQ(KelsaTrabalhos::Trabalhos::Dono(), "UberMoto");
    // Going offline in the middle of a ride must release the lock too, or no other job could
    // start.
    g->FicarOffline();
    EXPECT_EQ(KelsaTrabalhos::Trabalhos::Dono(), "") << "the lock goes with the ride";
}

TEST_F(UberTest, ThePartnerAndARideShutEachOtherOut) {
    using KelsaParceiro::ParceiroDoJogador;
    // The partner system is added only when none is running yet, since it is reached through a
    // single instance.
    if (!ParceiroDoJogador::Instancia()) SceneObject::create("Sistema do Parceiro")->add<ParceiroDoJogador>();
    oferecer();
    // Chamar returns the reason for a refusal, so an empty text means that the partner was called.
    ASSERT_EQ(ParceiroDoJogador::Chamar("drake"), "");
    g->Aceitar();
    EXPECT_EQ(g->m_Estado, E::Oferta) << "the offer stays open";
    EXPECT_EQ(g->UltimaRecusa(), "Dispense seu parceiro (app Parceiro) para aceitar corridas: a garupa é dele.");
    // It names the app as the phone names it in each language.
    using KelsaIdioma::Idioma;
    // The refusal is kept in Portuguese and translated when read. The app's name is translated
    // separately, and the sentence must contain that same name in each language of the list.
    for (const KelsaIdioma::Lingua lingua : KelsaIdioma::k_Linguas) {
        Idioma::Mudar(lingua);
        EXPECT_NE(Idioma::Traduzir(g->UltimaRecusa()).find(Idioma::Traduzir("Parceiro")), std::string::npos)
            << Idioma::Traduzir(g->UltimaRecusa());
    }
    Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
    // The dismissal is sent once m_NaCortina is false, and the partner leaves some time after it,
    // so both moments are awaited. The two waits take at most 6 s, which leaves the offer open for
    // the second try.
    ASSERT_TRUE(runUntil([] { return !ParceiroDoJogador::Instancia()->m_NaCortina; }, 3));
    ParceiroDoJogador::Dispensar();
    ASSERT_TRUE(runUntil([] { return !ParceiroDoJogador::Ativo(); }, 3));

    g->Aceitar();
    ASSERT_EQ(g->m_Estado, E::IndoBuscar);
    // The exclusion also works the other way: with a ride accepted, calling the partner returns a
    // reason and leaves none active.
    EXPECT_EQ(ParceiroDoJogador::Chamar("drake"), "Termine a corrida do app antes.");
    EXPECT_FALSE(ParceiroDoJogador::Ativo());
}

TEST_F(UberTest, ADropOffWithinFifteenMetresPaysByTheStarsAndOnlyOnce) {
    getOn();
    const Ref<PassageiroDeMoto> p = viajar();
    const int antes = KelsaEconomia::Carteira::Centavos();
    // 16 m short of the destination: no drop-off, however long he waits.
    g->m_Corrida->PontoDeDestino->setPosition(bike->transform()->position() + Vec3{16, 0, 0});
    // The bike stands still here for 1.5 s outside the drop-off radius. That standing time already
    // counts, so when the destination moves to 14 m the drop-off starts within 0.3 s.
    run(1.5);
    EXPECT_EQ(g->m_Estado, E::EmViagem);
    g->m_Corrida->PontoDeDestino->setPosition(bike->transform()->position() + Vec3{14, 0, 0});
    ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Desembarcando; }, 0.3)) << "it has stood for long enough";
    EXPECT_EQ(p->Atual(), Modo::Descendo);
    ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Concluida; }, 6)) << "once he is off";
    EXPECT_EQ(g->m_Corrida->EstrelasFinais, 5);
    // No complaint was made, so he gives five stars. The pay of 59800 matches the base of 56400
    // raised by 6 %, the first streak step: 59784, in whole reais 598.
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos() - antes, 59800);
    EXPECT_TRUE(avisou(" te deu 5 estrelas. + R$ 598,00."));
    EXPECT_EQ(g->m_Despedida, p) << "he walks away";
    EXPECT_EQ(PerfilDoMotorista::Sequencia(), 1);

    // The wallet pays an id once: the notice still shows the fare, the profile earns nothing.
    const int64_t ganhos = PerfilDoMotorista::TotalCentavos();
    run(6.5);
    viajar();
    // Gives the second ride the id that the first was paid under. The two complaints lower the
    // rating to four stars, and CentavosPagos still holds the fare of 47900, but the profile's
    // total must not move.
    g->m_Corrida->Id = 1;
    g->m_Corrida->Reportar("Passou muito perto dos carros!", 1);
    g->m_Corrida->Reportar("Passou muito perto dos carros!", 0.5f);
    // Concluir is called directly, without waiting for him to climb off, so the state that
    // normally precedes it is set by hand.
    g->Transicionar(E::Desembarcando);
    g->Concluir();
    EXPECT_EQ(g->m_Corrida->EstrelasFinais, 4);
    EXPECT_EQ(g->m_Corrida->CentavosPagos, 47900);
    EXPECT_EQ(PerfilDoMotorista::TotalCentavos(), ganhos);
    EXPECT_EQ(takeLog(LogLevel::Info, "(JA PAGA: nada creditado)"), 1);
}

TEST_F(UberTest, AKilledGameHoldsARidesPayAndItsRatingTogetherOrNeither) {
    getOn();
    viajar();
    g->Transicionar(E::Desembarcando);
    // What a kill after each write would leave: the balance, and how many ratings the driver's record holds.
    std::vector<std::pair<int, size_t>> noDisco;
    // Called after a settings write, this reads the file back from disk instead of asking the
    // game, so each entry is what a process killed at that moment would leave behind.
    const ListenerToken escuta = Settings::saved().add(this, [&](bool escrito) {
        const Result<Json> arquivo = Json::parse(Files::readText(Settings::filePath()).valueOr(""));
        ASSERT_TRUE(escrito && arquivo);
        // The driver's record is JSON stored as a string inside the settings JSON, so it is parsed
        // a second time. A missing record reads as an empty object and counts as zero ratings.
        const Json& perfil = (*arquivo)["strings"][std::string(PerfilDoMotorista::k_Chave)];
        const Result<Json> dados = Json::parse(perfil.isString() ? perfil.asString() : "{}");
        noDisco.emplace_back((*arquivo)["ints"]["KelsaEconomia.saldo"].asInt(),
                             dados && (*dados)["Notas"].isArray() ? (*dados)["Notas"].items().size() : 0);
    });
    const int antes = KelsaEconomia::Carteira::Centavos();
    g->Concluir();
    // The listener holds references to this test's local variables and must be gone before they
    // are.
    Settings::saved().remove(escuta);
    // Without a single recorded write the loop below would check nothing and pass.
    ASSERT_FALSE(noDisco.empty());
    // Compares two yes-or-no answers: either the file has both the new balance and the one rating,
    // or it has neither. Pay without rating, or rating without pay, fails.
    for (const auto& [saldo, notas] : noDisco)
        EXPECT_EQ(saldo == antes + 59800, notas == 1) << "the pay and its rating reach the disk together";
}

TEST_F(UberTest, EachEndOfARideCountsAsItShould) {
    getOn();
    // A police chase: zero stars, no pay, no cancellation.
    Ref<PassageiroDeMoto> p = viajar();
    // The controller is told directly how the ride ends; the test with a real pursuit checks that
    // the chase itself leads here.
    g->Encerrar("Você fugiu da polícia com o passageiro na garupa.");
    EXPECT_EQ(g->m_Estado, E::Encerrada);
    EXPECT_EQ(g->m_Corrida->EstrelasFinais, 0);
    EXPECT_EQ(PerfilDoMotorista::Canceladas(), 0);
    EXPECT_EQ(PerfilDoMotorista::D().Fugas, 1);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(),
              "CORRIDA ENCERRADA: Você fugiu da polícia com o passageiro na garupa. 0 ESTRELA, NADA RECEBIDO.");
    EXPECT_EQ(g->m_Despedida, p);
    // The bike stands still, so he climbs off; until then the next offer waits for him.
    ASSERT_TRUE(runUntil([&] { return !p || !p->NaGarupa(); }, 6));

    // Going offline with him seated: one star, and the fault is the driver's.
    g->FicarOffline();
    // Gives the driver a streak again, so that the zero expected after going offline shows a reset
    // and not a value that was already zero.
    PerfilDoMotorista::Registrar(5, 0);
    p = viajar();
    g->FicarOffline();
    EXPECT_EQ(g->m_Estado, E::Offline);
    EXPECT_EQ(PerfilDoMotorista::D().Notas.back(), 1);
    EXPECT_EQ(PerfilDoMotorista::Canceladas(), 1);
    EXPECT_EQ(PerfilDoMotorista::Sequencia(), 0);
    // The reference becomes empty once he is destroyed, so the wait ends either when he has left
    // the pillion or when he no longer exists.
    ASSERT_TRUE(runUntil([&] { return !p || !p->NaGarupa(); }, 6));

    // The impound ends a ride under way, and nothing else.
    GerenteDoUberMoto::AvisarApreensao();
    viajar();
    GerenteDoUberMoto::AvisarApreensao();
    // The earlier notice, sent with no ride under way, must have changed nothing, or viajar could
    // not have started this ride.
    EXPECT_EQ(g->m_Estado, E::Cancelada);
    EXPECT_EQ(g->m_Corrida->Motivo, "Sua moto foi apreendida na blitz.");
}

TEST_F(UberTest, APassengerOnThePillionHoldsTheBikeAndGetsOffFirst) {
    getOn();
    const Ref<PassageiroDeMoto> p = viajar();
    EXPECT_TRUE(GerenteDoUberMoto::GarupaOcupada(bike));
    EXPECT_TRUE(GerenteDoUberMoto::PassageiroNaGarupa());
    EXPECT_FALSE(GerenteDoUberMoto::TravaAMoto()) << "seated, he holds nothing";
    // Sets his mode by hand to show that the hold on the bike depends on it: climbing on locks the
    // bike, sitting does not.
    p->SetAtual(Modo::Subindo);
    EXPECT_TRUE(GerenteDoUberMoto::TravaAMoto());
    p->SetAtual(Modo::Sentado);

    // Moving: he asks the rider to stop first, and the rider stays on.
    launch(3);
    // True means the rider's dismount is held back. With the bike moving it leads to a message
    // only.
    EXPECT_TRUE(GerenteDoUberMoto::SeguraADescida(bike));
    frame();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(),
              "Pare a moto e aperte DESCER de novo: " + g->m_Corrida->Passageiro + " desce primeiro.");
    // No dismount stays pending, so the rider is not put off the bike later by a request made
    // while moving; he has to press again.
    EXPECT_LT(g->m_DescidaPedidaAte, 0);
    EXPECT_EQ(bike->State(), RideState::Riding);

    // Stopped 30 m short of the destination: he gets off there, and it ends as abandoned with one star.
    ASSERT_TRUE(runUntil([&] { return bike->get<RigidBody>()->velocity().length() < 0.3f; }, 6));
    // At 30 m the destination lies outside the 15 m radius, so standing still for 1.6 s does not
    // start a normal, paid drop-off.
    g->m_Corrida->PontoDeDestino->setPosition(bike->transform()->position() + Vec3{30, 0, 0});
    run(1.6);
    EXPECT_TRUE(GerenteDoUberMoto::SeguraADescida(bike));
    frame();
    EXPECT_EQ(g->m_Estado, E::Desembarcando);
    // This flag is what separates the two endings of the same climb-off: with it the ride ends as
    // cancelled, without it as completed.
    EXPECT_TRUE(g->m_Abandonou);
    ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Cancelada; }, 6));
    EXPECT_EQ(g->m_Corrida->EstrelasFinais, 1);
    EXPECT_EQ(g->m_Corrida->Motivo, g->m_Corrida->Passageiro + " desistiu: você largou ele na moto.");
}

TEST_F(UberTest, TheDepartingPassengerOnAParkedBikeBarsMountingItUntilHeIsOffAndSaysSoEveryTwoAndAHalfSeconds) {
    const Ref<PassageiroDeMoto> p = PassageiroDeMoto::Criar("drake", {-1.5f, 0, -0.5f}, 0);
    ASSERT_TRUE(p && p->SentarNaGarupaNaHora(GarupaDaMoto::De(bike)));
    // Hands the seated passenger over as a departing one, with no ride and nobody riding the bike.
    // From here the controller knows him through m_Despedida and not m_Passageiro.
    g->Despedir(p, {0, 0, 50}, false);
    EXPECT_TRUE(GerenteDoUberMoto::GarupaOcupada(bike));
    {
        // A next ride's passenger still waiting on foot does not hide the one on the pillion.
        const Ref<PassageiroDeMoto> esperando = PassageiroDeMoto::Criar("base", {6, 0, 6}, 0);
        // With both a waiting and a departing passenger present, the pillion check has to look at
        // both; stopping at the first would answer no.
        g->m_Passageiro = esperando;
        EXPECT_TRUE(GerenteDoUberMoto::PassageiroNaGarupa());
        g->m_Passageiro = nullptr;
        esperando->Sumir();
    }
    EXPECT_TRUE(GerenteDoUberMoto::BloqueiaMontar(bike));
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Espere " + KelsaIdioma::Idioma::Nome("Drake") + " descer da moto.");
    // The message is emptied so that the check half a second later can tell whether it was given
    // again. Mounting is still barred then, only without a repeated message.
    AvisoDeAcao::Limpar();
    run(0.5);
    EXPECT_EQ(p->Atual(), Modo::Descendo) << "the bike stands still";
    EXPECT_TRUE(GerenteDoUberMoto::BloqueiaMontar(bike));
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "") << "said at most every 2.5 s";

    // The forced stop after a scrape lasts while he is on the pillion, and ends once he is off.
    g->m_ParadaForcada = true;
    // The deadline is 25 s away, yet the hold must end within the 6 s allowed for the climb-off.
    // His leaving the pillion releases the bike, not the clock.
    g->m_ParadaForcadaAte = Time::now() + 25;
    EXPECT_TRUE(GerenteDoUberMoto::TravaAMoto());
    ASSERT_TRUE(runUntil([&] { return !p->NaGarupa(); }, 6));
    EXPECT_FALSE(GerenteDoUberMoto::TravaAMoto());
    EXPECT_FALSE(g->m_ParadaForcada);
    EXPECT_FALSE(GerenteDoUberMoto::GarupaOcupada(bike));
    EXPECT_EQ(g->m_Despedida, p) << "he walks away before he goes";
}

TEST_F(UberTest, TheWatchCancelsWhenTheBikeJumpsAndNamesTheCause) {
    getOn();
    const Ref<PassageiroDeMoto> p = viajar();
    // The watch compares the bike's position with the last one it stored, so it needs some frames
    // to have one before the jump.
    frame(2);
    ASSERT_EQ(p->Atual(), Modo::Sentado);
    ASSERT_TRUE(g->m_TemUltimaPos);
    // Forty metres at once is more than riding could cover between two frames, so it is taken as a
    // tow. The passenger is removed with the ride instead of walking off from an empty spot.
    bike->get<RigidBody>()->setPosition(bike->transform()->position() + Vec3{40, 0, 0});
    frame(2);
    EXPECT_EQ(g->m_Estado, E::Cancelada);
    EXPECT_EQ(g->m_Corrida->Motivo, "A moto foi rebocada.");
    EXPECT_EQ(g->m_Corrida->EstrelasFinais, 1) << "he was on board";
    EXPECT_FALSE(g->m_Despedida) << "never left behind where the bike was";
    EXPECT_FALSE(p);

    // Waiting out the patience before the passenger is on: pick-up distance / 5.5 + 120 s.
    g->FicarOffline();
    oferecer();
    // Set before Aceitar, which works out the patience: 55 / 5.5 + 120 = 130 s. The ride is
    // therefore still waiting at 129 s and cancelled by 130.5 s.
    g->m_Corrida->MetrosAteEmbarque = 55;
    g->m_Corrida->PontoDeEmbarque = lugar(600)->transform(); // too far for him to be made
    g->Aceitar();
    EXPECT_FLOAT_EQ(g->m_Paciencia, 130);
    run(129);
    EXPECT_EQ(g->m_Estado, E::IndoBuscar);
    run(1.5);
    EXPECT_EQ(g->m_Estado, E::Cancelada);
}

/// Holds the bike in a wheelie of that many degrees, as the driver's wheelie command does.
struct EmpinadaFixa : Behaviour {
    /// After the front-wheel probe writes its floor in the frame; the fender's ceiling stays in force.
    static constexpr int kOrder = 14960;
    float graus = 20;
    void onUpdate() {
        if (const Ref<Brivo_Pro::BrivoBikeController> moto = get<Brivo_Pro::BrivoBikeController>())
            moto->externalWheelieMin = graus;
    }
    // In the physics step the floor and the limit are both set to the wanted angle and the
    // rotation speed to zero, so the angle has no room to move. onUpdate sets the floor alone.
    void onPhysicsStep() {
        if (const Ref<Brivo_Pro::BrivoBikeController> moto = get<Brivo_Pro::BrivoBikeController>()) {
            moto->externalWheelieMin = moto->externalWheelieLimit = graus;
            moto->wheelieAngularVelocity = 0;
        }
    }
};

// The wheelie is then pinned on the fender's own ceiling, where its tip rests on the road.
TEST_F(UberTest, ScrapingTheRearInAWheelieForAThirdOfASecondEndsTheRideWithOneStarAndHoldsTheBike) {
    getOn();
    const Ref<PassageiroDeMoto> p = viajar();
    const Ref<Brivo_Pro::BrivoBikeController> controle = bike->Controlador();
    ASSERT_TRUE(controle);
    // Added to the controller's own object, because EmpinadaFixa looks for the controller on the
    // object it sits on.
    const Ref<EmpinadaFixa> empinada = controle->object()->add<EmpinadaFixa>();
    const auto paraBarro = controle->getInChildren<KelsaBikeIntegration::ParaBarroDanificavel>();
    ASSERT_TRUE(paraBarro);
    paraBarro->podeCapotar = false;
    // At the default 20 degrees the bike is well up but not scraping. A full second like that must
    // leave the trip running, which rules out the wheelie itself as the cause of the later ending.
    ASSERT_TRUE(runUntil([&] { return controle->wheelieAngle > 15; }, 3));
    run(1);
    EXPECT_EQ(g->m_Estado, E::EmViagem) << "a wheelie alone ends nothing";

    // Asks for half a degree more than the fender allows, so the bike is pressed against that
    // ceiling and scrapes.
    empinada->graus = paraBarro->TetoDoGrau() + 0.5f;
    ASSERT_TRUE(runUntil([&] { return paraBarro->Raspando(); }, 2));
    const float desde = Time::now();
    ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Cancelada; }, 1));
    // The scrape has to last about 0.35 s. The 0.02 s of slack covers a scrape that began just
    // before the poll that noticed it.
    EXPECT_GE(Time::now() - desde, 0.35f - 0.02f);
    const CorridaDeMoto& c = *g->m_Corrida;
    EXPECT_EQ(c.Motivo, "Você raspou a traseira da moto no grau com " + c.Passageiro + " na garupa.");
    EXPECT_EQ(c.EstrelasFinais, 1);
    EXPECT_EQ(c.CentavosPagos, 0);
    EXPECT_EQ(takeLog(LogLevel::Info, "MISSÃO FRACASSADA: Você raspou a traseira"), 1);
    EXPECT_TRUE(GerenteDoUberMoto::TravaAMoto()) << "the bike is held while he is on the pillion";
    EXPECT_EQ(g->m_Despedida, p);
}

TEST_F(UberTest, AFallThrowsHimOffAndEndsTheRideWithOneStar) {
    getOn();
    const Ref<PassageiroDeMoto> p = viajar();
    frame(2);
    bike->TriggerFall();
    ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Cancelada; }, 1));
    const CorridaDeMoto& c = *g->m_Corrida;
    EXPECT_EQ(c.Motivo, c.Passageiro + " caiu da moto com você.");
    EXPECT_EQ(c.EstrelasFinais, 1);
    // Fatal, because calling back() on an empty list is undefined behaviour.
    ASSERT_FALSE(c.Reportes.empty());
    EXPECT_EQ(c.Reportes.back().Texto, "Caí da moto!");
    EXPECT_TRUE(p->NaQueda());
    EXPECT_EQ(g->m_Despedida, p) << "he gets up and walks away";
    EXPECT_EQ(PerfilDoMotorista::Canceladas(), 1);
    // A fall frees the pillion at once, unlike a normal ending, where it stays taken until he has
    // climbed off.
    EXPECT_FALSE(GerenteDoUberMoto::GarupaOcupada(bike));
}

TEST_F(UberTest, OnFootHeIsToldToComeByBikeThenThePassengerWalksOverAndClimbsOn) {
    oferecer();
    // Eight metres is close enough for him to walk over as soon as there is a bike, so being on
    // foot is the one thing that holds him back.
    g->m_Corrida->PontoDeEmbarque = lugar(8)->transform();
    g->Aceitar();
    ASSERT_TRUE(runUntil([&] { return bool(g->m_Passageiro); }, 1));
    const Ref<PassageiroDeMoto> p = g->m_Passageiro;
    run(0.3);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Suba numa moto: " + g->m_Corrida->Passageiro + " só embarca de MOTO.");
    EXPECT_EQ(p->Atual(), Modo::Esperando);

    getOn();
    EXPECT_EQ(g->m_Estado, E::Embarcando);
    bool travou = false;
    int virando = 0, pedindoParaParar = 0;
    const std::string pare = "Pare a moto para " + g->m_Corrida->Passageiro + " subir.";
    // Samples the whole boarding, up to 30 s. It remembers whether the bike was held at any poll,
    // counts the polls spent turning, putting on the helmet or climbing, and counts those that
    // showed the stop message.
    ASSERT_TRUE(runUntil(
        [&] {
            travou |= GerenteDoUberMoto::TravaAMoto();
            if (p->Atual() == Modo::Virando || p->Atual() == Modo::PondoCapacete || p->Atual() == Modo::Subindo) {
                ++virando;
                if (AvisoDeAcao::MensagemAtual() == pare) ++pedindoParaParar;
            }
            return g->m_Estado == E::EmViagem;
        },
        30));
    EXPECT_TRUE(travou) << "the bike is held while he climbs on";
    // Makes sure the climbing phase was really sampled; otherwise the zero checked next would
    // prove nothing.
    EXPECT_GT(virando, 10);
    EXPECT_EQ(pedindoParaParar, 0) << "the bike stands: he is climbing on, not waiting for it to stop";
    EXPECT_EQ(p->Atual(), Modo::Sentado);
    EXPECT_TRUE(GerenteDoUberMoto::GarupaOcupada(bike));
    EXPECT_GE(g->m_Corrida->SubiuEm, 0);
    // Once he is seated, the navigator must point to the destination and no longer to the pick-up.
    EXPECT_EQ(KelsaTrabalhos::Navegador::Nome(), "Waypoint - Destino");
}

TEST_F(UberTest, ThePassengerIsMadeOutOfSightThenLooksWavesAndWalksOverByDistance) {
    getOn();
    oferecer();
    g->m_Corrida->PontoDeEmbarque = lugar(120)->transform();
    g->Aceitar();
    run(1);
    EXPECT_FALSE(g->m_Passageiro) << "the camera sees the pick-up across the open yard";

    // A wall halfway to the pick-up, 40 m wide and 6 m high, blocks the camera's view. He is then
    // made within half a second; the wall is removed afterwards and he stays.
    const Ref<SceneObject> muro = addBlock({0, 3, 60}, {40, 6, 1});
    ASSERT_TRUE(runUntil([&] { return bool(g->m_Passageiro); }, 0.5)) << "behind a wall he may appear";
    destroyNow(muro.get());
    const Ref<PassageiroDeMoto> p = g->m_Passageiro;

    // Distances from the bike to him; he stands where he was made.
    const Vec3 ele = p->transform()->position();
    // Puts the bike that many metres short of him on the z axis and gives the controller a quarter
    // of a second to react. The calls come ever closer, each just past or just before one limit:
    // 70 m to look, 38 m to wave, 24 m to walk over.
    const auto a = [&](float metros) {
        bike->get<RigidBody>()->setPosition({ele.x, 0.1f, ele.z - metros});
        run(0.25);
    };
    a(80);
    EXPECT_FALSE(p->Olhar);
    EXPECT_EQ(p->QuerAceno, 0);
    a(60);
    EXPECT_TRUE(p->Olhar) << "within 70 m he looks at him";
    EXPECT_EQ(p->QuerAceno, 0);
    a(37);
    EXPECT_EQ(p->QuerAceno, 1) << "within 38 m he waves";
    a(25);
    EXPECT_EQ(g->m_Estado, E::IndoBuscar);
    a(23);
    EXPECT_EQ(g->m_Estado, E::Embarcando) << "within 24 m he walks over";
    EXPECT_EQ(p->Atual(), Modo::IndoAteAMoto);

    // In plain view, yet within looking distance: he must be there.
    g->FicarOffline();
    bike->get<RigidBody>()->setPosition({0, 0.1f, 0});
    oferecer();
    g->m_Corrida->PontoDeEmbarque = lugar(60)->transform();
    g->Aceitar();
    frame(2);
    EXPECT_TRUE(g->m_Passageiro);
}

TEST_F(UberTest, TheDepartingPassengerGoesOnceTheCameraLosesHim) {
    frame(2);
    const Ref<Camera> cam = Camera::main();
    ASSERT_TRUE(cam);
    Vec3 frente = cam->transform()->forward();
    // The view direction is flattened and brought back to length one, so that the distances below
    // are metres along the ground even when the camera looks down.
    frente.y = 0;
    frente = frente.normalized();
    const Vec3 olho = cam->transform()->position();
    struct Caso {
        const char* onde;
        float metros; // along the camera's view, negative behind it
        double fica;  // seconds he is still there
        double some;  // seconds by which he is gone
    };
    const Caso casos[] = {
        {"in view", 15, 39, 41},          // 40 s at most
        {"behind, near", -15, 9.5, 10.6}, // 10 s of walking out of sight
        {"behind, far", -80, 0, 0.05},    // at once
    };
    for (const Caso& c : casos) {
        Vec3 aqui = olho + frente * c.metros;
        aqui.y = 0;
        const Ref<PassageiroDeMoto> p = PassageiroDeMoto::Criar("drake", aqui, 0);
        ASSERT_TRUE(p) << c.onde;
        // A short walk onward, keeping him on the same side of the camera.
        g->Despedir(p, aqui + frente * (c.metros > 0 ? 8.0f : -8.0f), false);
        // The far case has no time in which he must still be there, so it goes straight to the
        // check that he is gone.
        if (c.fica > 0) {
            run(c.fica);
            EXPECT_TRUE(p) << c.onde;
            EXPECT_EQ(g->m_Despedida, p) << c.onde;
        }
        // Runs only the rest of the time. Near and behind, he is still there at 9.5 s and gone by
        // 10.6 s, which brackets the 10 s limit from both sides.
        run(c.some - c.fica);
        EXPECT_FALSE(p) << c.onde;
        EXPECT_FALSE(g->m_Despedida) << c.onde;
    }
}

TEST_F(UberTest, APoliceChaseDuringTheTripClosesItWithNoStarAndNoPay) {
    using namespace ZavivuvAzuv;
    // Builds the wanted level, and a coordinator if there is none, only when the world has no
    // police yet; the coordinator is added first.
    if (!NivelDeProcura::Instancia()) {
        const Ref<SceneObject> policia = SceneObject::create("Policia");
        if (!CoordenadorDaPolicia::Instancia()) policia->add<CoordenadorDaPolicia>();
        policia->add<NivelDeProcura>();
    }
    getOn();
    const Ref<PassageiroDeMoto> p = viajar();
    frame(2);
    const int antes = KelsaEconomia::Carteira::Centavos();
    // A unit with no vehicle keeps the pursuit running.
    SceneObject::create("Unidade")->add<PoliceChaseForKqoVehicleAI>();
    NivelDeProcura::IniciarTeste(2);
    ASSERT_TRUE(CoordenadorDaPolicia::Perseguindo());
    ASSERT_TRUE(runUntil([&] { return g->m_Estado == E::Encerrada; }, 0.3));
    const CorridaDeMoto& c = *g->m_Corrida;
    EXPECT_EQ(c.Motivo, "Você fugiu da polícia com o passageiro na garupa.");
    EXPECT_EQ(c.EstrelasFinais, 0);
    EXPECT_EQ(c.CentavosPagos, 0);
    EXPECT_EQ(PerfilDoMotorista::D().Fugas, 1);
    EXPECT_EQ(PerfilDoMotorista::Canceladas(), 0);
    EXPECT_EQ(g->m_Despedida, p);
    // Four seconds after the ending the message must still be the same one, not expired or
    // replaced by another.
    run(4);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(),
              "CORRIDA ENCERRADA: Você fugiu da polícia com o passageiro na garupa. 0 ESTRELA, NADA RECEBIDO.")
        << "held through the chase";
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), antes);
    NivelDeProcura::EncerrarTeste();
}

TEST_F(UberTest, TheRidesRatingNeitherKeepsTheControllerNorOutlivesIt) {
    getOn();
    const Ref<PassageiroDeMoto> p = viajar();
    const std::shared_ptr<AvaliacaoDaCorrida> avaliacao = g->m_Avaliacao;
    // A weak reference, so the test does not itself keep the ride alive. That the ride still
    // exists after the controller is gone is then due to another owner.
    const std::weak_ptr<CorridaDeMoto> corrida = g->m_Corrida;
    ASSERT_TRUE(avaliacao);
    destroyNow(g->object().get()); // the city goes
    frame();
    EXPECT_FALSE(g);
    EXPECT_FALSE(GerenteDoUberMoto::Instancia());
    EXPECT_FALSE(p) << "no passenger outlives the job";
    EXPECT_FALSE(GerenteDoUberMoto::GarupaOcupada(bike));
    // A complaint after that reaches no controller, and breaks nothing.
    avaliacao->Medir(10000);
    ASSERT_FALSE(corrida.expired());
    EXPECT_FALSE(corrida.lock()->Reportes.empty());
}

// A fault once here: the climb-off clips' root lay too far from his seated hips for their measures to be taken, so
// he came down from the other side into the middle of the bike and walked out of it on the left.
TEST_F(UberTest, HeClimbsOffOnTheSideAskedAndLandsClearOfTheBike) {
    getOn();
    for (const int lado : {-1, 1}) {
        SCOPED_TRACE(lado < 0 ? "left" : "right");
        const Ref<PassageiroDeMoto> p = PassageiroDeMoto::Criar("drake", {-1.5f, 0, -0.5f}, 0);
        const auto garupa = GarupaDaMoto::De(bike);
        ASSERT_TRUE(p && p->SentarNaGarupaNaHora(garupa));
        run(0.5);
        // The seat is measured before he starts to move and serves as the fixed zero for the
        // sideways distances.
        const Vec3 assento = garupa->Quadril();
        // Sideways distance from the seat, positive towards the side asked for. On the left, a
        // point 0.7 m to the left gives -0.7 x -1 = 0.7, so the same limits serve both sides.
        const auto deLado = [&](Vec3 v) { return dot(v - assento, garupa->DireitaPlana()) * float(lado); };
        p->Descer(lado);
        EXPECT_TRUE(p->m_ComMedida) << "placed by the clip's measures";
        float menor = 1;
        ASSERT_TRUE(runUntil(
            [&] {
                // Keeps the smallest value over the whole climb-off, since a check at the end
                // alone would miss hips that crossed over and came back.
                menor = std::min(menor, deLado(p->m_Quadril->position()));
                return p->Desceu();
            },
            5));
        EXPECT_GT(menor, -0.05f) << "his hips never pass to the other side";
        EXPECT_GT(deLado(p->transform()->position()), 0.6f) << "he lands beside the bike on that side";
        EXPECT_NEAR(p->transform()->position().y, 0, 0.05f);
        // He is removed and a frame passes before the other side is tried, so the next passenger
        // finds the pillion free.
        p->Sumir();
        frame();
    }
}
