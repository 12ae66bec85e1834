#pragma once

#include "engine/Prelude.h"

#include "game/car/lab/Vekt_FeatureLabEntry.h"

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Label;
class Slider;
class TextField;
class Toggle;
class UiGroup;
class UiRect;
} // namespace engine

class Vekt_FeatureLab;

/// The tuning lab's panel: one row per catalogue entry, built once, showing one category or what a search matches,
/// with live values. It stores nothing: every edit goes through the entry to the player car at once.
class Vekt_FeatureLabUI : public Behaviour {
public:
    struct Row {
        std::shared_ptr<Vekt_FeatureLabEntry> entry;
        Ref<UiRect> root;
        Ref<UiGroup> group;
        Ref<UiGroup> ctrlGroup;
        Ref<Button> cardReset;
        Ref<Label> valueLabel;
        Ref<Label> statusLabel;
        Ref<Slider> slider;
        Ref<Toggle> toggle;
        Ref<Label> enumLabel;
        Ref<UiRect> card;
        Ref<Label> cardReason;
        Ref<Label> cardReadout;
        bool suppress = false;
        /// The value the slider's text was last written for, so that a tick formats only what moved.
        float labelValue = std::numeric_limits<float>::quiet_NaN();
    };

    bool startOpen = true;

    Ref<UiRect> SelectorBarRoot() const { return m_SelectorBarRoot; }

    static inline const std::array<const char*, 10> CategoryLabels{"Assists", "Engine", "Drivetrain", "Physics & Aero",
                                                                   "Wheels",  "Camera", "Lights",     "Audio & VFX",
                                                                   "Damage",  "Systems"};

    void TogglePanel();
    void SetPanelVisible(bool visible);
    bool PanelVisible() const { return panelVisible; }
    void SelectCategory(Vekt_FeatureLabCategory category);
    Vekt_FeatureLabCategory CurrentCategory() const { return currentCategory; }
    void ApplyFilter();
    void ClearSearch();
    void RefreshAll();
    void RefreshVisible();
    void RefreshRow(Row& row);
    void ToggleCard(Row& row);
    void CycleEnum(Row& row, const Vekt_FeatureLabEnum& e, int dir);
    void UpdateSliderLabel(Row& row, const Vekt_FeatureLabSlider& s, float value);
    void ShowToast(std::string message);

    // For the driver and the tests, which play the panel as a player reads it.
    const std::vector<std::unique_ptr<Row>>& Rows() const { return rows; }
    Row* FindRow(std::string_view id);
    const Row* Expanded() const { return *expanded; }
    std::string CounterText() const;
    Ref<TextField> Search() const { return search; }
    Ref<Label> ToastLabel() const { return toast; }

    void onCreate();
    void onDestroy();
    void onUpdate();

private:
    void EnsureEventSystem();
    void BuildChrome();
    void BuildRows();
    Row& BuildRow(const std::shared_ptr<Vekt_FeatureLabEntry>& entry);
    void BuildControl(Row& row, const Ref<UiRect>& ctrl);
    void CloseCard(Row& row);
    Routine ToastRoutine(std::string message);

    Ref<UiRect> m_SelectorBarRoot;
    Ref<Vekt_FeatureLab> lab;
    Ref<UiRect> panel;
    Ref<UiRect> listContent;
    Ref<Label> footerCount;
    Ref<TextField> search;
    Ref<Button> searchClear;
    Ref<UiGroup> panelGroup;
    Ref<UiGroup> emptyState;
    Ref<Label> toast;
    RoutineHandle toastRoutine;
    Ref<Button> featuresButton;
    // Owned one by one, so that the listeners' pointers stay put while the list grows.
    Transient<std::vector<std::unique_ptr<Row>>> rows;
    std::vector<Ref<Button>> railButtons;
    Vekt_FeatureLabCategory currentCategory = Vekt_FeatureLabCategory::Assists;
    Transient<Row*> expanded;
    bool panelVisible = false;
    bool subscribed = false;
};
