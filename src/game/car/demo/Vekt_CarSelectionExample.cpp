// Nothing in this file is translated: the demo scenes are the car package's own, in its own words.
#include "game/car/demo/Vekt_CarSelectionExample.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiGroup.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CameraCarSelection.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/demo/Vekt_DemoWarmUp.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/trailer/Vekt_TrailerController.h"

float Vekt_CarSelectionExample::WarmUpProgress() const {
    // With no total yet this reads as finished and avoids dividing by zero; 3 of 4 gives 0.75.
    if (warmUpTotal < 1) return 1;
    return math::clamp01(float(warmUpDone) / float(warmUpTotal));
}

void Vekt_CarSelectionExample::onStart() {
    if (!VktCamera)
        if (const Ref<Vekt_SceneManager> manager = VektSceneManager()) VktCamera = manager->activePlayerCamera;
    selectedIndex = Settings::getInt(kSelectedKey, 0);
    CreateVehicles();
}

// Apart from this, the menu is unlocked only at the end of the warm-up routine, so a disable
// during the warm-up has to unlock it here.
void Vekt_CarSelectionExample::onDisable() {
    if (!warmingUp) return;
    warmingUp = false;
    SetMenuInteractable(true);
}

// Fills spawnedVehicles with one entry for each registry slot, null where there is no car, so both
// lists share their indices. The cars are all put at the same pose and switched off; either the
// warm-up routine or SpawnVehicle then shows the selected one.
void Vekt_CarSelectionExample::CreateVehicles() {
    const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
    if (!registry) {
        Log::error("Vekt_DemoVehicles registry not found. Import the Demo Content package (Welcome Window > Demos) "
                   "before using the car selection example.");
        return;
    }
    const Vec3 position = spawnPosition ? spawnPosition->position() : transform()->position();
    const Quat rotation = spawnPosition ? spawnPosition->rotation() : transform()->rotation();
    for (size_t i = 0; i < registry->vehicles.size(); ++i) {
        // An empty slot spawns nothing; it keeps its place so that the stored index still names the same car.
        if (!registry->vehicles[i]) {
            Log::warning("Vekt_CarSelectionExample: the demo vehicle at index {} has no template; it is left out.", i);
            spawnedVehicles.push_back(nullptr);
            continue;
        }
        const Ref<Vekt_CarController> car =
            Vekt::SpawnVkt(registry->vehicles[i], position, rotation, false, false, false);
        if (car && isNight)
            if (const Ref<Vekt_Lights> lights = car->Lights()) lights->lowBeamHeadlights = true;
        if (car) car->object()->setActive(false);
        spawnedVehicles.push_back(car);
    }
    if (warmUpAllVehicles && !spawnedVehicles.empty())
        startRoutine(WarmUpRoutine());
    else
        SpawnVehicle();
    SetShowroomCamera(true);
}

void Vekt_CarSelectionExample::SpawnVehicle() {
    if (spawnedVehicles.empty()) return;
    // A stored index may lie beyond the present list: 9 with five slots becomes 4. The result is
    // written back, so the other methods go on from the car that is shown.
    selectedIndex = math::clamp(selectedIndex, 0, int(spawnedVehicles.size()) - 1);
    for (const Ref<Vekt_CarController>& car : spawnedVehicles)
        if (car) car->object()->setActive(false);
    if (const Ref<Vekt_CarController>& shown = spawnedVehicles[size_t(selectedIndex)]) shown->object()->setActive(true);
}

// Wakes the cars one at a time and waits for each to build, with the menu locked. The routine
// gives way to other code at each wait, and meanwhile warmingUp makes NextVehicle, PreviousVehicle
// and SelectVehicle return at once.
Routine Vekt_CarSelectionExample::WarmUpRoutine() {
    warmUpDone = 0;
    warmingUp = true;
    warmUpTotal = int(spawnedVehicles.size());
    SetMenuInteractable(false);
    for (int i = 0; i < warmUpTotal; ++i) {
        const Ref<Vekt_CarController> car = spawnedVehicles[size_t(i)];
        if (!car) {
            // An empty slot counts as done, or the progress would not reach 1.
            ++warmUpDone;
            continue;
        }
        // The cars share one spot, so the others are switched off while this one is awake.
        for (const Ref<Vekt_CarController>& other : spawnedVehicles)
            if (other) other->object()->setActive(other == car);
        // A car makes its soft body as it starts, in the frame after it first wakes.
        if (!Vekt_DemoWarmUp::SolverOf(car)) co_await nextFrame();
        const Ref<Vekt_DeformationSolver> solver = Vekt_DemoWarmUp::SolverOf(car);
        // The value returned here goes back through Restore below, whether the build finishes or
        // runs out of time.
        const int rememberedStep = Vekt_DemoWarmUp::BuildAllAtOnce(solver);
        const float timeout = math::max(1.0f, warmUpTimeoutPerVehicle);
        // The limit is in real time although the wait goes by physics steps, and each car gets its
        // own. A setting of 0.2 is raised to one second.
        const double deadline = Time::real() + timeout;
        bool timedOut = false;
        while (Vekt_DemoWarmUp::StillBuilding(solver)) {
            if (Time::real() > deadline) {
                timedOut = true;
                break;
            }
            co_await physicsStep();
        }
        if (timedOut)
            Log::warning("Vekt_CarSelectionExample: warm-up of '{}' timed out after {}s. Its deformation solver had "
                         "not finished building; the first switch onto this vehicle may still stutter.",
                         car->object()->name(), text::fixed(timeout, 1));
        Vekt_DemoWarmUp::Restore(solver, rememberedStep);
        ++warmUpDone;
        co_await nextFrame();
    }
    // Cleared before the event is raised, so a listener may call NextVehicle or SelectVehicle
    // straight away without being turned back.
    warmingUp = false;
    SpawnVehicle();
    SetMenuInteractable(true);
    onWarmUpCompleted.raise();
}

void Vekt_CarSelectionExample::SetMenuInteractable(bool interactable) {
    if (!menuCanvasGroup) return;
    menuCanvasGroup->setInteractable(interactable);
    menuCanvasGroup->setTouchable(interactable);
}

void Vekt_CarSelectionExample::SetShowroomCamera(bool enabled) {
    if (!VktCamera) return;
    if (const Ref<Vekt_CameraCarSelection> showroom = VktCamera->get<Vekt_CameraCarSelection>())
        showroom->setEnabled(enabled);
}

void Vekt_CarSelectionExample::NextVehicle() {
    if (warmingUp || spawnedVehicles.empty()) return;
    // Past a slot left empty, so that the spot is never bare.
    for (size_t tries = 0; tries < spawnedVehicles.size(); ++tries) {
        // With cars in slots 0 and 2 and slot 1 empty, a step from 0 passes 1 and stops at 2. The
        // search makes one round at most, so a list of empty slots ends where it began.
        if (++selectedIndex >= int(spawnedVehicles.size())) selectedIndex = 0;
        if (spawnedVehicles[size_t(selectedIndex)]) break;
    }
    SpawnVehicle();
}

void Vekt_CarSelectionExample::PreviousVehicle() {
    if (warmingUp || spawnedVehicles.empty()) return;
    for (size_t tries = 0; tries < spawnedVehicles.size(); ++tries) {
        // Wraps the other way: from 0 in a list of five it goes to 4.
        if (--selectedIndex < 0) selectedIndex = int(spawnedVehicles.size()) - 1;
        if (spawnedVehicles[size_t(selectedIndex)]) break;
    }
    SpawnVehicle();
}

void Vekt_CarSelectionExample::SelectVehicle() {
    if (warmingUp || spawnedVehicles.empty()) return;
    selectedIndex = math::clamp(selectedIndex, 0, int(spawnedVehicles.size()) - 1);
    const Ref<Vekt_CarController> car = spawnedVehicles[size_t(selectedIndex)];
    // Tested before the camera, the registration and the stored index are touched, so choosing an
    // empty slot changes nothing.
    if (!car) return;
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    if (manager && manager->activePlayerCamera) manager->activePlayerCamera->ChangeCamera(Vekt_Camera::CameraMode::TPS);
    Vekt::RegisterPlayerVehicle(car, true, true);
    car->StartEngine();
    car->SetCanControl(true);
    // Stored before any scene change below; onStart reads it back to show the same car again.
    Settings::setInt(kSelectedKey, selectedIndex);
    SetShowroomCamera(false);
    if (!nextScene.empty()) OpenScene();
}

// Takes the car back from the player and returns it to the showroom spot with its engine off. The
// stored choice is left alone, and the showroom camera comes back even when the slot is empty.
void Vekt_CarSelectionExample::DeSelectVehicle() {
    if (spawnedVehicles.empty()) return;
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    if (manager && manager->activePlayerCamera) {
        manager->activePlayerCamera->ChangeCamera(Vekt_Camera::CameraMode::TPS);
        manager->activePlayerCamera->ResetCamera();
    }
    Vekt::DeRegisterPlayerVehicle();
    selectedIndex = math::clamp(selectedIndex, 0, int(spawnedVehicles.size()) - 1);
    const Ref<Vekt_CarController> car = spawnedVehicles[size_t(selectedIndex)];
    if (car) {
        // The trailer is let go before the car is moved, so the move concerns the car alone.
        if (const Ref<Vekt_TrailerController> trailer = car->ConnectedTrailer()) trailer->DetachTrailer();
        const Vec3 position = spawnPosition ? spawnPosition->position() : transform()->position();
        const Quat rotation = spawnPosition ? spawnPosition->rotation() : transform()->rotation();
        Vekt::Transport(car, position, rotation);
        car->KillEngine();
        car->SetCanControl(false);
    }
    SetShowroomCamera(true);
}

// Does not test for an empty name itself; SelectVehicle does so before it calls this.
void Vekt_CarSelectionExample::OpenScene() {
    Scenes::load(nextScene);
}
