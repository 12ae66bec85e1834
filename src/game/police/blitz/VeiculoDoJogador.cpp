/*
 * Reads the player's state in one pass. The character's root gives place and heading, then the
 * first ridden bike, or failing that the first driven car, adds its kind, body, speed and course.
 * Without a root the defaults come back, with `TemJogador` false.
 */
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/blitz/SituacaoDoJogador.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaBlitz {

namespace {

/// The flat part of a forward vector, when it has one.
bool Plano(Vec3 frente, Vec3& saida) {
    const Vec3 plano{frente.x, 0, frente.z};
    // On failure `saida` stays untouched, so the caller keeps the heading it had.
    if (plano.lengthSquared() <= 0.0001f) return false;
    saida = plano.normalized();
    return true;
}

} // namespace

void VeiculoDoJogador::Rumo(SituacaoDoJogador& situacao, Vec3 velocidade) {
    // Squares are compared, and climbing does not count: (1, 5, 1) gives 2, below 2.25, and the
    // heading stays.
    if (velocidade.x * velocidade.x + velocidade.z * velocidade.z > 2.25f)
        situacao.Frente = Vec3{velocidade.x, 0, velocidade.z}.normalized();
}

SituacaoDoJogador VeiculoDoJogador::Ler() {
    SituacaoDoJogador s;
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!raiz) return s;
    s.TemJogador = true;
    s.Personagem = raiz->object();
    s.Posicao = raiz->position();
    // A root facing straight up or down has no flat part; the world's forward keeps `Frente` at
    // unit length.
    if (!Plano(raiz->forward(), s.Frente)) s.Frente = Vec3::forward();

    const auto& motos = KelsaBikeIntegration::LqmBikeDriveSource::Ativas();
    for (size_t i = 0; i < motos.size(); ++i) {
        const auto& moto = motos[i];
        if (!moto || !moto->Montado() || !moto->m_BikeController) continue;
        const auto& controle = moto->m_BikeController;
        s.APe = false;
        s.Moto = true;
        s.Corpo = controle->bikeReferences.BikeRb;
        if (s.Corpo) {
            const Vec3 v = s.Corpo->velocity();
            s.Kmh = 3.6f * v.length();
            Rumo(s, v);
        } else {
            // Without a body the bike's own forward speed serves, made positive for reversing; 10
            // m/s becomes 36.
            s.Kmh = 3.6f * math::abs(controle->localBikeVelocity.z);
        }
        return s;
    }

    const auto& carros = KelsaVeiculos::Frota::Vekt();
    for (size_t i = 0; i < carros.size(); ++i) {
        const auto& carro = carros[i];
        if (!carro) continue;
        const auto ponte = carro->get<KelsaCarIntegration::VektDriveSource>();
        if (!ponte || !ponte->Dirigindo()) continue;
        s.APe = false;
        s.Moto = false;
        s.Corpo = carro->Rigid();
        s.Kmh = carro->absoluteSpeed();
        // The car's facing comes first, so that it remains when the car is too slow for its course
        // to count.
        Plano(carro->transform()->forward(), s.Frente);
        if (s.Corpo) Rumo(s, s.Corpo->velocity());
        return s;
    }
    return s;
}

} // namespace KelsaBlitz
