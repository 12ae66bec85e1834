/*
 * Checks that the tuning record reaches the rider: a setting goes into AjusteDoMolejo, the scaled
 * result lands in the rider's animation fields, and the tests read those fields or measure his
 * hips. His own values are kept apart in OriginalDoMolejo, so a result is worked out from them and
 * not from the last scaled value. Mounting pairs the record with the rider; getting off ends the
 * pairing and gives his values back.
 */
#include "game/bike/rider/RidingYard.h"

#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/stunts/PoseDoRL.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/AplicadorDoMolejo.h"

namespace {

using namespace KelsaBikeIntegration;
using Brivo_Pro::BikerAnimationController;
using B = BikerAnimationController;

class MolejoNaMotoTest : public RidingYard {
protected:
    MolejoNaMotoTest() {
        AplicadorDoMolejo::CriarSozinho();
        if (!AplicadorDoMolejo::Instancia()) SceneObject::create("Molejo (sistema)")->add<AplicadorDoMolejo>();
        frame();
    }

    Ref<B> rider() const { return bike->Controlador()->getInChildren<B>(Inactive::Include); }

    /// The rider's own values of every field that the spring scales.
    std::vector<float> ownValues() const {
        std::vector<float> v;
        // The order is that of CamposDoBoneco(), which is what lets own[9] stand for maxKneeOffset
        // in the first test.
        for (const OriginalDoMolejo::Campo campo : OriginalDoMolejo::CamposDoBoneco()) v.push_back((*rider()).*campo);
        return v;
    }
};

TEST_F(MolejoNaMotoTest, TheDefaultsLeaveTheRidersOwnValuesAndLeavingGivesThemBack) {
    ASSERT_TRUE(AplicadorDoMolejo::Instancia());
    const std::vector<float> own = ownValues();
    EXPECT_FALSE(AjusteDoMolejo::NaMoto());
    int mudancas = 0;
    const ListenerToken ouvinte = AjusteDoMolejo::AoMudar.add([&] { ++mudancas; });
    getOn();
    EXPECT_TRUE(AjusteDoMolejo::NaMoto());
    EXPECT_EQ(AjusteDoMolejo::NomeDaMoto(), "Vevir 160") << "its catalogue name";
    EXPECT_GE(mudancas, 1) << "the editors hear of the new bike";
    EXPECT_EQ(ownValues(), own) << "100 % never disturbs the bike's own tuning";
    EXPECT_FALSE(rider()->molejoLigado) << "the spring ships off";
    EXPECT_FALSE(AjusteDoMolejo::TesteMexe());

    // This profile has the knees at 250 % and the limit at 11 cm, hence 2.5 times the own value
    // and 0.11. The fields change within the call, with no frame run in between.
    AjusteDoMolejo::UsarPerfil(5); // "EXAGERADO"
    EXPECT_TRUE(rider()->molejoLigado);
    EXPECT_TRUE(AjusteDoMolejo::TesteMexe());
    EXPECT_FLOAT_EQ(rider()->molejoIntensidade, 2);
    EXPECT_FLOAT_EQ(rider()->molejoLimite, 0.11f);
    EXPECT_FLOAT_EQ(rider()->maxKneeOffset, own[9] * 2.5f);
    EXPECT_FLOAT_EQ(KelsaBikeIntegration::PoseDoRL::EscalaDaCompensacao, 1);

    tap(Key::F);
    ASSERT_TRUE(reaches(RideState::OnFoot, 5));
    frame();
    EXPECT_FALSE(AjusteDoMolejo::NaMoto());
    EXPECT_EQ(ownValues(), own) << "his own values come back once he is off";
    EXPECT_FALSE(rider()->molejoLigado);

    // Scaling a value already scaled would give 2.5 × 2.5 = 6.25 times the own one on this second
    // mount.
    getOn();
    EXPECT_FLOAT_EQ(rider()->maxKneeOffset, own[9] * 2.5f) << "the own values are not taken again";
    // The listener refers to a local variable while AoMudar is static, so it has to go before the
    // test returns.
    AjusteDoMolejo::AoMudar.remove(ouvinte);
}

TEST_F(MolejoNaMotoTest, TheSpringWaitsUntilHeSitsAndTheBikeIsUp) {
    AjusteDoMolejo::Mudar(*AjusteDoMolejo::Achar("mola.ligado"), 1);
    askToGetOn(-1);
    bool ligadoMontando = false;
    runUntil(
        [&] {
            // A spring seen on at any poll with his weight at 0.5 or less fails the test; between
            // 0.5 and 0.99 either state is accepted.
            if (bike->PesoDoPiloto() <= 0.5f && rider()->molejoLigado) ligadoMontando = true;
            return bike->State() == RideState::Riding && bike->PesoDoPiloto() > 0.99f;
        },
        5);
    EXPECT_FALSE(ligadoMontando) << "off while he mounts";
    frame();
    EXPECT_TRUE(rider()->molejoLigado);
}

TEST_F(MolejoNaMotoTest, EachRuleScalesTheKeptValue) {
    getOn();
    const Ref<OriginalDoMolejo> original = rider()->get<OriginalDoMolejo>();
    ASSERT_TRUE(original);
    // The rule depends on the item. Response multiplies: 4 × 0.4 = 1.6. The head angle divides,
    // with a floor of 5: 30 / 2 = 15, but 8 / 2 = 4 gives 5. The seat offset subtracts
    // centimetres: 0.01 − 0.04 = −0.03. The chest adds degrees: 42 − 10 = 32. The impulse stops at
    // 1, though 0.6 × 2 is 1.2.
    const struct {
        const char* item;
        float valor;
        OriginalDoMolejo::Campo campo;
        float proprio, esperado;
    } casos[] = {
        {"curva.resposta", 40, &B::transitionSpeed, 4, 1.6f},
        {"curva.resposta", 40, &B::transitionSpeed, 0.3f, 0.3f}, // the floor comes down to the own value
        {"corpo.cabecarua", 200, &B::headLookFullAngle, 30, 15},
        {"corpo.cabecarua", 50, &B::headLookFullAngle, 30, 60},
        {"corpo.cabecarua", 200, &B::headLookFullAngle, 8, 5},
        {"grau.bundatras", 4, &B::wheelieSeatBackOffset, 0.01f, -0.03f},
        {"grau.quadrilgira", 30, &B::wheelieHipFollowsCounterLean, 0.8f, 1},
        {"grau.salvarpeito", -10, &B::saveChestForward, 42, 32},
        {"puxada.impulso", 0, &B::popAnticipationAmount, 0.6f, 0},
        {"puxada.impulso", 200, &B::popAnticipationAmount, 0.6f, 1},
        {"puxada.curva", 150, &B::puxadaNaCurvaAngulo, 40, 48},
        {"puxada.trancobalanco", 0, &B::trancoAmortecimento, 0.3f, 0.6f},
        {"curva.ombros", 200, &B::curvaSemTorcer, 0.8f, 1},
    };
    for (const auto& caso : casos) {
        // Restoring first keeps the previous case's setting out of this one. The own value is then
        // replaced, so the result does not depend on the rider's real tuning.
        AjusteDoMolejo::RestaurarTudo();
        original->MudarOriginal(caso.campo, caso.proprio);
        AjusteDoMolejo::Mudar(*AjusteDoMolejo::Achar(caso.item), caso.valor);
        EXPECT_NEAR((*rider()).*caso.campo, caso.esperado, 1e-5f) << caso.item << " " << caso.valor;
    }

    // The counter-lean's peak in the rise stays under its ceiling: T = max(60, 30 × 2.5) = 75.
    AjusteDoMolejo::RestaurarTudo();
    original->MudarOriginal(&B::wheelieCounterLeanAngle, 30);
    original->MudarOriginal(&B::wheelieRiseLeanBoost, 2.5f);
    // The angle becomes 30 × 1.5 = 45. A boost left at 2.5 would peak at 112.5, so it drops to 75
    // / 45, about 1.67.
    AjusteDoMolejo::Mudar(*AjusteDoMolejo::Achar("grau.contrapeso"), 150);
    EXPECT_FLOAT_EQ(rider()->wheelieCounterLeanAngle, 45);
    EXPECT_NEAR(rider()->wheelieRiseLeanBoost, 75.0f / 45, 1e-5f);

    // The pull outlasts its attack and wind-up by 0.05 s.
    AjusteDoMolejo::RestaurarTudo();
    original->MudarOriginal(&B::popAttack, 0.1f);
    original->MudarOriginal(&B::popAnticipation, 0.05f);
    original->MudarOriginal(&B::popDuration, 0.2f);
    // The attack grows to 0.1 × 3 = 0.3 and the wind-up stays at 0.05, so the duration rises from
    // 0.2 to 0.3 + 0.05 + 0.05 = 0.4.
    AjusteDoMolejo::Mudar(*AjusteDoMolejo::Achar("puxada.golpe"), 300);
    EXPECT_FLOAT_EQ(rider()->popAttack, 0.3f);
    EXPECT_FLOAT_EQ(rider()->popDuration, 0.4f);
}

TEST_F(MolejoNaMotoTest, APotholeKickSinksTheRiderAndCornerKicksAlternateSides) {
    AjusteDoMolejo::Testar(TesteDoMolejo::Buraco); // nothing paired: nothing happens
    AjusteDoMolejo::UsarPerfil(2);                 // "MACIO"
    getOn();
    ASSERT_TRUE(AjusteDoMolejo::TesteMexe());
    // Taken in the bike's level frame, so that the bike's own travel does not count as hip
    // movement.
    const auto quadril = [&] { return bike->LevelFrame()->inverseTransformPoint(at(HumanBone::Hips)); };
    /// The furthest the hips go from rest along `eixo` over half a second after the kick.
    const auto mais = [&](TesteDoMolejo teste, Vec3 eixo) {
        const float repouso = dot(quadril(), eixo);
        AjusteDoMolejo::Testar(teste);
        float pico = 0;
        for (int i = 0; i < 30; ++i) {
            frame();
            // Sizes are compared without the sign but pico keeps it, since the checks for sinking
            // and for alternate sides depend on it.
            if (std::abs(dot(quadril(), eixo) - repouso) > std::abs(pico)) pico = dot(quadril(), eixo) - repouso;
        }
        // Lets the hips settle, because the next call measures its rest position as soon as it
        // starts.
        run(1.5);
        return pico;
    };
    EXPECT_LT(mais(TesteDoMolejo::Buraco, Vec3::up()), -0.01f) << "he visibly sinks";
    const float primeiro = mais(TesteDoMolejo::Curva, Vec3::right());
    const float segundo = mais(TesteDoMolejo::Curva, Vec3::right());
    EXPECT_GT(std::abs(primeiro), 0.005f);
    EXPECT_LT(primeiro * segundo, 0) << "the corner kicks alternate sides";
}

} // namespace
