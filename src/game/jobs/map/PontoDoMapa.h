#pragma once

#include "engine/Prelude.h"

#include "game/jobs/map/CategoriaDoMapa.h"

namespace engine {
class RigidBody;
}

namespace KelsaMapa {

/// One thing that the maps may show.
struct PontoDoMapa {
    enum class Origem { Fixo = 0, Objeto = 1, AlvoDoTrabalho = 2, DestinoMarcado = 3 };

    CategoriaDoMapa Categoria{};
    Origem Fonte = Origem::Fixo;
    Vec3 Posicao;
    Ref<Transform> Seguir;
    Ref<RigidBody> Corpo;  ///< Preferred to `Seguir`.
    Ref<SceneEntity> Dono; ///< By which it is known from one refresh to the next.
    std::string Nome;
    std::string EmpregoDaLoja; ///< It shows only once that job app is ready.
    bool Visivel = false;
    float Alfa = 1;
    bool Tocavel = false; ///< On the big map.

    bool Vivo() const;
    Vec3 PosicaoAgora() const;
    /// One of the player's vehicles, with him on it.
    bool Pilotado() const;
    bool TemFrente() const { return Corpo || Seguir; }
    Vec3 FrenteAgora() const;

    void Zerar() { *this = {}; }
};

/// Shared, since a layer may keep a point a little longer than the list does.
using PontosDoMapa = std::vector<std::shared_ptr<PontoDoMapa>>;

/// Appends a fixed, visible and tappable point.
PontoDoMapa& Acrescentar(PontosDoMapa& pontos, CategoriaDoMapa categoria, Vec3 posicao, std::string nome);

} // namespace KelsaMapa
