/*
 * Puts the passenger straight into a new state by writing the fields that the gradual motions
 * would otherwise build up. Teleportar and SentarNaGarupaNaHora both finish a helmet motion in
 * progress, drop walks and callbacks, clear what blending remembers of the old pose, and leave one
 * mixer entry at full weight. SeguirPara and EsquecerAGarupa change only the walk target and the
 * seat.
 */
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

// Orders that act at once rather than through a motion: when a scene starts, when the player teleports, or when a
// ride is set up without the climb.

namespace KelsaUber {

using Modo = PassageiroDeMoto::Modo;

// Lets go of the seat only in modes that no longer need it. While he approaches, climbs, sits or
// falls the call does nothing.
void PassageiroDeMoto::EsquecerAGarupa() {
    switch (m_Atual) {
    case Modo::Esperando:
    case Modo::TirandoCapacete:
    case Modo::Saindo:
    case Modo::Parado:
    case Modo::Pilotando: m_Garupa = nullptr; break;
    default: break;
    }
}

void PassageiroDeMoto::SeguirPara(Vec3 destino) {
    // Only a plain walk away is redirected in place; any other mode, or a walk with an arrival
    // callback, goes through AndarAte. NaN keeps his heading.
    if (m_Atual != Modo::Saindo || m_AoChegar) {
        AndarAte(destino, std::numeric_limits<float>::quiet_NaN());
        return;
    }
    m_Alvo = destino;
    m_RumoNoAlvo = std::numeric_limits<float>::quiet_NaN();
    // Having arrived, he sets off again only if the new point is more than 0.25 m away on the flat
    // (0.0625 is its square) and he isn't boxed in.
    if (m_Chegou && (destino - transform()->position()).flat().lengthSquared() > 0.0625f && !m_Encurralado) {
        m_Chegou = false;
        m_ProximoAlvo = 0;
    }
}

void PassageiroDeMoto::Teleportar(Vec3 lugar, float rumo) {
    // Ignored on the pillion and during a fall, whose own code holds his body.
    if (NaGarupa() || NaQueda()) return;
    if (m_Atual == Modo::Pilotando) {
        SairDaPilotagemNaHora(lugar, rumo);
        return;
    }
    // Unpinned before the move, as a root still tied to the bike's frame would not stay at the new
    // place.
    Desgrudar();
    transform()->setPosition(lugar);
    transform()->setRotation(Quat::angleAxis(rumo, Vec3::up()));
    if (m_Modelo) {
        m_Modelo->transform()->setLocalPosition({});
        m_Modelo->transform()->setLocalRotation(Quat::identity());
    }
    if (m_Capacete && m_Capacete->Ocupado()) m_Capacete->TerminarNaHora();
    // Forgets the last hips position, limb history, velocity and outgoing clip, so nothing blends
    // or corrects from the old place.
    m_TemQuadrilAnterior = false;
    m_LimQuadros = 0;
    m_SoltarPino = 0;
    m_VelPlano = {};
    m_EntradaQueSai = -1;
    m_GiroQueSai = Quat::identity();
    m_EmendaT = 1;
    m_AndarPendente = false;
    m_PendenteAoChegar = {};
    // Both the queued and the current arrival callbacks are dropped uncalled.
    m_AoChegar = {};
    m_AtravessarAte = 0;
    m_SemSaida = m_Encurralado = false;
    m_ProximoDesvio = m_AnguloDoDesvio = m_AnguloQuer = 0;
    m_PresoDesde = -1;
    for (int i = 0; i < k_Entradas; ++i) m_Peso[i] = i == k_Parado ? 1.0f : 0.0f;
    m_Atual = Modo::Parado;
}

bool PassageiroDeMoto::SentarNaGarupaNaHora(Garupas garupa) {
    if (!garupa || !garupa->Valida() || !garupa->Quadro() || NaQueda() || m_Atual == Modo::Pilotando) return false;
    if (m_Capacete && m_Capacete->Ocupado()) m_Capacete->TerminarNaHora();
    // Set before the lines below, which read the seat through m_Garupa.
    m_Garupa = garupa;
    m_Garupa->DefinirGarupa(m_Skin, m_Anim);
    m_AndarPendente = false;
    m_PendenteAoChegar = {};
    m_Lado = -1;
    m_AoChegar = {};

    // Pins the root on the ground under the seat's hips point, facing the bike's flat forward.
    Prender(m_Garupa->Chao(m_Garupa->Quadril()), Quat::look(m_Garupa->FrentePlana(), Vec3::up()));
    if (m_Modelo) {
        m_Modelo->transform()->setLocalPosition({});
        m_Modelo->transform()->setLocalRotation(Quat::identity());
    }
    m_Atual = Modo::Sentado;
    m_ComMedida = false;
    m_SoltarPino = 0;
    // The pin starts at full weight, as do the seat and leg weights below, so he doesn't fade into
    // the pose.
    m_Prender = 1;
    m_PesoH = m_PesoV = 0;
    m_EntradaQueSai = -1;
    m_GiroQueSai = Quat::identity();
    m_EmendaT = 1;
    m_TemQuadrilAnterior = false;
    m_LimQuadros = 0;
    m_TemVelFisica = false;
    m_VelPlano = {};
    for (int i = 0; i < k_Entradas; ++i) m_Peso[i] = i == k_Sentado ? 1.0f : 0.0f;
    m_Desceu = m_Caiu = false;
    m_PesoDaGarupa = 1;
    m_PesoDasPernas = 1;
    return true;
}

} // namespace KelsaUber
