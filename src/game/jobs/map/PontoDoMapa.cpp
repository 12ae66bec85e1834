/*
 * Answers where a map point is now and whether it still exists, according to its source: fixed, a
 * followed object, the job's waypoint or the player's mark. The last two are asked of
 * ObjetivoDoMapa at each call, so they are not stored here.
 */
#include "game/jobs/map/PontoDoMapa.h"

#include "engine/physics/RigidBody.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/map/ObjetivoDoMapa.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaMapa {

bool PontoDoMapa::Vivo() const {
    switch (Fonte) {
    case Origem::Objeto: return Seguir && Seguir->object()->activeInHierarchy();
    case Origem::AlvoDoTrabalho: return ObjetivoDoMapa::TemTrabalho();
    case Origem::DestinoMarcado: return ObjetivoDoMapa::TemMarcado();
    // A fixed point depends on nothing that could go away.
    default: return true;
    }
}

Vec3 PontoDoMapa::PosicaoAgora() const {
    if (Fonte == Origem::Objeto && Corpo) return Corpo->worldCenterOfMass();
    if (Fonte == Origem::Objeto && Seguir) return Seguir->position();
    if (Fonte == Origem::AlvoDoTrabalho && ObjetivoDoMapa::TemTrabalho()) return ObjetivoDoMapa::Trabalho();
    if (Fonte == Origem::DestinoMarcado && GpsDoMapa::Existente()) return ObjetivoDoMapa::Marcado();
    // Fixed points end here, and so do the others once their source is gone.
    return Posicao;
}

bool PontoDoMapa::Pilotado() const {
    if (Categoria != CategoriaDoMapa::MinhaMoto && Categoria != CategoriaDoMapa::MeuCarro) return false;
    const auto veiculo = Dono.as<KelsaVeiculos::VeiculoDaGaragem>();
    return !veiculo || veiculo->Pilotado();
}

Vec3 PontoDoMapa::FrenteAgora() const {
    if (Corpo) return Corpo->transform()->forward();
    // With nothing to follow, the world's forward is returned; TemFrente tells the two cases
    // apart.
    return Seguir ? Seguir->forward() : Vec3::forward();
}

PontoDoMapa& Acrescentar(PontosDoMapa& pontos, CategoriaDoMapa categoria, Vec3 posicao, std::string nome) {
    PontoDoMapa ponto{
        .Categoria = categoria, .Posicao = posicao, .Nome = std::move(nome), .Visivel = true, .Tocavel = true};
    // The reference is to the shared point, not to the vector's slot, so it outlives a growth of
    // the list and callers can go on filling in fields.
    return *pontos.emplace_back(std::make_shared<PontoDoMapa>(std::move(ponto)));
}

} // namespace KelsaMapa
