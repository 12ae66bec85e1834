/*
 * Holds what the police as a whole know of the player in shared statics: last position, time of
 * the sighting and a smoothed velocity. Relatar feeds them, Vista and VistoAgora judge how old the
 * sighting is, and Iniciar, Encerrar and Zerar reset them around a pursuit. AcertouOAlvo and
 * VeiculoDe help sight checks tell the player and his vehicle from an obstacle.
 */
#include "game/police/pursuit/RadioDaPolicia.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"

namespace ZavivuvAzuv {
namespace {

// A sample time this far back makes the next Relatar exceed SegundosVendoAgora, so the velocity
// starts afresh from zero.
constexpr float k_SemVelocidade = -1000;
/// A faster sample, 70 m/s, is a teleport or a bad report.
constexpr float k_VelocidadeMaxima2 = 4900;

} // namespace

void RadioDaPolicia::Relatar(Vec3 posicao, std::string_view quem) {
    const float agora = Time::now();
    const float dt = agora - *s_TempoDaVelocidade;
    if (dt >= SegundosVendoAgora) {
        *VelocidadeConhecida = Vec3::zero();
        *s_PosDaVelocidade = posicao;
        *s_TempoDaVelocidade = agora;
    } else if (dt >= 0.2f) {
        // Moving 4 m in 0.25 s gives 16 m/s; half the difference is added, so a known 10 m/s
        // becomes 13. Reports under 0.2 s apart keep the old sample, since so short a step would
        // magnify small position errors.
        const Vec3 v{(posicao.x - s_PosDaVelocidade.x) / dt, 0, (posicao.z - s_PosDaVelocidade.z) / dt};
        if (v.lengthSquared() < k_VelocidadeMaxima2) {
            Vec3& conhecida = *VelocidadeConhecida;
            conhecida = conhecida + (v - conhecida) * 0.5f;
        }
        *s_PosDaVelocidade = posicao;
        *s_TempoDaVelocidade = agora;
    }
    *PosicaoConhecida = posicao;
    *VistaEm = agora;
    QuemViu.assign(quem);
}

bool RadioDaPolicia::Vista() {
    return SemVerHa() < *SegundosAteProcurar;
}

bool RadioDaPolicia::VistoAgora() {
    return SemVerHa() < SegundosVendoAgora;
}

float RadioDaPolicia::SemVerHa() {
    return Time::now() - *VistaEm;
}

void RadioDaPolicia::Iniciar(Vec3 posicao) {
    *PosicaoConhecida = posicao;
    *VistaEm = Time::now();
    QuemViu.assign("inicio");
    *HelicopteroRastreando = false;
    *VelocidadeConhecida = Vec3::zero();
    *s_TempoDaVelocidade = k_SemVelocidade;
}

void RadioDaPolicia::Encerrar() {
    *VistaEm = -1000;
    *HelicopteroRastreando = false;
    *VelocidadeConhecida = Vec3::zero();
    *s_TempoDaVelocidade = k_SemVelocidade;
}

bool RadioDaPolicia::AcertouOAlvo(const RayHit& acerto, Vec3 para, const Transform* alvo,
                                  const RigidBody* veiculoDoAlvo) {
    if (distance(acerto.point, para) <= 1.6f) return true;
    if (alvo && acerto.collider) {
        const Transform* atingido = acerto.collider->transform().get();
        // Tested both ways, as the player may sit under the object struck.
        if (atingido->isChildOf(alvo) || alvo->isChildOf(atingido)) return true;
    }
    const Ref<RigidBody> corpo = acerto.body;
    if (!corpo) return false;
    // A known vehicle settles it; without one, a body moved by forces within 3.5 m of the aim
    // point stands in for his vehicle.
    if (veiculoDoAlvo) return corpo.get() == veiculoDoAlvo;
    if (corpo->isKinematic()) return false;
    return distance(corpo->position(), para) <= 3.5f;
}

Ref<RigidBody> RadioDaPolicia::VeiculoDe(const Transform* alvo) {
    for (const Transform* t = alvo; t; t = t->parent().get())
        if (const Ref<RigidBody> corpo = t->get<RigidBody>(); corpo && !corpo->isKinematic()) return corpo;
    return nullptr;
}

void RadioDaPolicia::Zerar() {
    *VistaEm = -1000;
    *s_TempoDaVelocidade = k_SemVelocidade;
    *HelicopteroRastreando = false;
}

void LogDaPolicia::Info(std::string_view texto, const SceneObject* contexto) {
    if (contexto)
        Log::info("{} ({})", texto, contexto->name());
    else
        Log::info(texto);
}

} // namespace ZavivuvAzuv
