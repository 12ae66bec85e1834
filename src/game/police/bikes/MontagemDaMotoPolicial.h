#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Assembles police bikes with their riders.
class MontagemDaMotoPolicial {
public:
    /// The bike can be assembled: its model and the officer are there.
    static bool Disponivel();
    /// A pair of bikes chasing the target from that place; how many bikes it made.
    static int DuplaNaPerseguicao(Vec3 posicao, Quat rotacao, Ref<SceneObject> alvo, std::string_view rotulo,
                                  float velocidadeDeEntrada);
};

} // namespace ZavivuvAzuv
