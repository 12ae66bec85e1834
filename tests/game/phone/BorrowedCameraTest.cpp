#include "game/phone/photo/CameraEmprestada.h"

#include "support/EngineTest.h"

namespace {

using KelsaCelular::CameraEmprestada;
using BorrowedCameraTest = EngineTest;

Ref<Camera> mainCamera() {
    const Ref<SceneObject> object = SceneObject::create("Main Camera");
    object->setTag(Camera::kMainTag);
    const Ref<Camera> camera = object->add<Camera>();
    camera->layerMask = 0b1011;
    camera->background = Background::Sky;
    camera->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
    return camera;
}

testing::AssertionResult drawsAsBefore(const Camera& camera) {
    if (camera.layerMask == 0b1011 && camera.postProcessing && camera.background == Background::Sky &&
        camera.backgroundColor == Color(0.2f, 0.3f, 0.4f, 1)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "layers " << camera.layerMask << ", post " << camera.postProcessing;
}

TEST_F(BorrowedCameraTest, TwoBorrowersInTurnGiveTheCameraBackAsTheFirstFoundIt) {
    const Ref<Camera> camera = mainCamera();
    CameraEmprestada a, b;
    a.Calar(camera, false);
    b.Calar(camera, true);
    EXPECT_EQ(camera->layerMask, 0u);
    EXPECT_EQ(camera->background, Background::Color);

    a.Devolver();
    EXPECT_EQ(camera->layerMask, 0u) << "b still has the screen";
    EXPECT_EQ(camera->background, Background::Color) << "b still wants it black";
    EXPECT_EQ(CameraEmprestada::Donos(camera), 1);

    b.Devolver();
    EXPECT_TRUE(drawsAsBefore(*camera));
    EXPECT_EQ(CameraEmprestada::Donos(camera), 0);
}

TEST_F(BorrowedCameraTest, TheLastToLetGoRestoresInWhateverOrderTheyLeave) {
    const Ref<Camera> camera = mainCamera();
    CameraEmprestada a, b, c;
    a.Calar(camera, true);
    b.Calar(camera, false);
    a.Devolver();
    EXPECT_EQ(camera->background, Background::Sky) << "only a wanted black";
    EXPECT_EQ(camera->layerMask, 0u);
    c.Calar(camera, false);
    c.Calar(camera, false); // borrowing again lets go first
    EXPECT_EQ(CameraEmprestada::Donos(camera), 2);
    c.Devolver();
    b.Devolver();
    b.Devolver();
    EXPECT_TRUE(drawsAsBefore(*camera));

    const CameraEmprestada copy = [&] {
        CameraEmprestada held;
        held.Calar(camera, false);
        CameraEmprestada twin(held);
        held.Devolver();
        return twin;
    }();
    EXPECT_FALSE(copy.Calando());
    EXPECT_TRUE(drawsAsBefore(*camera));
}

} // namespace
