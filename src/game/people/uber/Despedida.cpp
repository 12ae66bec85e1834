/*
 * Sees a passenger off after a ride, from the pillion until he disappears. Despedir records who
 * leaves, where to and a deadline, and CuidarDaDespedida moves him on a step per update: off the
 * bike, free of whatever occupies him, walking, then gone. One farewell is tracked at a time, so a
 * new one removes the previous passenger at once.
 */
#include "game/people/GerenteDoUberMoto.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/uber/Servicos.h"
#include "game/police/Captura.h"

namespace KelsaUber {

using KelsaBikeIntegration::LqmBikeDriveSource;
using Servicos::Plano;

namespace {

Vec3 PosicaoDaMoto(const GerenteDoUberMoto::Garupas& g) {
    const Ref<RigidBody> corpo = g->Corpo();
    return corpo ? corpo->position() : g->Moto()->transform()->position();
}

Vec3 PlanoNormal(Vec3 v, Vec3 reserva) {
    v.y = 0;
    const float n = v.length();
    return n > 1e-4f ? v / n : reserva;
}

} // namespace

void GerenteDoUberMoto::Despedir(Ref<PassageiroDeMoto> p, Vec3 para, bool acenar) {
    if (!p) return;
    if (m_Despedida && m_Despedida != p) m_Despedida->Sumir();
    // Neither seated nor falling, he may still be climbing on, and that has to be called off
    // before he can walk away.
    if (!p->NaGarupa() && !p->NaQueda()) p->DesistirDeSubir();
    m_Despedida = p;
    m_GarupaDaDespedida = p->Garupa();
    m_DespedidaAndando = false;
    m_DespedidaAcenar = acenar;
    m_DespedidaPara = para;
    // Stops the first update from comparing the bike with a position left by an earlier farewell.
    m_TemPosDaDespedida = false;
    p->QuerAceno = 0;
    m_DespedidaAte = Time::now() + 40;
}

// Accepts points in front of the camera with a margin of a tenth of the screen around it, so he
// does not vanish right at the edge.
bool GerenteDoUberMoto::NaTela(const Ref<Camera>& cam, Vec3 p) {
    const Vec3 v = cam->worldToViewport(p);
    return v.z > 0 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
}

void GerenteDoUberMoto::CuidarDaDespedida() {
    if (!m_Despedida) {
        m_Despedida = nullptr;
        return;
    }
    const Ref<PassageiroDeMoto> p = m_Despedida;
    const auto sumir = [this, &p] {
        p->Sumir();
        m_Despedida = nullptr;
        m_GarupaDaDespedida = nullptr;
    };
    if (ZavivuvAzuv::Captura::NoPreto()) return sumir();
    const float agora = Time::now();
    if (p->NaGarupa()) {
        const Garupas& g = m_GarupaDaDespedida;
        if (!g || !g->Valida() || !g->Moto()->object()->activeInHierarchy()) {
            p->Arrancar();
            return;
        }
        const Vec3 pos = PosicaoDaMoto(g);
        // More than 15 units between two updates (225 is 15 squared) is treated as a jump, not
        // riding, and he goes with no dismount.
        if (m_TemPosDaDespedida && (pos - m_UltimaPosDaDespedida).lengthSquared() > 225) return sumir();
        m_UltimaPosDaDespedida = pos;
        m_TemPosDaDespedida = true;
        const Ref<LqmBikeDriveSource> moto = g->Moto();
        if (moto->Caida() || moto->State() == LqmBikeDriveSource::RideState::Falling)
            p->Cair();
        else if (p->Atual() == PassageiroDeMoto::Modo::Sentado && Parada(g))
            p->Descer(p->LadoLivreParaDescer(LadoParaDescer(g, m_DespedidaPara)));
        return;
    }
    if (!m_DespedidaAndando) {
        // The deadline keeps moving while he is busy, so his 40 seconds start when he can walk.
        if (p->Ocupado()) {
            m_DespedidaAte = agora + 40;
            return;
        }
        m_DespedidaAndando = true;
        m_DespedidaAte = agora + 40;
        const Vec3 aqui = p->transform()->position();
        Vec3 alvo = m_DespedidaPara;
        const Garupas& g = m_GarupaDaDespedida;
        if (p->Caiu() && g && g->Moto()) {
            Vec3 longe = aqui - g->Moto()->transform()->position();
            longe.y = 0;
            // Within half a unit of the bike the direction away from it is unreliable, so his own
            // facing is used.
            if (longe.lengthSquared() < 0.25f) longe = PlanoNormal(p->transform()->forward(), Vec3::forward());
            alvo = p->DestinoLivreParaLonge(longe.normalized(), 14);
        } else if (const float f = Plano(alvo, aqui); f > 25 || f < 0.5f) {
            // Too far to walk to, or already there: a short walk to his left.
            alvo = aqui + PlanoNormal(-p->transform()->right(), Vec3::forward()) * 12;
        }
        // A goal within 2 units of the seat would send him into the bike, so it moves 2.4 units
        // out on the side he already stands on.
        if (g && g->Quadro() && Plano(alvo, g->Quadril()) < 2) {
            const int lado = g->LadoDe(aqui, 0) > 0 ? 1 : -1;
            alvo = g->Chao(g->Quadril() + g->DireitaPlana() * (2.4f * float(lado)));
        }
        const bool acenar = m_DespedidaAcenar;
        Callback<> aoChegar(p, [p, acenar] {
            if (!acenar || !p) return;
            p->Parar();
            p->Olhar = KelsaPersonagem::JogadorAtivo::Raiz();
            p->AcenarPor(2.6f);
        });
        p->AndarAte(alvo, std::numeric_limits<float>::quiet_NaN(), std::move(aoChegar));
    }
    const Ref<Camera> cam = Camera::main();
    const Vec3 pe = p->transform()->position();
    const bool perto = !cam || (cam->transform()->position() - pe).lengthSquared() <= 3600;
    const bool visivel = !cam || NaTela(cam, pe + Vec3::up());
    // In view he lasts until the deadline. Out of view he lasts only the first 10 of the 40
    // seconds, and only within 60 units of the camera. With no camera he counts as near and
    // visible.
    const bool fica = (agora <= m_DespedidaAte && visivel) || (agora <= m_DespedidaAte - 30 && !visivel && perto);
    if (!fica) sumir();
}

} // namespace KelsaUber
