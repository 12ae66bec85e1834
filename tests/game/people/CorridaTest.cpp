/*
 * Checks the rules of a motorcycle ride ordered by app: stars from the complaints, pay from the
 * stars, distances as text and the permitted changes of state. Nearly all of it works on plain
 * values and static functions, without a scene. Only the last test starts a city, to see that the
 * manager appears when its flag is on and is not created twice. The language is shared by the
 * whole process, so the test that changes it also puts Portuguese back.
 */
#include "support/GameTest.h"

#include "engine/Prelude.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/language/Idioma.h"
#include "game/people/CorridaDeMoto.h"
#include "game/people/GerenteDoUberMoto.h"

#include <gtest/gtest.h>

using namespace KelsaUber;
using enum EstadoDaCorrida;

namespace {

CorridaDeMoto ComPenalidade(float penalidade) {
    CorridaDeMoto corrida;
    corrida.Penalidade = penalidade;
    return corrida;
}

} // namespace

TEST(CorridaDeMoto, StarsDropByTheComplaintsRoundedHalfToEvenAndNeverBelowOneWhileItRuns) {
    // What gets rounded is 5 minus the penalty, not the penalty. For 0.5 that is 4.5, which goes
    // to the even 4, and 1.5 leaves 3.5, also 4. Rounding the penalty first would turn 0.5 into 0
    // and leave five stars. At 4.5 the result would be 0, and the floor of one star takes over.
    const std::pair<float, int> casos[] = {{0, 5}, {0.5f, 4}, {1.5f, 4}, {2.5f, 2}, {3.5f, 2}, {4.5f, 1}, {9, 1}};
    for (const auto& [penalidade, estrelas] : casos)
        EXPECT_EQ(ComPenalidade(penalidade).EstrelasAgora(), estrelas) << penalidade;

    CorridaDeMoto corrida;
    corrida.Reportar("Passou muito perto dos carros!", 0.5f);
    corrida.Reportar("Passou muito perto dos carros!", 0.5f);
    corrida.Reportar("Bateu num carro comigo na garupa!", 1.5f);
    ASSERT_EQ(corrida.Reportes.size(), 3u); // A repeated complaint still counts.
    // 0.5 + 0.5 + 1.5 = 2.5, which leaves 2.5 stars, rounded to the even 2.
    EXPECT_FLOAT_EQ(corrida.Penalidade, 2.5f);
    EXPECT_EQ(corrida.EstrelasAgora(), 2);
}

TEST(CorridaDeMoto, PayIsWholeReaisAndTheStreakBonusCountsOnlyAtFiveStars) {
    CorridaDeMoto corrida;
    corrida.CentavosBase = 1000;
    // Amounts are in centavos and come out as whole reais, with a half going to the even one: a 5
    // % bonus on 1000 gives 10.5 reais, paid as 10. A negative bonus takes nothing off, and at
    // four stars even 0.6 is ignored. Stars above five pay as five, and those below zero pay
    // nothing.
    const std::tuple<int, float, int> casos[] = {{5, 0.12f, 1100}, {5, 0.06f, 1100}, {5, 0.05f, 1000}, {5, 0, 1000},
                                                 {5, -1, 1000},    {4, 0.6f, 800},   {3, 0, 600},      {2, 0, 400},
                                                 {1, 0, 300},      {0, 0, 0},        {7, 0, 1000},     {-3, 0, 0}};
    for (const auto& [estrelas, bonus, centavos] : casos)
        EXPECT_EQ(corrida.Valor(estrelas, bonus), centavos) << estrelas << " " << bonus;

    // The first clean ride of a new driver: his five-star streak bonus is 6 %.
    corrida.CentavosBase = 56400;
    // 56400 × 1.06 = 59784, which rounds to 598 reais. The four-star amount below fits 0.85 of the
    // base: 47940, so 479 reais. The same share of 1000 is 850, and its 8.5 reais go to the even 8
    // in the table above.
    EXPECT_EQ(corrida.Valor(5, 0.06f), 59800);
    EXPECT_EQ(corrida.Valor(4, 0.06f), 47900);
}

TEST(CorridaDeMoto, KilometresAreWrittenWithTheLanguagesDecimalSign) {
    EXPECT_EQ(CorridaDeMoto::Km(0), "0,0 km");
    EXPECT_EQ(CorridaDeMoto::Km(1234), "1,2 km");
    EXPECT_EQ(CorridaDeMoto::Km(12345), "12,3 km");
    // A half goes up here, 1.25 to 1,3, unlike the half-to-even rounding of stars and pay.
    EXPECT_EQ(CorridaDeMoto::Km(1250), "1,3 km");
    EXPECT_EQ(GerenteDoUberMoto::Metros(2345), "2,3 km");
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    EXPECT_EQ(CorridaDeMoto::Km(1234), "1.2 km");
    EXPECT_EQ(GerenteDoUberMoto::Metros(2345), "2.3 km");
    // Later tests in this process expect Portuguese texts, so the language must not stay changed.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
}

TEST(Estados, OnlyTheJobsOwnChangesAreAllowed) {
    // Each row is a from-state, a to-state and whether the step is allowed. A state may not change
    // to itself, and a ride under way reaches Concluida only by way of Desembarcando. The last row
    // is a number outside the enumeration, which must be refused and not read past a table.
    const std::tuple<EstadoDaCorrida, EstadoDaCorrida, bool> casos[] = {{Embarcando, IndoBuscar, true},
                                                                        {IndoBuscar, Encerrada, false},
                                                                        {Procurando, Procurando, false},
                                                                        {Concluida, Offline, true},
                                                                        {Offline, Offline, false},
                                                                        {EmViagem, Offline, true},
                                                                        {Offline, Procurando, true},
                                                                        {Cancelada, Procurando, true},
                                                                        {Offline, Oferta, false},
                                                                        {Oferta, Procurando, true},
                                                                        {Oferta, IndoBuscar, true},
                                                                        {Oferta, Cancelada, false},
                                                                        {EmViagem, Desembarcando, true},
                                                                        {EmViagem, Concluida, false},
                                                                        {Desembarcando, Concluida, true},
                                                                        {Desembarcando, Encerrada, true},
                                                                        {Desembarcando, EmViagem, false},
                                                                        {Concluida, Oferta, false},
                                                                        {EstadoDaCorrida(42), Procurando, false}};
    for (const auto& [de, para, pode] : casos)
        EXPECT_EQ(Estados::Pode(de, para), pode) << int(de) << " -> " << int(para);

    // These checks rest on the numeric order of the states: 3 to 6 are a ride in progress and 7
    // upwards are final. A state inserted in the middle shifts the numbers and has to be matched
    // here.
    for (int i = 0; i <= 9; ++i) {
        const auto estado = EstadoDaCorrida(i);
        EXPECT_EQ(Estados::EmCorrida(estado), i >= 3 && i <= 6) << i;
        EXPECT_EQ(Estados::Final(estado), i >= 7) << i;
    }
    EXPECT_EQ(Estados::Instrucao(IndoBuscar, "Ana"), "Vá de moto buscar Ana.");
    EXPECT_EQ(Estados::Instrucao(Desembarcando, "Ana"), "Ana está descendo da moto.");
    // A value with no state behind it gives an empty text, not a failure.
    EXPECT_EQ(Estados::Instrucao(EstadoDaCorrida(12), "Ana"), "");
    EXPECT_EQ(Estados::Nome(EmViagem), "EmViagem");
}

class BootDoUberMotoTest : public GameTest {};

TEST_F(BootDoUberMotoTest, TheControllerComesOnceWithEachCityEntryAndNeverWithItsFlagOff) {
    *KelsaBoot::ProximaAtualizacao::UberMoto = false;
    // The flag has to be off before the city starts, because entering it is what would create the
    // manager.
    startInEmptyCity();
    EXPECT_TRUE(Find::all<GerenteDoUberMoto>(Inactive::Include).empty());

    *KelsaBoot::ProximaAtualizacao::UberMoto = true;
    // The city is already running, so creation is called by hand. The search includes inactive
    // objects, so a sleeping second manager would be counted too.
    BootDoUberMoto::Criar();
    ASSERT_EQ(Find::all<GerenteDoUberMoto>(Inactive::Include).size(), 1u);
    BootDoUberMoto::Criar();
    EXPECT_EQ(Find::all<GerenteDoUberMoto>(Inactive::Include).size(), 1u);
    EXPECT_EQ(GerenteDoUberMoto::s_Instancia->object()->name(), "Sistema de Moto por App");
}
