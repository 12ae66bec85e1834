/*
 * Checks where a passenger sits on each bike, where his feet go and how he walks round it. It
 * begins with pure arithmetic and ends with bikes parked in the yard. Seat and pegs come from a
 * measured record when the text given to UsarTexto holds a usable one, and otherwise from the
 * bike's family and the sizes of both bodies. That text is static state, so the tests set it
 * before they park a bike and ask for its pillion. Most positions are compared in the frame of the
 * bike, where its lean on the stand plays no part.
 */
#include "game/people/garupa/GarupaDaMoto.h"

#include "content/bikes/BikeDimensions.h"
#include "engine/animation/Animator.h"
#include "game/bike/rider/RidingYard.h"
#include "game/people/garupa/MedidasDaGarupa.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KelsaUber;

TEST(MedidaDaMoto, TheSeatProfileAnswersWithinItsSamplesWhicheverWayRoundTheWindowIs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Six samples from z = -0.5 to 0, one every 0.1 m. The -200 at -0.4 and the NaN at -0.2 are
    // gaps. The window from -0.25 to -0.15 widens to -0.3 and -0.1, where the values are 0.7 and
    // 0.75.
    const MedidaDaMoto m{.ZDoPerfil = -0.5f, .PassoDoPerfil = 0.1f, .Perfil = {0.8f, -200, 0.7f, nan, 0.75f, 0.9f}};
    EXPECT_FLOAT_EQ(m.BaixoEntre(-0.5f, -0.1f), 0.7f); // the gaps count for nothing
    EXPECT_FLOAT_EQ(m.BaixoEntre(-0.1f, -0.5f), 0.7f);
    EXPECT_FLOAT_EQ(m.TopoEntre(-0.2f, 0), 0.9f);
    EXPECT_FLOAT_EQ(m.TopoEntre(4, 5), 0.9f);            // past the end: the last sample
    EXPECT_FLOAT_EQ(m.BaixoEntre(-9, -8), 0.8f);         // before the start: the first
    EXPECT_FLOAT_EQ(m.TopoEntre(-0.25f, -0.15f), 0.75f); // its ends round outwards
    // A zero step, an empty profile and one made only of gaps all answer NaN. Comparisons with NaN
    // are false, so callers must test for it explicitly.
    EXPECT_TRUE(std::isnan(MedidaDaMoto{.PassoDoPerfil = 0, .Perfil = {1}}.TopoEntre(0, 1)));
    EXPECT_TRUE(std::isnan(MedidaDaMoto{}.BaixoEntre(0, 1)));
    EXPECT_TRUE(std::isnan(MedidaDaMoto{.Perfil = {nan, -500}}.BaixoEntre(0, 1)));
}

TEST(GarupaDaMoto, EachOfOurBikesGetsItsFamilysSeatHeight) {
    const std::map<std::string, float> esperado = {{"Vevir", 0.07f},      {"XRE", 0.06f},    {"ZJ6", 0.07f},
                                                   {"MT07", 0.07f},       {"Tiger", 0.06f},  {"R1250", 0.06f},
                                                   {"AfricaTwin", 0.06f}, {"s1000rr", 0.12f}};
    for (const content::BikeDimensions& moto : content::allBikes()) {
        ASSERT_TRUE(esperado.contains(std::string(moto.id))) << moto.id << " is a bike this table does not know";
        EXPECT_FLOAT_EQ(GarupaDaMoto::Ajuste(std::string(moto.id)), esperado.at(std::string(moto.id))) << moto.id;
    }
    // Catches the opposite mistake: an entry left in the table for a bike that no longer exists.
    EXPECT_EQ(esperado.size(), content::allBikes().size());

    // Family names are found inside longer ones whatever their case, and an empty name gets 0.07.
    // "moto r1250gs" also contains "r1", yet must get the 0.06 of the R1250 and not the 0.12 of
    // the R1.
    const std::pair<const char*, float> nomes[] = {{"", 0.07f},         {"moto r1250gs", 0.06f}, {"Yamaha R1", 0.12f},
                                                   {"CBR 600", 0.12f},  {"Honda Biz", 0.04f},    {"pop 110", 0.04f},
                                                   {"Bros 160", 0.06f}, {"Hornet", 0.12f},       {"Lander", 0.06f}};
    for (const auto& [nome, acima] : nomes) EXPECT_FLOAT_EQ(GarupaDaMoto::Ajuste(nome), acima) << nome;
    EXPECT_FLOAT_EQ(GarupaDaMoto::PeParaDentro("mt07"), 0.044f);
    EXPECT_FLOAT_EQ(GarupaDaMoto::PeParaDentro("AFRICATWIN"), 0.08f);
    // Here the whole id has to match apart from case: one trailing space is enough to lose the
    // value and get 0.
    EXPECT_FLOAT_EQ(GarupaDaMoto::PeParaDentro("MT07 "), 0);
}

TEST(GarupaDaMoto, TheClipTestFindsOnlySegmentsThatCrossTheBox) {
    const Vec2 min{-0.42f, -1.47f}, max{0.42f, 1.67f};
    // A segment parallel to an axis does not change along the other one, a case that a test
    // dividing by the difference must treat apart.
    EXPECT_TRUE(GarupaDaMoto::Corta({0, 3}, {0, -3}, min, max));
    EXPECT_TRUE(GarupaDaMoto::Corta({-1, 0}, {1, 0.2f}, min, max));
    EXPECT_TRUE(GarupaDaMoto::Corta({0, 0}, {0, 0.1f}, min, max)); // inside
    EXPECT_FALSE(GarupaDaMoto::Corta({0.6f, 3}, {0.6f, -3}, min, max));
    EXPECT_FALSE(GarupaDaMoto::Corta({-1, 2}, {1, 2}, min, max));
    // Extended, this line would enter the box, but the segment ends at x = -1, short of the edge
    // at -0.42.
    EXPECT_FALSE(GarupaDaMoto::Corta({-2, 0}, {-1, 0}, min, max));
}

class MedidasTest : public GameTest {};

TEST_F(MedidasTest, TheFileIsReadOnceAndAnyOtherVersionOrRubbishIsIgnored) {
    const std::pair<const char*, bool> casos[] = {
        {R"({"Versao":1,"Motos":[{"Id":"XRE","Ok":true}],"Skins":[{"Id":"kelsa","Bunda":0.2}]})", true},
        {R"({"Versao":2,"Motos":[{"Id":"XRE","Ok":true}]})", false},
        {"{nada", false}};
    for (const auto& [texto, lido] : casos) {
        // A new text replaces the old one together with whatever was read from it, so each case
        // starts afresh.
        MedidasDaGarupa::UsarTexto(std::string(texto));
        const auto* dados = MedidasDaGarupa::Dados();
        EXPECT_EQ(dados != nullptr, lido) << texto;
        // The same pointer comes back, so a second request does not read the text again.
        EXPECT_EQ(MedidasDaGarupa::Dados(), dados);
        if (dados) {
            // Skin ids are matched without regard to case.
            EXPECT_FLOAT_EQ(MedidasDaGarupa::Skin("KELSA", nullptr).Bunda, 0.2f);
        }
    }
    MedidasDaGarupa::UsarTexto(std::nullopt); // the game ships none: every body is estimated
    EXPECT_EQ(MedidasDaGarupa::Dados(), nullptr);
    const MedidaDaSkin estimada = MedidasDaGarupa::Skin("kelsa", nullptr);
    EXPECT_FLOAT_EQ(estimada.Bunda, 0.14f);
    EXPECT_FLOAT_EQ(estimada.Cintura, 0.16f);
    EXPECT_FALSE(estimada.DaMalha);
    // Scaling multiplies the lengths, so 0.26 comes from an estimate of 0.13. The id is left as it
    // was.
    const MedidaDaSkin dobro = estimada.Escalada(2);
    EXPECT_FLOAT_EQ(dobro.Traseiro, 0.26f);
    EXPECT_EQ(dobro.Id, "kelsa");
}

class GarupaNaMotoTest : public RidingYard {};

TEST_F(GarupaNaMotoTest, OnEachOfOurBikesHeSitsBehindTheSeatPointWithHisFeetBelowAndRoomToClimbOnEitherSide) {
    for (const content::BikeDimensions& modelo : content::allBikes()) {
        SCOPED_TRACE(modelo.id);
        park(modelo.id);
        const std::shared_ptr<GarupaDaMoto> g = GarupaDaMoto::De(bike);
        ASSERT_TRUE(g && g->Valida());
        EXPECT_FALSE(g->Medida());
        const Ref<Transform> quadro = g->Quadro();
        // Seat and hip are both taken into the bike's own frame, where z points forwards and x to
        // the right.
        const Vec3 banco = quadro->inverseTransformPoint(bike->PontoDoBancoParaManobra());
        const Vec3 quadril = g->QuadrilLocal();
        // Behind the rider by his seat and the passenger's belly, never off the back of the bike.
        const MedidaDaSkin& piloto = g->CorpoDoPiloto();
        const MedidaDaSkin& garupa = g->CorpoDoGarupa();
        // The distance between the two is the rider's back plus the passenger's belly plus 5 cm of
        // air, so larger bodies sit further apart.
        EXPECT_NEAR(banco.z - quadril.z, piloto.Traseiro + garupa.Barriga + 0.05f, 0.001f);
        EXPECT_GT(quadril.z, g->TraseiraLocal() + 0.2f);
        EXPECT_LT(g->TraseiraLocal(), 0.f);
        EXPECT_GT(g->FrenteLocal(), 0.5f);
        // The rider's own seat-to-hip height is taken off and the passenger's put on, less 1.5 cm.
        // For two bodies alike on the MT07 the hips end up 0.07 - 0.015 = 0.055 m above the seat
        // point.
        EXPECT_NEAR(quadril.y - banco.y,
                    GarupaDaMoto::Ajuste(std::string(modelo.id)) - piloto.Bunda + garupa.Bunda - 0.015f, 0.001f);
        for (const int lado : {-1, 1}) {
            const Vec3 pe = quadro->inverseTransformPoint(g->Pedaleira(lado));
            EXPECT_EQ(pe.x < 0, lado < 0);
            // The drop from hip to peg is kept between 0.48 and 0.76 m, so that the legs are
            // neither folded too tightly nor stretched too far. The extra millimetre allows for
            // rounding.
            EXPECT_GE(quadril.y - pe.y, 0.48f - 0.001f);
            EXPECT_LE(quadril.y - pe.y, 0.76f + 0.001f);
            const Vec3 subir = g->PeDeSubir(lado);
            EXPECT_EQ(g->LadoDe(subir, 0.1f), lado);
            EXPECT_NEAR(subir.y, 0, 0.01f); // on the yard's floor, not on the bike
        }
        EXPECT_TRUE(g->DePe());
        EXPECT_NEAR(g->Velocidade(), 0, 0.2f);
        EXPECT_NEAR(std::abs(g->Inclinacao()), 8, 3); // on its side stand

        // From in front of the bike to behind it on the left, round its left front corner.
        const Vec3 frente = g->FrentePlana(), direita = g->DireitaPlana();
        // Start and goal lie on opposite ends of the bike, so the straight way would lead through
        // it. The goal is 0.3 m to the left, which makes the left the shorter way round.
        const Vec3 de = g->Quadril() + frente * 3, para = g->Quadril() - frente * 2 - direita * 0.3f;
        const Vec3 desvio = g->Contornar(de, para);
        EXPECT_NEAR(dot(desvio - g->Quadril(), direita), -0.87f, 0.01f);
        EXPECT_GT(dot(desvio - g->Quadril(), frente), (g->FrenteLocal() - quadril.z) + 0.27f);
        EXPECT_FLOAT_EQ(desvio.y, de.y);
        const Vec3 ao_lado = g->Quadril() + direita * 2;
        // This way runs alongside, 2 m to the right, and never meets the bike, so the goal itself
        // comes back unchanged.
        EXPECT_EQ(g->Contornar(ao_lado, ao_lado + frente * 4), ao_lado + frente * 4);
    }
}

TEST_F(GarupaNaMotoTest, WhileHeRidesTheSeatFollowsTheRiderAndHisBody) {
    const std::shared_ptr<GarupaDaMoto> g = GarupaDaMoto::De(bike);
    Vec3 centro, direita, frente;
    EXPECT_FALSE(g->CinturaDoPiloto(centro, direita, frente)); // no one rides it
    // Even when it reports failure the call fills in a usable direction, here the plain right.
    EXPECT_EQ(direita, Vec3::right());
    getOn();
    // The pillion was measured without a rider, so it is measured again now that his hips can be
    // found.
    g->Medir();
    ASSERT_TRUE(g->CinturaDoPiloto(centro, direita, frente));
    EXPECT_NEAR(dot(direita, g->Quadro()->right()), 1, 0.1f);
    Vec3 quadril, pescoco, cabeca;
    ASSERT_TRUE(g->EixoDoPiloto(quadril, pescoco, cabeca));
    EXPECT_GT(cabeca.y, pescoco.y);
    EXPECT_GT(pescoco.y, quadril.y);
    float inclinacao = 0;
    Vec3 peito;
    ASSERT_TRUE(g->TroncoDoPiloto(inclinacao, peito, cabeca));
    EXPECT_LT(std::abs(inclinacao), 20.f);
    // The rider's own hips set where the passenger sits: his belly clear of the rider's back.
    const float riderZ = g->Quadro()->inverseTransformPoint(quadril).z;
    // The same sum as for a parked bike, but counted from the rider's actual hips and not from the
    // seat point.
    EXPECT_NEAR(riderZ - g->QuadrilLocal().z, g->CorpoDoPiloto().Traseiro + g->CorpoDoGarupa().Barriga + 0.05f, 0.001f);
    EXPECT_NEAR(g->RecuoPeloPiloto(), 0, 0.03f);
    EXPECT_GT(g->RecuoMaximo(), 0.f);
}

TEST_F(GarupaNaMotoTest, ABikeRecordIsFoundByItsIdElseByTheLongestFragmentOfItsName) {
    MedidasDaGarupa::UsarTexto(std::string(R"({"Versao":1,"Motos":[
        {"Id":"gs","ZDoGarupa":1},{"Id":"r1250gs","ZDoGarupa":2},{"Id":"r1250","ZDoGarupa":3},{"Id":"","ZDoGarupa":4}]})"));
    park("R1250");
    const auto com = [this](const char* nome) {
        // The lookup goes by the name of the root object, so renaming it stands in for parking
        // other models.
        bike->transform()->root()->object()->setName(nome);
        return MedidasDaGarupa::Moto(bike);
    };
    ASSERT_NE(com("moto r1250gs"), nullptr);
    // All three ids occur in this name, and the longest wins although "gs" comes first in the
    // list.
    EXPECT_FLOAT_EQ(com("moto r1250gs")->ZDoGarupa, 2);
    EXPECT_FLOAT_EQ(com("GS azul")->ZDoGarupa, 1);
    // An empty id is contained in every name. It has to be passed over, or this bike would be
    // given the fourth record.
    EXPECT_EQ(com("Vevir"), nullptr);
}

/// A measured record for the MT07: a pillion pad 5 cm above the rider's seat, whose front edge is at z = -0.45.
std::string RegistroDaMt07(bool ok) {
    std::string perfil;
    // Sample i lies at z = -0.8 + 0.01 × i. The last one at 0.9 is i = 34, at -0.46, and from i =
    // 35, at -0.45, the height is the rider's 0.85.
    for (int i = 0; i <= 100; ++i) perfil += (i ? "," : "") + std::string(i <= 34 ? "0.9" : "0.85");
    return fmt::format(R"({{"Versao":1,"Motos":[{{"Id":"MT07","Ok":{},"ZDoPiloto":-0.1,"ZDoGarupa":-0.5,
        "AssentoDoGarupa":0.8,"FimDoBanco":-0.75,"TemPedaleiraE":true,"TemPedaleiraD":true,
        "PedaleiraE":{{"x":-0.2,"y":0.35,"z":-0.45}},"PedaleiraD":{{"x":0.2,"y":0.35,"z":-0.45}},
        "ZDoPerfil":-0.8,"PassoDoPerfil":0.01,"Perfil":[{}]}}]}})",
                       ok ? "true" : "false", perfil);
}

TEST_F(GarupaNaMotoTest, AMeasuredSeatPutsHimJustBehindThePadsFrontEdgeOnItsTopWithHisFeetOnItsPegs) {
    MedidasDaGarupa::UsarTexto(RegistroDaMt07(true));
    park("MT07");
    const std::shared_ptr<GarupaDaMoto> g = GarupaDaMoto::De(bike);
    ASSERT_TRUE(g && g->Medida());
    const Vec3 quadril = g->QuadrilLocal();
    EXPECT_NEAR(quadril.z, -0.495f, 0.011f); // 4 cm behind the edge, found from the pillion point forwards
    // Undoes the passenger's seat-to-hip height and the 1.5 cm he sinks in, which leaves the
    // height of the surface he sits on.
    const float sobreOBanco = quadril.y - (g->CorpoDoGarupa().Bunda - 0.015f);
    EXPECT_LE(sobreOBanco, 0.9f + 0.0001f); // the pad's top, less how much lower its sides are
    EXPECT_GE(sobreOBanco, 0.88f - 0.0001f);
    // The pegs, 4.4 cm further in on this model, a little up and behind.
    const Vec3 pe = g->Quadro()->inverseTransformPoint(g->Pedaleira(-1));
    // The record has the peg at 0.2 and this model brings it in by 0.044, which leaves 0.156, and
    // the foot takes 0.96 of that. It is also 7 cm above the peg and 10 cm behind it.
    EXPECT_NEAR(pe.x, -0.96f * 0.156f, 0.001f);
    EXPECT_NEAR(pe.y, 0.42f, 0.001f);
    EXPECT_NEAR(pe.z, -0.55f, 0.001f);
    const Vec3 apoio = g->Quadro()->inverseTransformPoint(g->ApoioDoPe(1));
    EXPECT_NEAR(apoio.x, 0.97f * 0.156f, 0.001f);
    // The support point uses 0.97 of the same width but keeps the peg's own height of 0.35.
    EXPECT_NEAR(apoio.y, 0.35f, 0.001f);
    // The side drop is kept once measured; emptied, it is measured again alike.
    GarupaDaMoto::ZerarRebaixos();
    g->Medir();
    EXPECT_NEAR(g->QuadrilLocal().y, quadril.y, 0.0001f);
    EXPECT_GT(g->RecuoMaximo(), 0.f);

    // A failed measurement keeps only its pegs.
    MedidasDaGarupa::UsarTexto(RegistroDaMt07(false));
    // The bike is parked again and its pillion asked for anew, so that both start from the changed
    // text.
    park("MT07");
    const std::shared_ptr<GarupaDaMoto> falha = GarupaDaMoto::De(bike);
    EXPECT_FALSE(falha->Medida());
    const Vec3 banco = falha->Quadro()->inverseTransformPoint(bike->PontoDoBancoParaManobra());
    // The seat follows the estimate from both bodies, just as on a bike with no record, and the
    // record's own pillion point is not used.
    EXPECT_NEAR(banco.z - falha->QuadrilLocal().z,
                falha->CorpoDoPiloto().Traseiro + falha->CorpoDoGarupa().Barriga + 0.05f, 0.001f);
    EXPECT_NEAR(falha->Quadro()->inverseTransformPoint(falha->Pedaleira(1)).x, 0.96f * 0.156f, 0.001f);
}
