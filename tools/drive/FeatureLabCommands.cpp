/*
 * Gives scripts the lab panel's visibility and counter text, finding the panel anew at each
 * reading so that no reference is kept between them.
 */
#include "Commands.h"
#include "Driver.h"
#include "game/car/lab/Vekt_FeatureLabUI.h"

namespace drive {

void addFeatureLabCommands(Driver& driver) {
    // Null outside a lab scene.
    driver.addField("lab", []() -> Json {
        const Ref<Vekt_FeatureLabUI> panel = Find::first<Vekt_FeatureLabUI>();
        return panel ? Json(panel->PanelVisible()) : Json();
    });
    driver.addField("labrows", []() -> Json {
        const Ref<Vekt_FeatureLabUI> panel = Find::first<Vekt_FeatureLabUI>();
        // Without a panel this is null, not an empty text.
        return panel ? Json(panel->CounterText()) : Json();
    });
}

} // namespace drive
