#pragma once

#include "engine/Prelude.h"

#include <string>
#include <vector>

namespace engine {
class Button;
} // namespace engine

class Vekt_CarController;
class Vekt_FeatureLabUI;

/// Swaps the car under test in a lab scene: one button per template in the panel's bar, each replacing the player
/// car where it stands, at its heading and speed.
class Vekt_FeatureLabVehicleSelector : public Behaviour {
public:
    /// Controllers of templates; an entry may be empty.
    std::vector<Ref<Vekt_CarController>> vehiclePrefabs;
    /// May be shorter than the templates, or hold empty texts: the template's name stands in.
    std::vector<std::string> displayNames;
    Ref<Transform> spawnPoint;

    int32_t SelectedIndex() const { return m_SelectedIndex; }
    void SetSelectedIndex(int32_t index) { m_SelectedIndex = index; }

    Ref<Vekt_FeatureLabUI> ui;

    void Spawn(int index);
    Routine InitializeBar();
    void BuildBar();
    std::string DisplayName(int index) const;
    void HighlightSelection();

    const std::vector<Ref<Button>>& Buttons() const { return buttons; }

    void onCreate();
    void onStart();

private:
    int32_t m_SelectedIndex = -1;
    std::vector<Ref<Button>> buttons;
    std::vector<int32_t> buttonSourceIndices;
};
