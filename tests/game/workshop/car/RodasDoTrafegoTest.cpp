/*
 * Checks the service that gives traffic cars modular wheels. One test confirms that it does not
 * start by itself; the other adds the service by hand and calls Trocar on a cloned car. Trocar
 * returns how many wheels it changed, and the tests then read each wheel's choice back from the
 * car's children.
 */
#include "game/workshop/car/rodas/RodasDoTrafego.h"
#include "engine/render/Renderer.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/workshop/PincaDeFreio.h"
#include "game/workshop/car/rodas/CatalogoDeRodas.h"
#include "game/workshop/car/rodas/RodaModular.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaRodas;

class RodasDoTrafegoTest : public GameTest {
protected:
    RodasDoTrafegoTest() { startInEmptyCity(); }

    // Clones a traffic template slightly above the ground. A given name replaces the clone's own,
    // which matters because the name influences the size drawn.
    Ref<Qzt_CarController> traffic(std::string_view id, std::string name = {}) {
        const Ref<SceneObject> copy =
            clone(Resources::loadTemplate("Trafego/" + std::string(id)).get(), {0, 0.5f, 0}, {});
        if (!name.empty()) copy->setName(std::move(name));
        return copy->get<Qzt_CarController>();
    }
    // Switched-off objects are searched too, so no wheel escapes the count by being inactive.
    static std::vector<Ref<RodaModular>> wheelsOf(const Qzt_CarController& car) {
        return car.getAllInChildren<RodaModular>(Inactive::Include);
    }
};

TEST_F(RodasDoTrafegoTest, OffInThisBuildWhateverTheCatalogueSays) {
    ASSERT_TRUE(CatalogoDeRodas::Carregar());
    CatalogoDeRodas::Carregar()->TrocarRodasDoTrafego = true;
    RodasDoTrafego::CriarSozinho();
    run(2);
    EXPECT_FALSE(RodasDoTrafego::Instancia());
    // A search by name as well as by instance also catches an object that was created without
    // registering itself.
    EXPECT_FALSE(Find::byName("Rodas do Trafego"));
}

TEST_F(RodasDoTrafegoTest, EveryWheelOfACarGetsTheSameDrawAndItsOwnLookGoes) {
    const CatalogoDeRodas& catalogo = *CatalogoDeRodas::Carregar();
    const Ref<RodasDoTrafego> service = SceneObject::create("servico")->add<RodasDoTrafego>();
    const Ref<Qzt_CarController> car = traffic("Sedan");
    // Gathered before the swap, so the list holds just the renderers the car came with and none of
    // the new wheels'.
    std::vector<Ref<Renderer>> own;
    for (const Qzt_CarController::Wheel& wheel : car->wheels)
        for (const Ref<Renderer>& r : wheel.wheelModel->getAllInChildren<Renderer>(Inactive::Include)) own.push_back(r);

    EXPECT_EQ(service->Trocar(catalogo, *car), 4);
    const std::vector<Ref<RodaModular>> wheels = wheelsOf(*car);
    ASSERT_EQ(wheels.size(), 4u);
    for (const Ref<RodaModular>& wheel : wheels) {
        EXPECT_EQ(wheel->Escolha().Medida, wheels[0]->Escolha().Medida);
        EXPECT_EQ(wheel->Escolha().Modelo, wheels[0]->Escolha().Modelo);
        EXPECT_EQ(wheel->Escolha().CorDaPinca, wheels[0]->Escolha().CorDaPinca);
        EXPECT_TRUE(wheel->Colisor());
        EXPECT_TRUE(wheel->Pinca());
    }
    for (const Ref<Renderer>& r : own) EXPECT_FALSE(r->enabled()) << "the car's own wheel look is switched off";
    EXPECT_EQ(service->Trocar(catalogo, *car), 0) << "a car once dressed is not dressed again";

    // The draw hangs on the car object alone: the same object draws the same again.
    const auto drawOf = [&](const Qzt_CarController& c) {
        const EscolhaDeRodas& e = wheelsOf(c)[0]->Escolha();
        // Size, design and two channels of the caliper colour stand for the whole draw.
        return std::tuple(e.Medida, e.Modelo, e.CorDaPinca.r, e.CorDaPinca.b);
    };
    const auto first = drawOf(*car);
    // Wheels and calipers are both taken off, which makes the car count as undressed again.
    // Otherwise the next call would return 0, as it did above.
    for (const Ref<RodaModular>& wheel : wheels) destroyNow(wheel->object().get());
    for (const Ref<KelsaRodas::PincaDeFreio>& caliper : car->getAllInChildren<PincaDeFreio>(Inactive::Include))
        destroyNow(caliper->object().get());
    EXPECT_EQ(service->Trocar(catalogo, *car), 4);
    EXPECT_EQ(drawOf(*car), first);

    // The name contains "van" inside a longer word, and that is enough to settle the size.
    const Ref<Qzt_CarController> caravan = traffic("Sedan", "Caravan");
    service->Trocar(catalogo, *caravan);
    EXPECT_EQ(wheelsOf(*caravan)[0]->Escolha().Medida, "195/65R16") << "a van inside a longer name is a van";
}

} // namespace
