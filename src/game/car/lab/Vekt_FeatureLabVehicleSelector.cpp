// Nothing in this file is translated: the tuning lab speaks English, as the car package's own screens do.
#include "game/car/lab/Vekt_FeatureLabVehicleSelector.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Find.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/Ui.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabUI.h"
#include "game/car/lab/Vekt_FeatureLabUIFactory.h"

namespace {

using F = Vekt_FeatureLabUIFactory;

constexpr Color kChosen{1, 0.478f, 0, 0.25f};
// Counts frames, not seconds: about five seconds at 60 frames a second. InitializeBar gives up on
// the 301st failed try.
constexpr int kPanelAttempts = 300;

} // namespace

void Vekt_FeatureLabVehicleSelector::onCreate() {
    buttons.reserve(16);
    buttonSourceIndices.reserve(16);
}

// Before its first frame, once the scene has set its lists.
void Vekt_FeatureLabVehicleSelector::onStart() {
    // The bar may be built before or after the first spawn. BuildBar and Spawn both end by
    // colouring the buttons, so the chosen one stands out either way.
    startRoutine(InitializeBar());
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    // Without a manager there is no known player car, so the first template is spawned then too.
    if (!vehiclePrefabs.empty() && !(manager && manager->activePlayerVehicle)) Spawn(0);
}

// Looks for the panel once a frame until its bar root exists, since the panel may be built later
// than this object. A panel assigned beforehand is kept if its root is ready. After giving up
// there is no bar, but Spawn still works because it checks ui itself.
Routine Vekt_FeatureLabVehicleSelector::InitializeBar() {
    const Wait frame = nextFrame();
    for (int attempts = 0;;) {
        if (!ui || !ui->SelectorBarRoot()) ui = Find::first<Vekt_FeatureLabUI>();
        if (ui && ui->SelectorBarRoot()) break;
        if (++attempts > kPanelAttempts) co_return;
        co_await frame;
    }
    BuildBar();
}

// Needs ui and its bar root to be set, which InitializeBar makes sure of. Each call adds another
// panel and appends to both button lists, so it is meant to run once.
void Vekt_FeatureLabVehicleSelector::BuildBar() {
    const Ref<Picture> bg = F::Panel("Bg", ui->SelectorBarRoot().get(), F::PanelBg);
    F::Fill(bg->uiRect());
    const Ref<StackLayout> layout = bg->object()->add<StackLayout>();
    layout->direction = StackLayout::Direction::Row;
    layout->spacing = 6;
    layout->padding = Insets::all(8);
    layout->setsWidths = layout->setsHeights = true;
    layout->expandsWidths = layout->expandsHeights = true;
    for (int i = 0; i < int(vehiclePrefabs.size()); ++i) {
        // An empty entry gets no button, so a button's position can differ from its template's
        // index. Templates A, empty, C give buttons 0 and 1 with source indices 0 and 2; the two
        // lists must grow together.
        if (!vehiclePrefabs[std::size_t(i)]) continue;
        const Ref<Button> button =
            F::TextButton("Vehicle_" + std::to_string(i), bg.get(), DisplayName(i), F::RowBg, F::TextMain, 12);
        button->clicked.add(this, [this, i] { Spawn(i); });
        buttons.push_back(button);
        buttonSourceIndices.push_back(i);
    }
    HighlightSelection();
}

// The text is looked up before the template is checked, so an index with a text but no template
// still yields the text. With neither, the result is empty.
std::string Vekt_FeatureLabVehicleSelector::DisplayName(int index) const {
    if (index >= 0 && std::size_t(index) < displayNames.size() && !displayNames[std::size_t(index)].empty())
        return displayNames[std::size_t(index)];
    if (index < 0 || std::size_t(index) >= vehiclePrefabs.size() || !vehiclePrefabs[std::size_t(index)]) return {};
    return vehiclePrefabs[std::size_t(index)]->object()->name();
}

// Compares template indices, not button positions. At -1 nothing matches and the whole bar is
// plain. SetSelectedIndex only stores its number, so the colours follow it at the next call of
// this method.
void Vekt_FeatureLabVehicleSelector::HighlightSelection() {
    for (std::size_t k = 0; k < buttons.size(); ++k)
        if (buttons[k])
            if (const Ref<Graphic> face = buttons[k]->target())
                face->setColor(buttonSourceIndices[k] == m_SelectedIndex ? kChosen : F::RowBg);
}

void Vekt_FeatureLabVehicleSelector::Spawn(int index) {
    if (index < 0 || std::size_t(index) >= vehiclePrefabs.size() || !vehiclePrefabs[std::size_t(index)]) return;
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Instance();
    // Held from before the new car registers, because this is the car to destroy at the end.
    const Ref<Vekt_CarController> previous = manager ? manager->activePlayerVehicle : nullptr;

    // Later sources win: this default, then the spawn point, then the place of the car being
    // replaced.
    Vec3 position{0, 1, 0};
    Quat rotation = Quat::identity();
    if (spawnPoint) {
        position = spawnPoint->position();
        rotation = spawnPoint->rotation();
    }
    Vec3 velocity{}, spin{};
    if (previous) {
        position = previous->transform()->position();
        // Only the heading: a car swapped mid-roll lands level.
        rotation = Quat::euler(0, previous->transform()->rotation().eulerAngles().y, 0);
        if (const Ref<RigidBody> body = previous->Rigid()) {
            velocity = body->velocity();
            spin = body->angularVelocity();
        }
    }

    // Starts half a unit above the chosen place; with the default position that is a height of
    // 1.5.
    const Ref<Vekt_CarController> car =
        clone(vehiclePrefabs[std::size_t(index)], position + Vec3(0, 0.5f, 0), rotation);
    // The old car is still untouched here, so a failed clone leaves it and the highlighted button
    // as they were.
    if (!car) return;
    car->object()->setActive(true);
    if (const Ref<RigidBody> body = car->Rigid()) {
        // Both are zero when there was no previous car or it had no rigid body.
        body->setVelocity(velocity);
        body->setAngularVelocity(spin);
    }
    if (manager) manager->RegisterPlayer(car, true, true);
    if (const Ref<Vekt_Customizer> customizer = car->Customizer()) customizer->autoSave = false;
    if (previous) destroy(previous->object());

    // Fills the lab's anchor only while it is empty, so one that is already set stays.
    if (const Ref<Vekt_FeatureLab> lab = *Vekt_FeatureLab::Instance; lab && !lab->spawnAnchor && spawnPoint)
        lab->spawnAnchor = spawnPoint;
    m_SelectedIndex = index;
    HighlightSelection();
    if (ui) ui->ShowToast(DisplayName(index) + " spawned");
}
