#include "content/jet/JetSkiModel.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "support/GameTest.h"

namespace content {
namespace {

using JetSkiModelTest = GameTest;

TEST_F(JetSkiModelTest, TheHoodIsSmoothAcrossItsCrownAndWhereItMeetsTheDeck) {
    startInEmptyCity();
    const Ref<SceneObject> jet = jetSkiModel(nullptr, {});
    const Ref<Transform> malha = jet->transform()->findDeep("JetSkiMalha");
    ASSERT_TRUE(malha);
    const Mesh& mesh = *malha->object()->get<Renderer>()->mesh();
    const std::vector<Vec3>& pontos = mesh.positions();
    ASSERT_EQ(mesh.data().normals.size(), pontos.size());
    // Ahead of the steering pod and short of the bow's cleat, above the rub rail: the hood and nothing else.
    std::map<std::tuple<int, int, int>, std::vector<Vec3>> normaisEm;
    for (size_t i = 0; i < pontos.size(); ++i) {
        const Vec3 p = pontos[i];
        if (p.z < 0.75f || p.z > 1.3f || p.y < 0.6f) continue;
        normaisEm[{math::roundToInt(p.x * 1e4f), math::roundToInt(p.y * 1e4f), math::roundToInt(p.z * 1e4f)}].push_back(
            mesh.data().normals[i]);
    }
    ASSERT_GT(normaisEm.size(), 50u);
    for (const auto& [onde, normais] : normaisEm) {
        // One normal at each point of the surface: no edge where the light breaks.
        for (const Vec3 n : normais) EXPECT_GT(dot(n, normais.front()), math::cosDeg(5)) << std::get<2>(onde);
        // Along the middle the crown lies flat across.
        if (std::abs(std::get<0>(onde)) < 200) {
            EXPECT_LT(std::abs(normais.front().x), math::sinDeg(3));
        }
    }
}

} // namespace
} // namespace content
