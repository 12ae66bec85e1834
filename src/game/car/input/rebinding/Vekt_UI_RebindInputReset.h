#pragma once

#include "game/car/input/rebinding/Vekt_UI_RebindInput.h"

/// The button that gives a list of rows their default bindings back.
class Vekt_UI_RebindInputReset : public Vekt_UIComponent {
public:
    std::vector<Ref<Vekt_UI_RebindInput>> rebindInputs;

    void OnClick() {
        for (const Ref<Vekt_UI_RebindInput>& row : rebindInputs)
            if (row) row->ResetToDefault();
    }
};
