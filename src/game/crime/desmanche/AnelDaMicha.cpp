/*
 * Paints a round dial into one mesh, layer upon layer: dark disc, thin track, target window,
 * twelve ticks, the pointer and, on request, a flash ring.
 */
#include "game/crime/AnelDaMicha.h"

#include "game/crime/desmanche/Arcos.h"

namespace KelsaXJ6 {

void AnelDaMicha::buildMesh(UiMesh& mesh) {
    using namespace Arcos;
    const Vec2 c{};
    const Color janela = NoAlvo ? k_Acerto : k_Janela;
    Disco(mesh, c, 135, {0.047f, 0.086f, 0.097f, 1});
    Anel(mesh, c, 121, 132, 0, 360, {0.16f, 0.24f, 0.26f, 1});
    // Alvo is the middle of the window, so an Alvo of 90 with a Janela of 40 sweeps from 70 to
    // 110.
    const float de = Alvo - Janela / 2;
    Anel(mesh, c, 116, 137, de, Janela, {janela.r, janela.g, janela.b, 0.16f});
    Anel(mesh, c, 120, 133, de, Janela, {janela.r, janela.g, janela.b, 1});
    for (int i = 0; i < 12; ++i) Anel(mesh, c, 107, 111, 30.0f * float(i) - 0.4f, 0.8f, {0.27f, 0.38f, 0.39f, 1});
    const Vec2 ponteiro = NoCirculo(c, 126.5f, Angulo);
    Disco(mesh, ponteiro, 11, {0.035f, 0.066f, 0.077f, 1});
    Disco(mesh, ponteiro, 6.5f, Color::white());
    if (NoAlvo) Disco(mesh, ponteiro, 3, {janela.r, janela.g, janela.b, 1});
    if (Flash) Anel(mesh, c, 136, 139, 0, 360, Acerto ? k_Acerto : k_Falha);
}

} // namespace KelsaXJ6
