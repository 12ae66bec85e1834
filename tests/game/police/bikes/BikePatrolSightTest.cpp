#include "game/bike/rider/RidingYard.h"

#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/police/pursuit/Infracoes.h"

using namespace ZavivuvAzuv;

namespace {

/// The player sits his bike without a helmet while a police pair on patrol stands 20 m up the yard, facing him.
class BikePatrolSightTest : public RidingYard {
protected:
    void SetUp() override {
        getOn();
        // The yard's bike is no garage vehicle: it is handed to the rules as the story mission's would be.
        *Infracoes::MotoDeFora = [this] { return bike; };
        *Infracoes::TemCapacete = [] { return false; };
        const Vec3 ahead = bike->transform()->position() + Vec3(0, 0, 20);
        ASSERT_TRUE(MontagemDaMotoPolicial::NovaDupla("teste", leader, wing, nullptr, {ahead, Quat::look(Vec3::back())},
                                                      {ahead + Vec3(1, 0, 7), Quat::look(Vec3::back())}));
        leader->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
        wing->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
    }

    /// A wall across the yard this far in front of the patrol.
    void wall(float fromPatrol) {
        addBlock(leader->transform()->position() + Vec3(0, 1.5f, -fromPatrol), {30, 3, 0.3f});
        frame();
    }

    bool caught(double seconds) {
        return runUntil([&] { return leader->ModoAtual() == MotoDaPolicia::Modo::Perseguicao; }, seconds);
    }

    Ref<MotoDaPolicia> leader, wing;
};

TEST_F(BikePatrolSightTest, InTheOpenThePairGivesChaseOnItsThirdLook) {
    ASSERT_FALSE(Infracoes::Atual().empty());
    const int before = PatrulhaDaMotoPolicial::Flagrantes();
    EXPECT_FALSE(caught(0.45)) << "two looks are not enough";
    EXPECT_TRUE(caught(0.5));
    EXPECT_EQ(wing->ModoAtual(), MotoDaPolicia::Modo::Perseguicao) << "the partner goes too";
    EXPECT_EQ(PatrulhaDaMotoPolicial::Flagrantes(), before + 1);
}

TEST_F(BikePatrolSightTest, AWallBetweenThemHidesHimButNotOneBesideHim) {
    wall(8); // 12 m from him: the ray stops short of him
    EXPECT_FALSE(caught(3));
    EXPECT_EQ(leader->Patrulha()->Vendo(), 0);
}

TEST_F(BikePatrolSightTest, AWallCloseToHimStillCountsAsSeeingHim) {
    wall(17); // 3 m from him, within the 5 m the patrol allows
    EXPECT_TRUE(caught(2));
}

} // namespace
