/*
 * Sweeps the front wheel's sphere around the rear axle to find the wheelie angles at which it
 * would enter something solid, and turns them into a ceiling and a floor on the bike controller.
 * onUpdate has Medir measure each mounted bike, then writes the limits and the bike's Estado.
 * onPhysicsStep reads that Estado to move the bike back while its front slides down a wall. Medir
 * must store the pivot, ground heights and bike root in members before Centro, Encosta and Refinar
 * run, since they read them from there.
 */
#include "game/bike/falls/FrenteNaParede.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/SistemaDaCidade.h"

namespace KelsaBikeIntegration {
namespace {

using Brivo_Pro::BrivoBikeController;

Static<Ref<FrenteNaParede>> s_Instancia;
Static<std::vector<Ref<BrivoBikeController>>> s_Segurando;

/// What a front wheel is kept out of, besides what the bike drives on.
constexpr std::string_view k_CamadasSolidas[] = {"Default", "Vekt_Vehicle", "Vekt_Obstacle", "Qzt_TrafficVehicle",
                                                 "TrafegoVeiculo"};
constexpr int k_Metades = 6;

// NaN stands for nothing written, so it matches no current value.
bool Igual(float escrito, float agora) {
    return !std::isnan(escrito) && escrito == agora;
}

} // namespace

bool FrenteNaParede::Segurando(Ref<BrivoBikeController> moto) {
    return moto && std::ranges::find(*s_Segurando, moto) != (*s_Segurando).end();
}

Ref<FrenteNaParede> FrenteNaParede::Instancia() {
    return *s_Instancia;
}

void FrenteNaParede::NoBoot() {
    *s_Instancia = nullptr;
    (*s_Segurando).clear();
}

void FrenteNaParede::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Frente na parede", CriarSozinho);
}

const FrenteNaParede::Estado* FrenteNaParede::EstadoDe(Ref<BrivoBikeController> moto) const {
    const auto achado = m_Estados.find(moto);
    return achado == m_Estados.end() ? nullptr : &achado->second;
}

void FrenteNaParede::onCreate() {
    m_Camadas = 0;
    for (const std::string_view nome : k_CamadasSolidas) m_Camadas |= Layers::bit(Layers::find(nome));
    (*s_Segurando).reserve(16);
}

void FrenteNaParede::onDestroy() {
    // Another instance may be registered by now, and destroying this one must leave it in place.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void FrenteNaParede::onUpdate() {
    m_Motos = LqmBikeDriveSource::Ativas();
    (*s_Segurando).clear();
    // Bikes that the loop below skips stay unseen, and so lose their slide and support at the end.
    for (auto& [moto, estado] : m_Estados) estado.visto = false;

    for (const Ref<LqmBikeDriveSource>& ponte : m_Motos) {
        const Ref<BrivoBikeController> moto = ponte ? ponte->Controlador() : nullptr;
        if (!moto || !moto->bikeReferences.FrontWheel || !moto->bikeReferences.RearWheel) continue;
        Estado& estado = m_Estados[moto];
        estado.visto = true;

        // A ceiling equal to the one this service put in force last frame is its own, not another system's.
        const float dosOutros =
            Igual(estado.TetoEscrito, moto->externalWheelieLimit) ? math::kInfinity : moto->externalWheelieLimit;
        float teto = math::kInfinity, piso = 0;
        bool segurando = false;
        // When switched off, the ceiling stays infinite and the floor 0, so the writes below
        // release what this service held.
        if (ligado) {
            if (ponte->Montado()) Medir(*ponte, *moto, teto, piso);
            // A floor above another system's ceiling cannot hold: the bike's own tail is on the road below it.
            if (piso > dosOutros) piso = 0;
            // A measured ceiling at or above another system's does not count as holding, since the
            // other one is the limit in force.
            segurando = piso > 0 || (std::isfinite(teto) && teto < dosOutros);
        }
        estado.Segurando = segurando;
        estado.Apoiada = piso > 0;
        if (segurando) (*s_Segurando).push_back(moto);

        // With another system's ceiling at 40 and a measured one of 25, 25 goes in force and is
        // remembered. If the limit still reads 25 next frame, the others are taken to ask for
        // none; if it was rewritten to 40, that 40 is respected.
        const float emVigor = math::min(dosOutros, teto);
        if (moto->externalWheelieLimit != emVigor) moto->externalWheelieLimit = emVigor;
        // Only a ceiling of this service's own is remembered; the fender's lower one must not pass for ours.
        estado.TetoEscrito = teto < dosOutros ? emVigor : math::kNaN;
        moto->externalWheelieMin = piso;
        estado.EntreEixos =
            distance(moto->bikeReferences.FrontWheel->position(), moto->bikeReferences.RearWheel->position());
        // The slide needs the front to rest within 1.5 degrees of the floor while the net torque
        // pulls it down. The rear wheel must be on the ground too, as the bike makes room by
        // rolling back on it.
        estado.Descendo = piso > 0 && descerNoMuro > 0 && moto->wheelieAngle <= piso + 1.5f &&
                          moto->wheelieNetTorque < 0 && moto->rearWheelIsGrounded && ponte->Montado();
        if (estado.Descendo) {
            // The front wheel rolls down the wall at wheelbase times angular speed: 1.4 m at 45
            // degrees a second gives about 1.1 m/s.
            moto->externalFrontRollSpeed = estado.RoloEscrito = estado.EntreEixos * descerNoMuro * math::kDegToRad;
        } else if (Igual(estado.RoloEscrito, moto->externalFrontRollSpeed)) {
            // Cleared only while it still holds the value written here, so that a speed set by
            // another system survives.
            moto->externalFrontRollSpeed = 0;
            estado.RoloEscrito = math::kNaN;
        }
    }

    // A bike whose bridge left the list this frame must not be pushed back for ever; a dead one is forgotten.
    for (auto& [moto, estado] : m_Estados)
        if (!estado.visto) estado.Descendo = estado.Apoiada = false;
    std::erase_if(m_Estados, [](const auto& par) { return !par.first; });
}

void FrenteNaParede::onPhysicsStep() {
    for (auto& [moto, estado] : m_Estados) {
        // The state dates from the latest onUpdate, and the bike may have been destroyed since.
        if (!estado.Descendo || !moto || !moto->bikeReferences.BikeRb) continue;
        RigidBody& corpo = *moto->bikeReferences.BikeRb;
        const Ref<Transform> rotator = moto->bikeReferences.Rotator;
        // A rotator that points straight up has no flat direction. The vector is then zero, and
        // the velocity passes through unchanged.
        const Vec3 plano = rotator ? rotator->forward().flat() : Vec3();
        const Vec3 f = plano.lengthSquared() > 0 ? plano.normalized() : Vec3();
        const Vec3 v = corpo.velocity();
        // Replaces the forward part of the velocity and keeps the sideways and vertical parts. The
        // backward speed is the rate at which the wheelbase's flat length grows as the front
        // drops: 1.4 m at 30 degrees and 45 degrees a second gives 1.4 * 0.5 * 0.785, about 0.55
        // m/s.
        corpo.setVelocity(v - f * dot(v, f) -
                          f * (descerNoMuro * estado.EntreEixos * math::sinDeg(moto->wheelieAngle) * math::kDegToRad));
    }
}

void FrenteNaParede::Medir(const LqmBikeDriveSource& ponte, BrivoBikeController& moto, float& teto, float& piso) {
    teto = math::kInfinity;
    piso = 0;
    const float a = moto.wheelieAngle;
    if (a <= 1) return;

    const float raio = math::max(moto.bikeGeometry.FrontWheelRadius * raioDaRoda, 0.05f);
    const Vec3 traseira = moto.bikeReferences.RearWheel->position();
    const Vec3 frente = moto.bikeReferences.FrontWheel->position();
    m_RaizDaMoto = moto.transform();
    // Height of the road under the rear wheel, from which Encosta works out the ground further
    // ahead.
    m_ChaoY = traseira.y - math::max(moto.bikeGeometry.RearWheelRadius, 0.05f);
    const LayerMask chao = moto.bikeSettings.drivableLayerMask;
    const LayerMask mascara = m_Camadas | chao;

    const Ref<Transform> rotator = moto.bikeReferences.Rotator;
    const Vec3 rasa = rotator ? rotator->forward().flat() : Vec3();
    m_FrenteRasa = rasa.lengthSquared() > 0 ? rasa.normalized() : Vec3();

    Vec3 normal = Vec3::up();
    if (moto.rearWheelIsGrounded && moto.groundNormal_rear.lengthSquared() > 0.01f)
        normal = moto.groundNormal_rear.normalized();
    // Rise of the road per metre forward. Climbing 10 degrees, the normal leans back and this
    // gives about 0.18. A surface too steep to be road counts as level.
    m_Declive = normal.y > 0.3f ? math::clamp(-dot(normal, m_FrenteRasa) / normal.y, -1.2f, 1.2f) : 0;

    // Stays at minus infinity when no ray hit qualifies, so the maximum in Encosta then falls back
    // on the slope alone.
    m_ChaoYFrente = -math::kInfinity;
    const int quantos = Physics::raycastAll({frente.x, traseira.y + 2.5f, frente.z}, Vec3::down(), m_RaiosDoChao, 6,
                                            chao, Triggers::Ignore);
    for (const RayHit& toque : std::span(m_RaiosDoChao).first(quantos))
        if (toque.collider && !DeFora(toque.collider.get(), ponte) && toque.normal.y >= 0.5f &&
            toque.point.y < m_ChaoY + 2)
            m_ChaoYFrente = math::max(m_ChaoYFrente, toque.point.y);

    // With nothing foreign within 0.6 m of the wheel there is no sweep, and both limits stay open.
    if (!AlgoPerto(frente, raio + 0.6f, mascara, ponte)) return;

    m_Eixo = traseira;
    m_Vetor = frente - traseira;
    m_Direita = rotator ? rotator->right() : moto.transform()->right();
    m_Angulo = a;
    // A step of zero would keep the loops below from ending.
    const float s = math::max(passo, 0.5f);
    const float alcanceReal = math::max(alcance, s);
    // The extra 0.01 keeps rounding from dropping the last step of the sweep. From 20 degrees with
    // a reach of 30, the lower end is 0.99, not -10.
    const float menor = math::max(a - alcanceReal, 1) - 0.01f;
    const float maior = math::min(moto.bikeWheelie.crashAngle - 2, a + alcanceReal) + 0.01f;
    const float margem = math::max(folga, 0);

    Vec3 direcao;
    // The wheel is already inside something. The side it is pushed out to, compared with the way
    // it rises, decides between a ceiling and a floor.
    if (Encosta(Centro(a), raio, mascara, ponte, direcao)) {
        if (dot(direcao, ParaOndeSobe(a)) <= 0) {
            // Too high: come down until free.
            float x = a;
            while (Encosta(Centro(x), raio, mascara, ponte, direcao)) {
                x -= s;
                if (x < menor) {
                    // No free angle within reach, so the front is asked to come almost all the way
                    // down.
                    teto = 1;
                    return;
                }
            }
            // Here x is free and x + s is not. Blocked at 20 and free at 17, the limit is narrowed
            // between the two and the margin then taken off.
            teto = math::max(Refinar(x, x + s, raio, mascara, ponte, false) - margem, 1);
        } else {
            // Too low: go up until free.
            float x = a;
            while (Encosta(Centro(x), raio, mascara, ponte, direcao)) {
                x += s;
                // No free angle above either: the floor stays 0 rather than holding the wheel at
                // an angle that is still blocked.
                if (x > maior) return;
            }
            piso = Refinar(x - s, x, raio, mascara, ponte, true) + margem;
        }
        // The two sweeps below start from a free angle, as Refinar needs one free end and one
        // blocked end.
        return;
    }
    for (float x = a + s; x <= maior; x += s) {
        if (!Encosta(Centro(x), raio, mascara, ponte, direcao)) continue;
        if (dot(direcao, ParaOndeSobe(x)) <= 0)
            teto = math::max(Refinar(x - s, x, raio, mascara, ponte, false) - margem, 1);
        // The first contact ends the sweep even when it pushes the wheel upwards and so sets no
        // ceiling.
        break;
    }
    for (float x = a - s; x >= menor; x -= s) {
        if (!Encosta(Centro(x), raio, mascara, ponte, direcao)) continue;
        if (dot(direcao, ParaOndeSobe(x)) > 0) piso = Refinar(x, x + s, raio, mascara, ponte, true) + margem;
        break;
    }
}

Vec3 FrenteNaParede::Centro(float angulo) const {
    // At the measured angle the turn is zero and this gives the wheel's real position. Larger
    // angles swing it up around the rear axle.
    return m_Eixo + Quat::angleAxis(-(angulo - m_Angulo), m_Direita) * m_Vetor;
}

Vec3 FrenteNaParede::ParaOndeSobe(float angulo) const {
    // The arm crossed with the bike's right side gives the tangent along which the wheel moves as
    // the angle grows.
    const Vec3 sobe = cross(Centro(angulo) - m_Eixo, m_Direita);
    return sobe.lengthSquared() > 1e-12f ? sobe.normalized() : Vec3();
}

// Halves the gap between a free angle and a blocked one, and returns the end known to be free.
// With `subindoLiberta` the free end is the upper one. Six halvings of a 3 degree step leave about
// 0.05 degrees.
float FrenteNaParede::Refinar(float baixo, float alto, float raio, LayerMask mascara, const LqmBikeDriveSource& ponte,
                              bool subindoLiberta) {
    Vec3 direcao;
    for (int vez = 0; vez < k_Metades; ++vez) {
        const float meio = (baixo + alto) * 0.5f;
        const bool encosta = Encosta(Centro(meio), raio, mascara, ponte, direcao);
        if (encosta == subindoLiberta)
            baixo = meio;
        else
            alto = meio;
    }
    return subindoLiberta ? alto : baixo;
}

bool FrenteNaParede::Encosta(Vec3 ponto, float raio, LayerMask mascara, const LqmBikeDriveSource& ponte,
                             Vec3& direcao) {
    direcao = Vec3();
    const int quantos = Physics::overlap(Probe::sphere(ponto, raio), m_Toques, mascara, Triggers::Ignore);
    if (quantos == 0) return false;
    const float fundo = ponto.y - raio;
    Vec3 soma;
    bool algum = false;
    for (const Ref<Collider>& outro : std::span(m_Toques).first(quantos)) {
        if (!outro || DeFora(outro.get(), ponte)) continue;
        const std::optional<Penetration> saida = Physics::penetration(Probe::sphere(ponto, raio), *outro);
        // Contacts shallower than 5 mm are ignored, so a wheel that just grazes a surface is not
        // held.
        if (!saida || saida->depth < 0.005f) continue;
        const Vec3 empurra = saida->direction.normalized();
        if (empurra.y > chaoAcimaDe) {
            // Floor-like: the road under the wheel never counts, a kerb top or a step does.
            float chao = m_ChaoY + m_Declive * dot(ponto - m_Eixo, m_FrenteRasa);
            chao = math::max(chao, m_ChaoYFrente);
            // On level ground at height 0, a floor-like contact counts once the wheel's bottom is
            // 0.3 m up. On a rise of 0.1 with the wheel 1.4 m ahead, the bar moves up to 0.44 m.
            if (fundo < chao + math::max(alturaDoChao, 0)) continue;
        }
        // Weighted by depth, so the deepest contact has the most say in the direction.
        soma += empurra * saida->depth;
        algum = true;
    }
    if (!algum) return false;
    // Opposite pushes can cancel out. The contact still counts, but with a zero direction, which
    // Medir treats as a ceiling.
    if (soma.lengthSquared() > 1e-6f) direcao = soma.normalized();
    return true;
}

bool FrenteNaParede::AlgoPerto(Vec3 ponto, float raio, LayerMask mascara, const LqmBikeDriveSource& ponte) {
    const int quantos = Physics::overlap(Probe::sphere(ponto, raio), m_Toques, mascara, Triggers::Ignore);
    return std::ranges::any_of(std::span(m_Toques).first(quantos),
                               [&](const Ref<Collider>& outro) { return outro && !DeFora(outro.get(), ponte); });
}

// True for colliders to leave out: null ones and those under the bike or its rider. It relies on
// the root that Medir stored, so it must not be asked about another bike in between.
bool FrenteNaParede::DeFora(const Collider* outro, const LqmBikeDriveSource& ponte) const {
    if (!outro) return true;
    const Transform& onde = *outro->transform();
    if (m_RaizDaMoto && onde.isChildOf(m_RaizDaMoto.get())) return true;
    const Ref<SceneObject> piloto = ponte.Piloto();
    return piloto && onde.isChildOf(piloto->transform().get());
}

} // namespace KelsaBikeIntegration
