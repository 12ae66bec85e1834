// Nothing in this file is translated: the demo scenes are the car package's own, in its own words.
#include "game/car/demo/Vekt_Demo.h"

#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/demo/Vekt_DemoWarmUp.h"
#include "game/car/lights/Vekt_Lights.h"

namespace {

using Vekt_DemoWarmUp::SolverOf;
using Vekt_DemoWarmUp::StillBuilding;

constexpr int kUiLayer = 5;

// The car must not be null; one without lights is left as it is.
void LowBeamsOn(const Ref<Vekt_CarController>& car) {
    if (const Ref<Vekt_Lights> lights = car->Lights()) lights->lowBeamHeadlights = true;
}

} // namespace

float Vekt_Demo::WarmUpProgress() const {
    // A total below 1 reads as finished, which also keeps the division from meeting a zero.
    if (warmUpTotal < 1) return 1;
    return math::clamp01(float(warmUpDone) / float(warmUpTotal));
}

// Turns the call away while another spawn or the warm-up is under way. A car that may still have
// to build goes through the routine with the overlay; a ready pooled car is placed within this
// call, and so is any car when the indicator is off or this object is inactive.
void Vekt_Demo::Spawn() {
    if (warmingUp || spawnInProgress) return;
    if (!PooledVehicleReady(selectedVehicleIndex) && showLoadingIndicator && object()->activeInHierarchy()) {
        startRoutine(SpawnWithIndicator());
        return;
    }
    SpawnNow();
}

bool Vekt_Demo::PooledVehicleReady(int index) const {
    if (!useVehiclePool || pooledVehicles.empty()) return false;
    const Ref<Vekt_CarController>& car = pooledVehicles[math::clamp(index, 0, int(pooledVehicles.size()) - 1)];
    if (!car) return false;
    const Ref<Vekt_DeformationSolver> solver = SolverOf(car);
    // A car without a solver has nothing to wait for and counts as ready. One whose warm-up timed
    // out stays in the pool but does not, so Spawn may put it behind the overlay.
    return !solver || solver->IslandsBuilt();
}

bool Vekt_Demo::IsPooledVehicle(const Ref<Vekt_CarController>& vehicle) const {
    // The null test matters: slots not yet filled are null, and a null vehicle would match one of
    // them.
    return vehicle && std::ranges::find(pooledVehicles, vehicle) != pooledVehicles.end();
}

// The pool grows but does not shrink, and new slots start as null, meaning not spawned yet.
// Growing can move the elements, so a reference to a slot must not be kept across this call.
void Vekt_Demo::EnsurePoolSize(int size) {
    if (int(pooledVehicles.size()) < size) pooledVehicles.resize(size_t(size));
}

// Replaces the player's car with the selected one and returns it, or null if none could be placed.
// The old car's pose and motion are read first, then it is put to sleep or destroyed, and the new
// car takes over from there.
Ref<Vekt_CarController> Vekt_Demo::SpawnNow() {
    // An empty slot would leave the scene with no car once the old one is gone: it is tested before anything moves.
    if (const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
        registry && !registry->vehicles.empty()) {
        const size_t index = size_t(math::clamp(selectedVehicleIndex, 0, int(registry->vehicles.size()) - 1));
        // A car already in the pool can be shown again without its template, so an empty registry
        // slot stops the spawn only when the pool has no car for it.
        const bool pooled = useVehiclePool && index < pooledVehicles.size() && pooledVehicles[index];
        if (!registry->vehicles[index] && !pooled) {
            Log::warning("Vekt_Demo: the demo vehicle at index {} has no template; nothing was spawned.", index);
            return nullptr;
        }
    }
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    const Ref<Vekt_Camera> camera = manager ? manager->activePlayerCamera : nullptr;
    if (camera) camera->cameraMode = cameraMode;

    Vec3 position = Vec3::zero();
    Quat rotation = Quat::identity();
    Vec3 velocity = Vec3::zero(), angularVelocity = Vec3::zero();
    const Ref<Vekt_CarController> old = manager ? manager->activePlayerVehicle : nullptr;
    if (old) {
        position = old->transform()->position();
        rotation = old->transform()->rotation();
        if (const Ref<RigidBody> body = old->Rigid()) {
            velocity = body->velocity();
            angularVelocity = body->angularVelocity();
        }
    }
    // With no old car the position is still zero here, and the camera's pose is used instead.
    if (position == Vec3::zero() && camera) {
        position = camera->transform()->position();
        rotation = camera->transform()->rotation();
    }
    // Keeps the heading and drops pitch and roll, so an overturned car or a camera looking down
    // still gives an upright spawn: angles of 20, 90, 5 become 0, 90, 0.
    rotation = Quat::euler(0, rotation.eulerAngles().y, 0);

    const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
    if (!registry || registry->vehicles.empty()) {
        Log::error("Vekt_DemoVehicles registry not found or empty. Import the Demo Content package (Welcome Window > "
                   "Demos) before spawning demo vehicles.");
        return nullptr;
    }
    selectedVehicleIndex = math::clamp(selectedVehicleIndex, 0, int(registry->vehicles.size()) - 1);
    const Ref<Vekt_CarController> chosen = registry->vehicles[size_t(selectedVehicleIndex)];

    if (old) {
        Vekt::DeRegisterPlayerVehicle();
        // A pooled car is put to sleep for its next turn; any other is destroyed, after its
        // customizer, looked for among inactive children too, has released its save key.
        if (useVehiclePool && IsPooledVehicle(old)) {
            old->object()->setActive(false);
        } else {
            if (const Ref<Vekt_Customizer> customizer = old->getInChildren<Vekt_Customizer>(Inactive::Include))
                customizer->ReleaseSaveKey();
            destroy(old->object().get());
        }
    }

    // The half unit leaves the new car room to drop onto its wheels; a height of 2 becomes 2.5.
    const Vec3 spawnPoint = position + Vec3::up() * 0.5f;
    Ref<Vekt_CarController> car;
    if (useVehiclePool) {
        EnsurePoolSize(int(registry->vehicles.size()));
        // Taken by reference so that the assignment below, on a first spawn, also stores the new
        // car in the pool.
        Ref<Vekt_CarController>& slot = pooledVehicles[size_t(selectedVehicleIndex)];
        if (slot) {
            car = slot;
            // Set while the car still sleeps, so that it does not wake where it was last put away.
            // Transport then places it again once it is active.
            car->transform()->setPose(spawnPoint, rotation);
            car->object()->setActive(true);
            Vekt::Transport(car, spawnPoint, rotation, true);
            Vekt::RegisterPlayerVehicle(car, true, true);
            if (repairOnReuse)
                if (const Ref<Vekt_Damage> damage = car->Damage()) damage->repairNow = true;
        } else {
            car = slot = Vekt::SpawnVkt(chosen, spawnPoint, rotation, true, true, true);
        }
    } else {
        car = Vekt::SpawnVkt(chosen, spawnPoint, rotation, true, true, true);
    }
    if (!car) return nullptr;

    // Hands the old car's motion on, so that a change of car at speed carries on moving. The spin
    // goes along only when there is some linear velocity.
    if (velocity != Vec3::zero())
        if (const Ref<RigidBody> body = car->Rigid()) {
            body->setVelocity(velocity);
            body->setAngularVelocity(angularVelocity);
        }
    if (isNight) LowBeamsOn(car);
    return car;
}

void Vekt_Demo::RestartScene() {
    Scenes::load(Scenes::active().name());
}

void Vekt_Demo::Quit() {
    Loop::requestQuit();
}

void Vekt_Demo::onStart() {
    // Without the pre-warm the pool still fills, one car at a time, as SpawnNow first meets each
    // index.
    if (useVehiclePool && preWarmVehiclesOnStart) startRoutine(PreWarmRoutine());
}

void Vekt_Demo::onUpdate() {
    if (!loadingOverlay || !loadingOverlay->activeSelf() || !loadingSpinner) return;
    const Ref<Transform> spin = loadingSpinner->transform();
    // Unscaled time keeps the ring turning when the game is slowed or paused. At 60 frames a
    // second it turns 4.5 degrees a frame, a full turn in 4/3 seconds.
    spin->setLocalRotation(spin->localRotation() * Quat::angleAxis(-270 * Time::unscaledDelta(), Vec3::forward()));
}

// Stopped routines do not reach their closing lines, so the overlay and the flags are reset here.
// A flag left set would make Spawn turn back every later call.
void Vekt_Demo::onDisable() {
    stopAllRoutines();
    HideLoadingIndicator();
    spawnInProgress = false;
    warmingUp = false;
}

void Vekt_Demo::onDestroy() {
    // The overlay is created without this object as its parent, so it has to be destroyed by hand.
    if (loadingOverlay) destroy(loadingOverlay.get());
    spinnerSprite = nullptr;
    spinnerTexture = nullptr;
}

// Fills the pool in registry order: each car is spawned if its slot is empty, given a frame to
// start, built, then put to sleep. Both flags stay set throughout, which holds Spawn off until the
// pool is done.
Routine Vekt_Demo::PreWarmRoutine() {
    const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
    if (!registry || registry->vehicles.empty()) co_return;
    warmUpDone = 0;
    warmUpTotal = int(registry->vehicles.size());
    warmingUp = true;
    spawnInProgress = true;
    if (showLoadingIndicator) ShowLoadingIndicator();
    // These waits give the overlay frames to be drawn in before the heavy work begins.
    co_await nextFrame();
    co_await nextFrame();

    EnsurePoolSize(warmUpTotal);
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    Vec3 above = transform()->position();
    if (manager && manager->activePlayerVehicle)
        above = manager->activePlayerVehicle->transform()->position();
    else if (manager && manager->activePlayerCamera)
        above = manager->activePlayerCamera->transform()->position();
    // High above the player's car, or else the camera or this object, so that the cars being
    // warmed up stay out of the way.
    const Vec3 warmUpPoint = above + Vec3::up() * 500;

    for (int i = 0; i < warmUpTotal && warmingUp; ++i) {
        Ref<Vekt_CarController>& slot = pooledVehicles[size_t(i)];
        if (!slot) {
            if (registry->vehicles[size_t(i)])
                slot =
                    Vekt::SpawnVkt(registry->vehicles[size_t(i)], warmUpPoint, Quat::identity(), false, false, false);
            else
                Log::warning("Vekt_Demo: the demo vehicle at index {} has no template; its warm-up is skipped.", i);
            if (!slot) {
                // A slot that yields no car still counts, or the progress would stop short of the
                // total.
                ++warmUpDone;
                continue;
            }
        }
        // A copy, because the reference into the pool would dangle if the vector grew during one
        // of the waits below.
        const Ref<Vekt_CarController> car = slot;
        if (isNight) LowBeamsOn(car);
        // A car makes its soft body as it starts, in the frame after it wakes.
        co_await nextFrame();
        const Ref<Vekt_DeformationSolver> solver = SolverOf(car);
        const int rememberedStep = Vekt_DemoWarmUp::BuildAllAtOnce(solver);
        const float timeout = math::max(1.0f, warmUpTimeoutPerVehicle);
        // Each car has its own limit of at least one second: six cars at 10 seconds each can take
        // about a minute in all.
        const double deadline = Time::real() + timeout;
        while (StillBuilding(solver) && Time::real() < deadline) co_await nextFrame();
        // Asked again because the loop ends both when the build is done and when the time is up.
        if (StillBuilding(solver))
            Log::warning("Vekt_Demo: warm-up of '{}' timed out after {}s. Its deformation solver had not finished "
                         "building; its first selection may still wait on the overlay.",
                         car ? car->object()->name() : std::string(), text::fixed(timeout, 1));
        Vekt_DemoWarmUp::Restore(solver, rememberedStep);
        if (car) car->object()->setActive(false);
        ++warmUpDone;
        if (loadingSubLabel) loadingSubLabel->setText(std::to_string(warmUpDone) + " / " + std::to_string(warmUpTotal));
        co_await nextFrame();
    }
    warmingUp = false;
    spawnInProgress = false;
    // The overlay is used again by SpawnWithIndicator, which would otherwise still show the last
    // count.
    if (loadingSubLabel) loadingSubLabel->setText(loadingIndicatorSubText);
    HideLoadingIndicator();
}

// The flag is set before the first wait, so a second call to Spawn in those frames is turned away.
// FinishIndicatorSpawn clears it, also when SpawnNow returned null.
Routine Vekt_Demo::SpawnWithIndicator() {
    spawnInProgress = true;
    ShowLoadingIndicator();
    co_await nextFrame();
    co_await nextFrame();
    Ref<Vekt_CarController> spawned = SpawnNow();
    Routine finish = FinishIndicatorSpawn(spawned);
    co_await finish;
}

Routine Vekt_Demo::FinishIndicatorSpawn(Ref<Vekt_CarController> spawnedVehicle) {
    Routine wait = WaitForDeformationInitialization(spawnedVehicle);
    co_await wait;
    float elapsed = 0;
    // The minimum is counted from the end of the solver wait, not from when the overlay appeared:
    // a build of 2 seconds and a minimum of 0.5 keep it up for about 2.5.
    while (elapsed < loadingIndicatorMinDuration) {
        co_await nextFrame();
        elapsed += Time::unscaledDelta();
    }
    HideLoadingIndicator();
    spawnInProgress = false;
}

Routine Vekt_Demo::WaitForDeformationInitialization(Ref<Vekt_CarController> spawnedVehicle) {
    // A new car makes its soft body as it starts, in the frame after it wakes.
    if (spawnedVehicle && !SolverOf(spawnedVehicle)) co_await nextFrame();
    const Ref<Vekt_DeformationSolver> solver = SolverOf(spawnedVehicle);
    // Returns at once when the spawn failed or there is nothing left to build, so that only the
    // minimum display time remains.
    if (!spawnedVehicle || !StillBuilding(solver)) co_return;
    const float timeout = math::max(1.0f, loadingIndicatorTimeout);
    const double deadline = Time::real() + timeout;
    while (StillBuilding(solver) && Time::real() < deadline) co_await nextFrame();
    // Running out of time stops the waiting, not the solver; the caller goes on to close the
    // overlay.
    if (StillBuilding(solver))
        Log::warning("Vekt_Demo: deformation initialization for '{}' did not finish within {} seconds. Closing the "
                     "loading indicator; the solver can continue initializing in the background.",
                     spawnedVehicle ? spawnedVehicle->object()->name() : std::string(), text::fixed(timeout, 1));
}

void Vekt_Demo::ShowLoadingIndicator() {
    if (!showLoadingIndicator) return;
    // Built on the first show and then kept, so later calls just switch it on.
    if (!loadingOverlay) CreateLoadingIndicator();
    if (loadingOverlay) loadingOverlay->setActive(true);
}

void Vekt_Demo::HideLoadingIndicator() {
    if (loadingOverlay) loadingOverlay->setActive(false);
}

Ref<UiRect> Vekt_Demo::CreateUIElement(std::string elementName, const SceneEntity* parent) {
    // The centred 100 by 100 placement is a starting value; each caller here sets its own
    // afterwards.
    const Ref<UiRect> rt = ui::node(parent, std::move(elementName), Placement::centered({}, {100, 100}));
    rt->object()->setLayer(kUiLayer);
    return rt;
}

void Vekt_Demo::FillParent(UiRect& rt) {
    rt.place(Placement::between({0, 0}, {1, 1}));
}

void Vekt_Demo::CreateLoadingIndicator() {
    const Ref<Canvas> canvas = ui::overlay("Vekt_SpawnLoadingOverlay", 500, CanvasScaling::blend({1920, 1080}, 0.5f));
    loadingOverlay = canvas->object();
    loadingOverlay->setLayer(kUiLayer);

    const Ref<UiRect> dim = CreateUIElement("Dim", canvas.get());
    FillParent(*dim);
    const Ref<Picture> dimImage = dim->object()->add<Picture>();
    dimImage->setColor(Color(0.1f, 0.1f, 0.1f, 0.8f));
    dimImage->setTouchable(true);

    loadingSpinner = CreateUIElement("Spinner", canvas.get());
    loadingSpinner->place(Placement::centered({0, 52}, {72, 72}));
    const Ref<Picture> ring = loadingSpinner->object()->add<Picture>();
    ring->setSprite(GetSpinnerSprite());
    ring->setColor(Color(1, 0.478f, 0, 1));
    // Only the dim layer catches touches.
    ring->setTouchable(false);

    const Ref<UiRect> label = CreateUIElement("Label", canvas.get());
    label->place(Placement::centered({0, -18}, {800, 50}));
    const Ref<Label> text = label->object()->add<Label>();
    text->setText(loadingIndicatorTextString);
    text->setStyle({.size = 34, .align = TextAlign::Center, .bold = true});
    text->setColor(Color(0.92f, 0.92f, 0.95f, 1));
    text->setTouchable(false);

    // Also made with an empty text when the pool is pre-warmed, since that routine writes its
    // count here. Otherwise loadingSubLabel stays null, which is why it is tested before use.
    if (!loadingIndicatorSubText.empty() || (useVehiclePool && preWarmVehiclesOnStart)) {
        const Ref<UiRect> sub = CreateUIElement("SubLabel", canvas.get());
        sub->place(Placement::centered({0, -52}, {800, 30}));
        loadingSubLabel = sub->object()->add<Label>();
        loadingSubLabel->setText(loadingIndicatorSubText);
        loadingSubLabel->setStyle({.size = 17, .align = TextAlign::Center});
        loadingSubLabel->setColor(Color(0.62f, 0.64f, 0.7f, 1));
        loadingSubLabel->setTouchable(false);
    }
    // Left switched off, so that building the overlay does not show it; ShowLoadingIndicator turns
    // it on.
    loadingOverlay->setActive(false);
}

Image Vekt_Demo::SpinnerImage() {
    constexpr int kSide = 128;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Pixel indices run from 0 to 127, so 63.5 is the exact middle and the ring comes out
            // even on all sides.
            const float dy = float(y) - 63.5f, dx = float(x) - 63.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The first clamp fades the outer edge between radius 60.5 and 61.5, the second the
            // inner edge between 50.5 and 51.5. The angle then scales the opacity from 0 to 1
            // around the ring, which gives it a tail. At radius 56 and angle 0 this is 1 * 1 * 255
            // * 0.5 = 127.5, stored as 127.
            const float alpha = math::clamp(61.5f - r, 0.0f, 1.0f) * math::clamp(r - 50.5f, 0.0f, 1.0f) * 255 *
                                (std::atan2(dy, dx) / (2 * math::kPi) + 0.5f);
            image.at(x, y) = Color32(255, 255, 255, uint8_t(int(alpha)));
        }
    return image;
}

Asset<Sprite> Vekt_Demo::GetSpinnerSprite() {
    // Drawn once and reused while this object lives; onDestroy lets go of both the sprite and its
    // texture.
    if (spinnerSprite) return spinnerSprite;
    spinnerTexture = Texture::create(SpinnerImage(), {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
    spinnerTexture->setName("Vekt_SpawnLoadingSpinner");
    spinnerSprite = Sprite::create(spinnerTexture, Insets{}, 100);
    spinnerSprite->setName("Vekt_SpawnLoadingSpinner");
    return spinnerSprite;
}
