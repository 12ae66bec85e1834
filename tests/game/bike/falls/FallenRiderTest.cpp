#include "game/bike/rider/RidingYard.h"

#include "game/bike/falls/CorpoCaidoNoChao.h"

namespace {

using KelsaBikeIntegration::CorpoCaidoNoChao;

class FallenRider : public RidingYard {
protected:
    /// The face of the wall he falls against, within the reach of the curled fall, so that the guard has him to hold.
    static constexpr float kWall = -0.45f;

    /// How far the body reaches towards -x, where he falls, at most while he lies there.
    float fallAgainstAWall(bool guarded) {
        CorpoCaidoNoChao::Instancia()->ligado = guarded;
        getOn();
        const Ref<SceneObject> left = addBlock({kWall - 0.5f, 1, 0}, {1, 2, 8});
        bike->TriggerFall();
        float least = math::kInfinity;
        for (int i = 0; i < 90; ++i) {
            frame();
            for (const auto& osso : CorpoCaidoNoChao::k_Ossos)
                if (const Ref<Transform> bone = body()->bone(osso.Qual))
                    least = math::min(least, bone->position().x - osso.Raio);
        }
        destroyNow(left);
        return least;
    }
};

TEST_F(FallenRider, StaysOutOfTheWallHeFallsAgainst) {
    EXPECT_GT(fallAgainstAWall(true), kWall - 0.05f);
}

// The curled fall reaches less far than a spread one did, but still past where the guard holds him.
TEST_F(FallenRider, WithoutTheGuardTheClipCarriesHimIntoTheWall) {
    EXPECT_LT(fallAgainstAWall(false), kWall - 0.05f);
}

TEST_F(FallenRider, APointBeyondAWallIsPulledBackInFrontOfIt) {
    const Ref<SceneObject> wall = addBlock({0, 1, -5.5f}, {6, 2, 1});
    const Vec3 beyond = CorpoCaidoNoChao::SemAtravessar(bike, player->object(), {-3, 0.3f, -8}, 0.3f);
    EXPECT_NEAR(beyond.z, -4.7f, 0.05f);
    EXPECT_NEAR(beyond.x, -3, 0.01f);
    EXPECT_EQ(beyond.y, 0.3f);
    const Vec3 clear = CorpoCaidoNoChao::SemAtravessar(bike, player->object(), {-3, 0.3f, -2}, 0.3f);
    EXPECT_EQ(clear, Vec3(-3, 0.3f, -2));
    destroyNow(wall);
}

} // namespace
