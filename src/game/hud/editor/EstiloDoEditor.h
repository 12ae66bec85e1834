/*
 * Holds the palette that the editor's panels, pieces and frames share, and a helper that makes
 * labels in one common font. Changing a colour here changes it wherever the editor uses it.
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Ui.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaHud::estilo {

constexpr Color k_Fundo(0.07f, 0.07f, 0.09f);
constexpr Color k_Quadro(0.14f, 0.14f, 0.16f);
constexpr Color k_Botao(0.18f, 0.18f, 0.21f);
constexpr Color k_Caixa(0.26f, 0.26f, 0.30f);
constexpr Color k_Moldura(0.42f, 0.42f, 0.46f);
constexpr Color k_Destaque(0.20f, 0.45f, 0.75f);
constexpr Color k_Verde(0.16f, 0.62f, 0.32f);
constexpr Color k_Vermelho(0.72f, 0.18f, 0.15f);
// Marks the current choice: the frame of the chosen piece and the name in the mini panel.
constexpr Color k_Laranja(0.95f, 0.52f, 0.10f);
constexpr Color k_Texto(0.94f, 0.94f, 0.94f);
constexpr Color k_TextoApagado(0.66f, 0.68f, 0.72f);

/// Centred, on one line, and shrinking to `minimo` where it does not fit.
inline Ref<Label> Texto(const SceneEntity* pai, std::string nome, const Placement& lugar, std::string_view texto,
                        float minimo, float maximo, Color cor = k_Texto) {
    const Ref<Label> rotulo = ui::label(pai, std::move(nome), lugar, texto, maximo, cor, TextAlign::Center,
                                        KelsaTrabalhos::RecursosDaConclusao::Fonte());
    // Equal limits, as in 28 and 28, keep the size fixed.
    rotulo->setAutoSize(minimo, maximo);
    return rotulo;
}

} // namespace KelsaHud::estilo
