/*
 * Registers the driver's picture and drawing commands: saving the screen or a template to a file,
 * placing a free camera, switching drawing and quality, and printing the renderer's figures as
 * JSON. Pictures from the screen and from `Studio` end in `save`, which turns an error into a
 * failed step. The free camera is shared state that outlives the step that made it, and `lookat`
 * works out its numbers and then runs the `look` command, so both replace the same camera.
 */
#include "Commands.h"
#include "Driver.h"
#include "Studio.h"

#include "engine/animation/AnimationClip.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace drive {
namespace {

/// In front of every camera of the game's.
constexpr float kFreeCameraDepth = 10'000;

// Kept between steps so that the next `look` can find and destroy it. `look off` destroys the
// object without clearing this reference, so the test in `look` counts on a destroyed object's
// reference reading as empty.
Static<Ref<Camera>> s_freeCamera;

// Callers hand over a capture without testing it: a picture that failed and a file that could not
// be written both end the step with their own error text.
void save(const Result<Image>& picture, const std::string& file) {
    if (!picture) throw StepFailed(picture.error());
    if (const Status saved = picture->save(file); !saved) throw StepFailed(saved.error());
}

// The old camera goes before anything else is read, so there is one at most, and `off` needs
// nothing more. Words 0 to 2 are the eye, 3 to 5 the target and 6 the field of view. The near
// plane is a hundredth of the distance within limits: 30 away gives 0.3, 2 away is raised to 0.05,
// 800 away is held to 5. The far plane is at least twice the distance, so a target 400 away gets
// 800 or more.
void look(const Step& step) {
    if (s_freeCamera) destroyNow(s_freeCamera->object());
    if (step.text(0) == "off") return;
    const Vec3 position = step.vector(0);
    const Vec3 target = step.vector(3);

    const Ref<SceneObject> object = SceneObject::create("Free camera");
    object->keepAcrossScenes();
    // The direction is the difference of the two points, so they must not coincide.
    object->transform()->setPose(position, Quat::look(target - position));
    const Ref<Camera> camera = s_freeCamera = object->add<Camera>();
    const Ref<Camera> main = Camera::main();
    // As the main camera drew before a view (a close-up, the drone, the jet's rider) silenced it.
    if (main) {
        camera->layerMask = KelsaCelular::CameraEmprestada::Original(main).layerMask;
        // Drawn as the game's own camera is at this quality: the light mode grades nothing, and its lamps are made
        // bright enough to read without it.
        camera->postProcessing = main->postProcessing;
        camera->shadows = main->shadows;
        camera->antialiasing = main->antialiasing;
    }
    // Without a seventh word the new camera keeps the field of view it was created with, not the
    // main camera's; `lookat` fills that word in itself.
    camera->fieldOfView = step.number(6, camera->fieldOfView);
    // From high up, a near plane further out keeps the ground's layers apart.
    camera->nearPlane = math::clamp(distance(position, target) / 100, 0.05f, 5);
    // Ending where the game's own view ends at this quality, so that a short view draws nothing a player never sees
    // beyond it; a view from afar still reaches what it looks at.
    camera->farPlane = std::max(main ? main->farPlane : camera->farPlane, 2 * distance(position, target));
    camera->depth = kFreeCameraDepth;
}

/// For what moves: from where the game's camera is, towards where the object is now.
void lookAt(Driver& driver, const Step& step) {
    // Both places are read once, so the view does not follow the object afterwards. A missing main
    // camera fails with the same message as a missing object.
    const Ref<SceneObject> subject = Find::byName(step.text(0));
    if (!subject || !Camera::main()) throw StepFailed("there is no " + step.text(0) + " to look at");
    const Vec3 eye = Camera::main()->transform()->position(), target = subject->transform()->position();
    driver.execute(fmt::format("look {} {} {} {} {} {} {}", eye.x, eye.y, eye.z, target.x, target.y, target.z,
                               step.number(1, Camera::main()->fieldOfView)));
}

void show(const Step& step) {
    const Ref<SceneObject> subject = Resources::loadTemplate(step.text(0));
    if (!subject) throw StepFailed("there is no template " + step.text(0));
    const Vec2i size{Window::width(), Window::height()};
    // Two words give the template's four sides; a third names a clip and gives a strip of it
    // instead. Either picture is asked for at the window's size.
    if (step.count() < 3) return save(Studio(*subject).fourSides(size), step.text(1));
    const Asset<AnimationClip> clip = Resources::load<AnimationClip>(step.text(2));
    if (!clip) throw StepFailed("there is no clip " + step.text(2));
    save(Studio(*subject).clipStrip(clip, size), step.text(1));
}

void showSides(const Step& step) {
    const Ref<SceneObject> subject = Resources::loadTemplate(step.text(0));
    if (!subject) throw StepFailed("there is no template " + step.text(0));
    Studio studio(*subject);
    // This has to come before the picture is taken, or the wheels would be drawn uncompressed.
    if (step.count() > 2 && step.choice(2, {"bump"}) == 0) studio.compressWheels();
    save(studio.leftAndRight({Window::width(), Window::height()}), step.text(1));
}

// A level's own name wins; otherwise low, medium and high stand for 0, 1 and 2. Both ways give an
// index that `Preset` takes, so the order of the levels and the numbering of the presets must
// agree.
void setQuality(const Step& step) {
    const std::span<QualityLevel> levels = Quality::levels();
    const auto named = std::ranges::find(levels, step.text(0), &QualityLevel::name);
    const int level = named != levels.end() ? int(named - levels.begin()) : step.choice(0, {"low", "medium", "high"});
    KelsaUI::ConfiguracoesGraficas::Aplicar(KelsaUI::ConfiguracoesGraficas::Preset(level));
}

} // namespace

void addRenderCommands(Driver& driver) {
    driver.addCommand("shot FILE.png", [](const Step& step) { save(Graphics::captureScreen(), step.text(0)); });
    driver.addCommand("draw on|off|every N", [&driver](const Step& step) {
        // An interval below 1 is raised to 1, so `draw every 0` acts as `draw every 1`.
        if (step.text(0) == "every") return driver.drawEvery(std::max(1, int(step.number(1))));
        // Clears an interval left by an earlier `draw every N` before plain on or off takes over.
        driver.drawEvery(0);
        Loop::setDrawing(step.isOn(0));
    });
    driver.addCommand("show RESOURCE FILE.png [CLIP]", show);
    driver.addCommand("sides RESOURCE FILE.png [bump]", showSides);
    driver.addCommand("look X Y Z TX TY TZ [FOV] | off", look);
    driver.addCommand("lookat NAME [FOV]", [&driver](const Step& step) { lookAt(driver, step); });
    driver.addCommand("quality low|medium|high", setQuality);
    driver.addField("graphics", [] { return Quality::current().name; });
    driver.addCommand("pixels", [](const Step&) {
        Json counts = Json::object();
        for (const auto& [name, shaded] : Graphics::countPixels()) counts.set(name, shaded);
        Driver::print(Json::object().set("pixels", std::move(counts)).write());
    });
    driver.addCommand("drawtimes [FRAMES] [meshes]", [](const Step& step) {
        const bool byMesh = step.count() > 0 && step.text(step.count() - 1) == "meshes";
        // The frame count is read only if a word is left besides `meshes`: `drawtimes meshes`
        // measures 1 frame, `drawtimes 30 meshes` measures 30.
        const int frames = step.count() > (byMesh ? 1 : 0) ? std::max(1, math::roundToInt(step.number(0))) : 1;
        Json times = Json::object();
        // These add up over all the measured frames and are divided only when printed, as each
        // entry's own figures are: 60 ms over 30 frames prints as 2. Counts become doubles first,
        // so 45 calls in 30 frames print as 1.5 rather than 1.
        double all = 0, calls = 0;
        for (const auto& [name, time] : Graphics::timeDraws(frames, byMesh)) {
            all += time.cpuMs;
            calls += time.callMs;
            times.set(name, Json::object()
                                .set("ms", time.cpuMs / frames)
                                .set("call_ms", time.callMs / frames)
                                .set("calls", double(time.calls) / frames)
                                .set("triangles", double(time.triangles) / frames));
        }
        Driver::print(Json::object()
                          .set("drawtimes", std::move(times))
                          .set("ms", all / frames)
                          .set("call_ms", calls / frames)
                          .write());
    });
    driver.addCommand("statechanges on|off", [](const Step& step) {
        const bool on = step.isOn(0);
        Json counts = Json::object();
        // Tracing is switched by the same call that returns the counts, so it runs for `on` too;
        // what it returns then is dropped, and only `off` prints.
        for (const auto& [name, count] : Graphics::traceChanges(on)) counts.set(name, double(count));
        if (!on) Driver::print(Json::object().set("statechanges", std::move(counts)).write());
    });
    driver.addCounter("draw_calls", [] { return double(Graphics::stats().drawCalls); });
    driver.addCounter("triangles", [] { return double(Graphics::stats().triangles); });
}

} // namespace drive
