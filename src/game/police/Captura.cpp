/*
 * Finds ground below a point and chooses which garage vehicle to bring along with the player. The
 * choice keeps three running minimums in one pass over the garage, then takes the first that found
 * anything, in a fixed order of preference.
 */
#include "game/police/Captura.h"

#include "engine/physics/Queries.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace ZavivuvAzuv {
namespace {

using KelsaVeiculos::VeiculoDaGaragem;

constexpr float k_AlturaDoRaio = 3;
// Starting 3 m up, the ray ends 27 m below the point.
constexpr float k_ComprimentoDoRaio = 30;

/// The vehicle with the lowest value so far, if any was below the limit that `Valor` starts at.
struct Candidato {
    float Valor;
    Ref<VeiculoDaGaragem> Veiculo = nullptr;

    void Oferecer(Ref<VeiculoDaGaragem> veiculo, float valor) {
        // The starting limit is exclusive, and on a tie the earlier vehicle stays.
        if (valor < Valor) *this = {valor, veiculo};
    }
};

float LargadoHa(VeiculoDaGaragem& veiculo) {
    if (veiculo.Moto()) return veiculo.Moto()->ParadaHa();
    // With neither bike nor car the time is infinite, so it never counts as recently used.
    return veiculo.Carro() ? veiculo.Carro()->ParadoHa() : math::kInfinity;
}

} // namespace

std::optional<Vec3> Captura::ChaoEstatico(Vec3 ponto) {
    std::array<RayHit, 32> acertos;
    const int quantos = Physics::raycastAll(ponto + Vec3::up() * k_AlturaDoRaio, -Vec3::up(), acertos,
                                            k_ComprimentoDoRaio, Physics::kDefaultMask, Triggers::Ignore);
    // Hits with a rigid body are passed over, so a parked car is not taken for ground.
    for (const RayHit& acerto : std::span(acertos).first(quantos))
        if (!acerto.body) return acerto.point;
    return std::nullopt;
}

Ref<VeiculoDaGaragem> Captura::VeiculoParaResgate(Vec3 ponto, float usoRecente, float raioDaCaida,
                                                  float raioDoMaisPerto, std::string& motivo) {
    Candidato caida{raioDaCaida};
    Candidato recente{usoRecente};
    Candidato maisPerto{raioDoMaisPerto};
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos()) {
        // A vehicle in use ends the search at once, whatever its distance.
        if (veiculo->Pilotado()) {
            motivo = "pilotado";
            return veiculo;
        }
        const float distancia = distance(ponto, veiculo->transform()->position());
        if (veiculo->Moto() && veiculo->Moto()->Caida()) caida.Oferecer(veiculo, distancia);
        recente.Oferecer(veiculo, LargadoHa(*veiculo));
        maisPerto.Oferecer(veiculo, distancia);
    }
    // A downed bike in range beats a vehicle just left, even a nearer one. With a bike down at 30
    // m and a car left 5 s ago, limits 50 and 20, the bike is chosen.
    if (caida.Veiculo) {
        motivo = fmt::format("moto caida a {:.0f} m", caida.Valor);
        return caida.Veiculo;
    }
    if (recente.Veiculo) {
        motivo = fmt::format("usado ha {:.0f} s", recente.Valor);
        return recente.Veiculo;
    }
    motivo = maisPerto.Veiculo ? fmt::format("o mais perto, a {:.0f} m", maisPerto.Valor) : "nenhum";
    return maisPerto.Veiculo;
}

} // namespace ZavivuvAzuv
