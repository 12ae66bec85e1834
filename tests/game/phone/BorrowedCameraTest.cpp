/*
 * Checks how several borrowers share one main camera and its sound listener. A borrower blanks the
 * camera through Calar, or a view does so through Tomar, and Devolver lets go; the tests count the
 * owners and compare the camera with the look that mainCamera gave it. The camera has to stay
 * blank while somebody still holds it and to get its first state back when the last one leaves,
 * whatever the order. Views also copy the main camera's settings into a camera of their own.
 */
#include "game/phone/photo/CameraEmprestada.h"

#include "engine/audio/SoundListener.h"
#include "game/phone/photo/VistaEmprestada.h"
#include "support/EngineTest.h"

namespace {

using KelsaCelular::CameraEmprestada;
using KelsaCelular::VistaEmprestada;
using BorrowedCameraTest = EngineTest;

// The mask, background and colour set here are the ones drawsAsBefore compares with, so the two
// must change together. Post-processing is left at its default, which is on.
Ref<Camera> mainCamera() {
    const Ref<SceneObject> object = SceneObject::create("Main Camera");
    object->setTag(Camera::kMainTag);
    const Ref<Camera> camera = object->add<Camera>();
    camera->layerMask = 0b1011;
    camera->background = Background::Sky;
    camera->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
    return camera;
}

// A failure prints just the mask and the post-processing flag, so when the background alone
// differs the message shows two correct values.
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
    // The second argument asks for a black background: b wants it and a did not, so the background
    // turns from Sky to Color with this call.
    b.Calar(camera, true);
    EXPECT_EQ(camera->layerMask, 0u);
    EXPECT_EQ(camera->background, Background::Color);

    // The first borrower leaves first. If it simply put back what it had found, the world would be
    // drawn again while b still holds the camera.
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
    // Mask and background are settled apart: the background returns with the last borrower who
    // wanted black, the mask with the last borrower of any kind.
    a.Devolver();
    EXPECT_EQ(camera->background, Background::Sky) << "only a wanted black";
    EXPECT_EQ(camera->layerMask, 0u);
    c.Calar(camera, false);
    c.Calar(camera, false); // borrowing again lets go first
    // b and c make two; without the release inside the second Calar, c would be counted twice and
    // the camera would never come back.
    EXPECT_EQ(CameraEmprestada::Donos(camera), 2);
    c.Devolver();
    b.Devolver();
    // Giving back twice must not take away another borrower's share or push the count below zero.
    b.Devolver();
    EXPECT_TRUE(drawsAsBefore(*camera));

    // The twin is copied while the original holds the camera. The copy must not carry the loan
    // along, or the camera would stay blank after the original gave it back.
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

TEST_F(BorrowedCameraTest, TwoViewsAtOnceSeeTheWorldAndEitherOrderOfEndingRestoresCameraAndListener) {
    for (const bool primeiroSaiAntes : {true, false}) {
        SCOPED_TRACE(primeiroSaiAntes ? "first out first" : "last out first");
        const Ref<Camera> camera = mainCamera();
        camera->postProcessing = true;
        // The views are placed relative to this depth: 2 + 10 = 12 for the first and 2 + 5 = 7 for
        // the second.
        camera->depth = 2;
        const Ref<SoundListener> ouvido = camera->object()->add<SoundListener>();
        VistaEmprestada a, b;
        const Ref<Camera> vistaA =
            a.Tomar(SceneObject::create("A"), camera, {.acima = 10, .campo = 78, .ouvido = true});
        const Ref<Camera> vistaB =
            b.Tomar(SceneObject::create("B"), camera, {.acima = 5, .campo = 42, .perto = 0.03f, .ouvido = true});
        // The second copies the main camera as it drew, not as the first left it.
        for (const Ref<Camera>& vista : {vistaA, vistaB}) {
            EXPECT_EQ(vista->layerMask, 0b1011u);
            EXPECT_TRUE(vista->postProcessing);
            EXPECT_NE(vista->object()->tag(), Camera::kMainTag);
            EXPECT_TRUE(vista->get<SoundListener>());
        }
        EXPECT_FLOAT_EQ(vistaA->depth, 12);
        EXPECT_FLOAT_EQ(vistaB->depth, 7);
        EXPECT_FLOAT_EQ(vistaB->fieldOfView, 42);
        EXPECT_FLOAT_EQ(vistaB->nearPlane, 0.03f);
        EXPECT_EQ(camera->layerMask, 0u);
        EXPECT_FALSE(camera->postProcessing);
        EXPECT_FALSE(ouvido->enabled());
        EXPECT_EQ(VistaEmprestada::DonosDoOuvido(ouvido), 2);

        VistaEmprestada& antes = primeiroSaiAntes ? a : b;
        VistaEmprestada& depois = primeiroSaiAntes ? b : a;
        antes.Devolver();
        EXPECT_EQ(camera->layerMask, 0u) << "the other view still has the screen";
        EXPECT_FALSE(ouvido->enabled()) << "and the player still hears from it";
        depois.Devolver();
        // A second return is harmless here too: the listener's owners stay at 0.
        depois.Devolver();
        EXPECT_TRUE(drawsAsBefore(*camera));
        EXPECT_TRUE(ouvido->enabled());
        EXPECT_EQ(VistaEmprestada::DonosDoOuvido(ouvido), 0);
        // Destroyed at once, so that the next round's camera is the one object carrying the main
        // tag.
        destroyNow(camera->object().get());
    }
}

TEST_F(BorrowedCameraTest, AViewWithoutAMainCameraKeepsItsDefaultsAndALostOneIsPassedOver) {
    VistaEmprestada vista;
    const Ref<Camera> sozinha = vista.Tomar(SceneObject::create("Sozinha"), nullptr, {.campo = 78, .ouvido = true});
    EXPECT_TRUE(sozinha->postProcessing);
    EXPECT_EQ(sozinha->layerMask, Layers::kAll);
    EXPECT_FLOAT_EQ(sozinha->fieldOfView, 78);
    EXPECT_TRUE(sozinha->get<SoundListener>()) << "the player hears from it all the same";
    // There was no main camera to blank, so the view reports that it blanked none, though it works
    // as a view.
    EXPECT_FALSE(vista.Calou());
    vista.Devolver();

    // A main camera whose listener was already off is not the view's to switch on afterwards.
    const Ref<Camera> camera = mainCamera();
    const Ref<SoundListener> ouvido = camera->object()->add<SoundListener>();
    ouvido->setEnabled(false);
    camera->fieldOfView = 55;
    EXPECT_FLOAT_EQ(vista.Tomar(SceneObject::create("Vista"), camera, {.ouvido = true})->fieldOfView, 55)
        << "a view that names none keeps the main camera's field of view";
    EXPECT_TRUE(vista.Calou());
    vista.Devolver();
    EXPECT_FALSE(ouvido->enabled());

    // Gone while borrowed, it is passed over at the end.
    vista.Tomar(SceneObject::create("Outra"), camera, {});
    // The borrowed camera dies before the return, so Devolver has nothing to restore and must
    // still clear the view's own state.
    destroyNow(camera->object().get());
    vista.Devolver();
    EXPECT_FALSE(vista.Calou());
}

} // namespace
