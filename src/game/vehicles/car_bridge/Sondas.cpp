/*
 * Finds the ground around a car, and tells whether a person has room to stand or walk there, by
 * casting rays and capsules into the physics world. Each object serves one car and one driver and
 * passes over their colliders, except that ChaoForaDoCarro lets the car hide the ground. The two
 * room checks clear m_Bloqueio when they start and leave the obstacle in it, so NomeDoBloqueio
 * must be read before the next check. The car's transform is held by reference and must outlive
 * the object.
 */
#include "game/vehicles/car_bridge/Sondas.h"

#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"

namespace KelsaCarIntegration {
namespace {

constexpr int k_MaximoDeAchados = 32;
constexpr float k_RaioDoCorpo = 0.3f;

Vec3 Acima(Vec3 ponto, float metros) {
    return ponto + Vec3::up() * metros;
}

/// From the knees up, so that a kerb does not block.
Probe CorpoNoCorredor(Vec3 chao) {
    return Probe::capsule(Acima(chao, 0.75f), Acima(chao, 1.5f), k_RaioDoCorpo);
}

} // namespace

Sondas::Sondas(const Transform& carro, Ref<SceneObject> piloto) : m_Carro(carro), m_Piloto(piloto) {
    const Ref<onfoot::CharacterMotor> locomocao = piloto ? piloto->get<onfoot::CharacterMotor>() : nullptr;
    // Tests against what the driver's own motor treats as solid; without a driver or a motor, the
    // default mask serves.
    m_Camadas = locomocao ? locomocao->solidLayers() : Physics::kDefaultMask;
}

// A driver parented under the car is still the driver, not part of the car.
bool Sondas::DoCarro(const Collider& colisor) const {
    return colisor.transform()->isChildOf(&m_Carro) && !DoPiloto(colisor);
}

bool Sondas::DoPiloto(const Collider& colisor) const {
    return m_Piloto && colisor.transform()->isChildOf(m_Piloto->transform());
}

std::optional<Vec3> Sondas::PrimeiroChao(Vec3 origem, Vec3 baixo, float alcance, float teto) const {
    std::array<RayHit, k_MaximoDeAchados> toques;
    const int quantos = Physics::raycastAll(origem, baixo, toques, alcance, m_Camadas, Triggers::Ignore);
    const RayHit* melhor = nullptr;
    // The nearest hit is picked by distance, without relying on the order of the results. With a
    // `teto` of 0.5, a roof hit at 1.2 is passed over and the floor below it wins.
    for (const RayHit& toque : std::span(toques).first(quantos))
        if (Alheio(*toque.collider) && toque.point.y <= teto && (!melhor || toque.distance < melhor->distance))
            melhor = &toque;
    return melhor ? std::optional(melhor->point) : std::nullopt;
}

std::optional<Vec3> Sondas::ChaoReal(Vec3 origem, float teto) const {
    // Covers from 1.5 m above the point to 2.5 m below it.
    return PrimeiroChao(Acima(origem, 1.5f), Vec3::down(), 4, teto);
}

std::optional<Vec3> Sondas::AcharChaoSob(const Transform& piloto) const {
    // Casts along the character's own down, so it also works while he leans with the car.
    return PrimeiroChao(piloto.position() + piloto.up() * 0.3f, -piloto.up(), 5, math::kInfinity);
}

std::optional<Vec3> Sondas::ChaoForaDoCarro(Vec3 pe) const {
    std::array<RayHit, 8> toques;
    const int quantos = Physics::raycastAll(Acima(pe, 0.5f), Vec3::down(), toques, 1.8f,
                                            m_Camadas | Physics::kDefaultMask, Triggers::Ignore);
    const RayHit* primeiro = nullptr;
    for (const RayHit& toque : std::span(toques).first(quantos))
        if (!DoPiloto(*toque.collider) && (!primeiro || toque.distance < primeiro->distance)) primeiro = &toque;
    // Only the nearest hit apart from the driver counts. If that is the car, the answer is
    // nothing, even with ground beneath it.
    return primeiro && !DoCarro(*primeiro->collider) ? std::optional(primeiro->point) : std::nullopt;
}

bool Sondas::Desocupado(const Probe& forma, std::string_view seSaturar) {
    std::array<Ref<Collider>, k_MaximoDeAchados> achados;
    const int quantos = Physics::overlap(forma, achados, m_Camadas, Triggers::Ignore);
    // A full array may have left colliders out, so the place counts as taken.
    if (quantos == k_MaximoDeAchados) {
        Log::warning("[KelsaCar] {}: {}", m_Carro.name(), seSaturar);
        return false;
    }
    for (const Ref<Collider>& colisor : std::span(achados).first(quantos)) {
        if (!Alheio(*colisor)) continue;
        m_Bloqueio = colisor;
        return false;
    }
    return true;
}

bool Sondas::VagaLivre(Vec3 ponto) {
    m_Bloqueio = nullptr;
    // No ground from 1 m above to 2 m below means no room. m_Bloqueio then stays null and
    // NomeDoBloqueio gives "?".
    const std::optional<Vec3> chao = PrimeiroChao(Acima(ponto, 1), Vec3::down(), 3, math::kInfinity);
    return chao && Desocupado(Probe::capsule(Acima(*chao, 0.5f), Acima(*chao, 1.6f), k_RaioDoCorpo),
                              "sonda de vaga saturada; tratando como ocupada.");
}

bool Sondas::CaminhoLivreEntre(Vec3 de, Vec3 ate, float chaoDeY, float chaoAteY) {
    constexpr float k_JaChegou = 0.05f, k_PrimeiraAmostra = 0.3f, k_EntreAmostras = 0.25f;
    m_Bloqueio = nullptr;
    const float comprimento = (ate - de).flat().length();
    if (comprimento < k_JaChegou) return true;

    // The path runs straight between the two floor heights, so on a slope the capsule rises with
    // it.
    const Vec3 inicio = de.withY(chaoDeY), caminho = ate.withY(chaoAteY) - inicio;
    // A walk of 1 m is sampled at 0.30, 0.55 and 0.80 m; the sweep below covers the stretches
    // between.
    for (float andado = k_PrimeiraAmostra; andado < comprimento; andado += k_EntreAmostras)
        if (!Desocupado(CorpoNoCorredor(inicio + caminho * (andado / comprimento)),
                        "sonda do corredor saturada; tratando como bloqueado."))
            return false;

    std::array<RayHit, k_MaximoDeAchados> toques;
    const int quantos = Physics::sweepAll(CorpoNoCorredor(inicio), caminho.normalized(), toques, caminho.length(),
                                          m_Camadas, Triggers::Ignore);
    for (const RayHit& toque : std::span(toques).first(quantos))
        if (!m_Bloqueio && Alheio(*toque.collider)) m_Bloqueio = toque.collider;
    return !m_Bloqueio;
}

std::string Sondas::NomeDoBloqueio() const {
    return m_Bloqueio ? m_Bloqueio->name() + " (layer " + Layers::name(m_Bloqueio->object()->layer()) + ")" : "?";
}

} // namespace KelsaCarIntegration
