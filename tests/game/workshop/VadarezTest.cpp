#include "game/workshop/Vadarez.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "support/GameTest.h"

namespace {

using KelsaVadarez::Vadarez;

class VadarezTest : public GameTest {
protected:
    static void caixa(std::string nome, Vec3 centro, bool solta) {
        const Ref<SceneObject> objeto = SceneObject::create(std::move(nome));
        objeto->transform()->setPosition(centro);
        objeto->add<BoxCollider>()->setSize({40, 0.2f, 40});
        if (solta) objeto->add<RigidBody>()->setKinematic(true);
    }
};

TEST_F(VadarezTest, WithoutAMarkerThePointDropsToTheStaticGroundNearestToItsHeight) {
    startInEmptyCity([] {
        caixa("Chao baixo", {352, 0.9f, 578}, false);
        caixa("Laje", {352, 4.9f, 578}, false); // top at 5.0, 1 m above the default
        caixa("Carro", {352, 3.9f, 578}, true); // a body is never ground
        caixa("Telhado", {352, 7.4f, 578}, false);
    });
    frame(2);
    Vec3 ponto;
    ASSERT_TRUE(Vadarez::PontoNoMapa(ponto));
    EXPECT_TRUE(isNear(ponto, {352, 5, 578.3f}, 1e-3f));
    takeLog(LogLevel::Info, "a cobertura do posto");
}

TEST_F(VadarezTest, AnObjectNamedForTheWorkshopGivesThePointAndNoGroundLeavesTheDefault) {
    startInEmptyCity();
    frame(2);
    Vec3 ponto;
    ASSERT_TRUE(Vadarez::PontoNoMapa(ponto));
    EXPECT_TRUE(isNear(ponto, {352, 4, 578.3f}, 1e-3f));

    SceneObject::create("Ponto da Vadarez")->transform()->setPosition({10, 2, 30});
    Vadarez::AoCarregarCena({}, LoadMode::Replace);
    frame();
    ASSERT_TRUE(Vadarez::PontoNoMapa(ponto));
    EXPECT_TRUE(isNear(ponto, {10, 2, 30}));
    EXPECT_EQ(takeLog(LogLevel::Info, "ponto da oficina: 'Ponto da Vadarez' em (10.0, 2.0, 30.0)."), 1);
}

TEST_F(VadarezTest, HidingTheHudLeavesWhatItsOwnerHidAndTakesBackWhatItAdded) {
    startInEmptyCity();
    frame();
    const Ref<Canvas> carro = ui::overlay("HUD do Carro");
    const Ref<Canvas> controles = ui::overlay("Canvas Controles");
    const Ref<UiGroup> apagado = controles->object()->add<UiGroup>();
    apagado->setOpacity(0);
    const Ref<Canvas> manobras = ui::overlay("canvas das manobras");
    const Ref<UiGroup> proprio = manobras->object()->add<UiGroup>();
    const Ref<Canvas> outro = ui::overlay("Canvas Pause");

    const Ref<Vadarez> vadarez = Vadarez::Instancia();
    ASSERT_TRUE(vadarez);
    vadarez->EsconderOHud(true);
    ASSERT_TRUE(carro->get<UiGroup>());
    EXPECT_EQ(carro->get<UiGroup>()->opacity(), 0);
    EXPECT_FALSE(carro->get<UiGroup>()->touchable());
    EXPECT_EQ(proprio->opacity(), 0);
    EXPECT_FALSE(proprio->interactable());
    EXPECT_FALSE(outro->get<UiGroup>());

    vadarez->EsconderOHud(false);
    frame();
    EXPECT_FALSE(carro->get<UiGroup>());
    EXPECT_EQ(apagado->opacity(), 0);
    EXPECT_EQ(proprio->opacity(), 1);
    EXPECT_TRUE(proprio->interactable() && proprio->touchable());
}

} // namespace
