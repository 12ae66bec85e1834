#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/world/weather/JanelasNoturnas.h"
#include "game/world/weather/SistemaClimatico.h"
#include "support/GameTest.h"

using namespace KelsaClima;

namespace {

class LitWindowsTest : public GameTest {
protected:
    LitWindowsTest() { startInEmptyCity(); }

    /// A window material as the town's are, with the faint glow it was authored with.
    static Asset<Material> windows(std::string name) {
        const Asset<Material> material = Material::lit(std::move(name), Color::grey(0.6f));
        material->setEmission(Color(0.02f, 0.02f, 0.02f));
        material->setTexture("_EmissionMap", Texture::create(4, 4));
        return material;
    }

    static Vec3 glow(const Asset<Material>& material) { return material->vector(property::kEmissionColor).xyz(); }
};

TEST_F(LitWindowsTest, WindowsLightWithTheNightEachFacadeItsOwnAndGoBackAsAuthoredWhenLetGo) {
    // One-letter names whose hashes end in five ones and in five noughts: the brightest and the dimmest facades.
    const Asset<Material> bright = windows("P"), dim = windows("Q");
    // Without an emission map a material has no windows to light.
    const Asset<Material> blind = Material::lit("Parede", Color::grey(0.6f));
    blind->setEmission(Color(0.02f, 0.02f, 0.02f));

    SistemaClimatico::FixarHora(12);
    const Ref<JanelasNoturnas> service = SceneObject::create("Janelas")->add<JanelasNoturnas>();
    service->SetMateriais({bright, dim, blind});
    run(0.3);
    EXPECT_EQ(glow(bright), Vec3()) << "lit by day";

    SistemaClimatico::FixarHora(22);
    run(0.3);
    const Vec3 night = glow(bright);
    EXPECT_GT(night.x, 0.5f);
    // Warm: more red than green, more green than blue.
    EXPECT_GT(night.x, night.y);
    EXPECT_GT(night.y, night.z);
    EXPECT_NEAR(night.x / glow(dim).x, 1.2f / 0.8f, 1e-3f);
    EXPECT_EQ(blind->color(property::kEmissionColor), Color(0.02f, 0.02f, 0.02f));

    // The materials are shared with the town: let go of, they glow as they were made to.
    destroy(service->object().get());
    run(0.05);
    for (const Asset<Material>& each : {bright, dim})
        EXPECT_EQ(each->color(property::kEmissionColor), Color(0.02f, 0.02f, 0.02f)) << each->name();
}

} // namespace
