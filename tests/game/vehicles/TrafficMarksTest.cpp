#include "engine/scene/Layers.h"
#include "game/vehicles/traffic/Qzt_SetLayer.h"
#include "game/vehicles/traffic/Qzt_Version.h"
#include "support/GameTest.h"

namespace {

class TrafficMarksTest : public GameTest {};

TEST_F(TrafficMarksTest, ASetterHasTheLastWordOnItsObjectsLayerAtTheEndOfTheFirstFrame) {
    const Ref<SceneObject> stop = SceneObject::create("Faixa de parada");
    stop->setActive(false);
    const Ref<Qzt_SetLayer> setter = stop->add<Qzt_SetLayer>();
    setter->layerName = "Water";
    // A copy keeps the data a scene gave it, the version mark too.
    stop->add<Qzt_Version>()->version = "V1.4";
    const Ref<SceneObject> copy = clone(stop.get());
    EXPECT_EQ(copy->get<Qzt_SetLayer>()->layerName, "Water");
    EXPECT_EQ(copy->get<Qzt_Version>()->version, "V1.4");
    destroyNow(copy.get());

    stop->setActive(true);
    // What sets itself up in the first frame may set the layer too; the setter has the last word.
    stop->setLayer(Layers::find("Humanoid"));
    frame();
    EXPECT_EQ(stop->layer(), Layers::find("Water"));
}

} // namespace
