/*
 * Keeps one texture limit across all quality levels, computed from the limits they had at the
 * first call.
 */
#include "game/boot/settings/graphics/LimiteDeTexturas.h"

#include "engine/Prelude.h"

#include "engine/render/Quality.h"

namespace KelsaUI {
namespace {

constexpr int k_TetoMaximo = 3;

Static<std::vector<int>> s_Autorados;
Static<int> s_Teto{-1};

} // namespace

void LimiteDeTexturas::Aplicar(int nivel, int reducao) {
    const std::span<QualityLevel> niveis = Quality::levels();
    // Taken before the first write, because afterwards every level holds the same number and the
    // authored ones are gone.
    if (s_Autorados.empty())
        for (const QualityLevel& autorado : niveis) s_Autorados.push_back(autorado.textureMipLimit);
    if (nivel < 0 || nivel >= int(niveis.size())) return;

    // An authored 2 with a reduction of 2 stops at 3.
    const int teto = math::clamp(s_Autorados[nivel] + reducao, 0, k_TetoMaximo);
    // The live level is compared too, so a limit changed elsewhere is written again.
    if (teto == s_Teto && Quality::current().textureMipLimit == teto) return;

    Log::info("[Grafico] teto de textura: {} mip(s) -- nivel {} (autorado {}) + reducao {}; antes {}.", teto,
              niveis[nivel].name, s_Autorados[nivel], reducao, s_Teto < 0 ? "o do projeto" : std::to_string(s_Teto));
    s_Teto = teto;
    for (QualityLevel& cada : niveis) cada.textureMipLimit = teto;
}

int LimiteDeTexturas::Atual() {
    return s_Teto;
}

} // namespace KelsaUI
