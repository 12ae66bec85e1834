#include "content/cars/driving/CarCameras.h"
#include "engine/render/Camera.h"
#include "game/car/CarTest.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/workshop/camera/CameraDaVadarez.h"

namespace {

using KelsaVadarez::CameraDaVadarez;
using Mode = Vekt_Camera::CameraMode;

/// The saloon followed by the car package's camera rig, as when the player drives it.
class CameraDoCarroTest : public CarTest {
protected:
    CameraDoCarroTest() {
        content::addCarCameras(nullptr);
        rig = Find::first<Vekt_Camera>(Inactive::Include);
        spawn("sabre");
        rig->object()->setActive(true);
        rig->SetTarget(car);
        run(1);
        oficina = SceneObject::create("Vadarez de teste")->add<CameraDaVadarez>();
    }

    Ref<Vekt_Camera> rig;
    Ref<CameraDaVadarez> oficina;
};

TEST_F(CameraDoCarroTest, TheRigGoesQuietInItsChaseViewAndComesBackInItsOwn) {
    rig->ChangeCamera(Mode::TOP);
    frame();
    ASSERT_TRUE(oficina->Assumir(car.get(), nullptr));
    EXPECT_FALSE(rig->enabled());
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
    run(3);
    // The rig itself is what moves, onto the orbit about the car's box, ahead of its front wheel's height.
    const Vec3 eye = car->transform()->inverseTransformPoint(rig->transform()->position()) - oficina->Caixa().center;
    EXPECT_NEAR(std::atan2(eye.x, eye.z) * 57.29578f, -38, 1);
    EXPECT_GT(oficina->RodaDaFrente().z, 0.5f) << "the front-left wheel";
    EXPECT_LT(oficina->RodaDaFrente().x, 0);

    oficina->Devolver();
    EXPECT_TRUE(rig->enabled());
    EXPECT_EQ(rig->cameraMode, Mode::TOP);
    EXPECT_EQ(rig->cameraTarget.playerVehicle, car);
}

} // namespace
