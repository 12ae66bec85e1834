#pragma once

#include "game/boot/settings/pages/Linhas.h"

namespace content {

/// Lays out the rows of one settings page, each under the one before. The game's own code finds the pieces by name, and
/// copies and moves rows by these measures, so neither is free to change.
class SettingsRows {
public:
    static constexpr float kStep = 97;

    /// `step` only places the dividers: it is the spacing that the page will have once the game has added to it.
    SettingsRows(Ref<UiRect> page, Color accent, float step = kStep) : m_page(page), m_accent(accent), m_step(step) {}

    void addTitle(std::string_view title) const;
    KelsaUI::LinhaDePorcento addSlider(std::string_view label);
    Ref<KelsaUI::SeletorDeOpcao> addChoice(std::string_view label, std::initializer_list<std::string_view> options);
    Ref<Button> addButton(std::string_view label, std::string_view text);
    /// At the right of the title.
    Ref<KelsaUI::SeletorDeOpcao> addTitleChoice(std::initializer_list<std::string_view> options) const;
    KelsaUI::BotoesDaPagina addFooter() const;

private:
    Ref<UiRect> addRow(std::string_view label);
    Ref<KelsaUI::SeletorDeOpcao> addOptions(Ref<UiRect> row, float left,
                                            std::initializer_list<std::string_view> options) const;

    Ref<UiRect> m_page;
    Color m_accent;
    float m_step;
    int m_rows = 0;
};

/// A flat button of the settings screen, and its pieces.
KelsaUI::SeletorDeOpcao::Opcao stripedButton(const SceneEntity* parent, std::string name, const Placement& placement,
                                             std::string_view text, Color face, Color stripe);

} // namespace content
