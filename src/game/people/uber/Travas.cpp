/*
 * Decides when a bike is locked, when its pillion seat counts as taken, and when the rider may
 * mount or get off, given the passengers around it. The static questions ask ParceiroDoJogador
 * first and then the single manager, which follows two passengers: m_Passageiro and m_Despedida,
 * each with a seat of its own. A wish to get off with a passenger on the seat or beside the bike
 * is only recorded by SeguraADescida. CuidarDaDescidaDoPiloto must then run repeatedly: it gets
 * the passenger down, waits for room and asks the bike to let the rider off.
 */
#include "game/people/GerenteDoUberMoto.h"

#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/uber/Servicos.h"

namespace KelsaUber {

using KelsaParceiro::ParceiroDoJogador;
using Modo = PassageiroDeMoto::Modo;
using Servicos::Plano;

namespace {

// Wider than SeAjeitando at the end and narrower at the start: TirandoCapacete still blocks the
// side of the bike, while Subindo does not count here.
bool NoCaminho(Modo m) {
    return m == Modo::Virando || m == Modo::PondoCapacete || m == Modo::Descendo || m == Modo::TirandoCapacete;
}

float VelocidadeDoCorpo(const GerenteDoUberMoto::Moto& moto) {
    const auto& controle = moto->Controlador();
    // The conditional yields a temporary Ref, which the const reference keeps alive until the
    // return. With no controller or no body the speed is 0, so such a bike passes for stopped.
    const Ref<RigidBody>& corpo = controle ? controle->bikeReferences.BikeRb : Ref<RigidBody>();
    return corpo ? corpo->velocity().length() : 0;
}

} // namespace

bool GerenteDoUberMoto::TravaAMoto() {
    if (ParceiroDoJogador::TravaAMoto()) return true;
    const Ref<GerenteDoUberMoto> g = Instancia();
    if (!g) return false;
    // A forced stop holds only while m_Despedida is on the seat and its deadline has not come. The
    // first question asked after either fails clears the flag, so this query also changes state.
    if (g->m_ParadaForcada) {
        if (g->m_Despedida && g->m_Despedida->NaGarupa() && Time::now() < g->m_ParadaForcadaAte) return true;
        g->m_ParadaForcada = false;
    }
    return g->SeAjeitando(g->m_Passageiro) || g->SeAjeitando(g->m_Despedida);
}

bool GerenteDoUberMoto::GarupaOcupada(Moto moto) {
    if (ParceiroDoJogador::GarupaOcupada(moto)) return true;
    const Ref<GerenteDoUberMoto> g = Instancia();
    if (!g || !moto) return false;
    return EmCimaDe(g->m_Passageiro, g->m_Garupa, moto) || EmCimaDe(g->m_Despedida, g->m_GarupaDaDespedida, moto);
}

bool GerenteDoUberMoto::PassageiroNaGarupa() {
    const Ref<GerenteDoUberMoto> g = Instancia();
    if (!g) return false;
    return (g->m_Passageiro && g->m_Passageiro->NaGarupa()) || (g->m_Despedida && g->m_Despedida->NaGarupa());
}

bool GerenteDoUberMoto::SeguraADescida(Moto moto) {
    if (ParceiroDoJogador::SeguraADescida(moto)) return true;
    const Ref<GerenteDoUberMoto> g = Instancia();
    if (!g || !moto) return false;
    return g->SegurarADescida(moto);
}

bool GerenteDoUberMoto::BloqueiaMontar(Moto moto) {
    if (ParceiroDoJogador::BloqueiaMontar(moto)) return true;
    const Ref<GerenteDoUberMoto> g = Instancia();
    // A bike already ridden is not blocked, since there is no mounting left to refuse.
    if (!g || !moto || moto->Montado()) return false;
    Ref<PassageiroDeMoto> quem;
    Garupas garupa;
    bool daCorrida = false;
    // QuemEstaEmCima leaves quem null when it fails, and PassageiroNoCaminho then fills it. Past
    // this line quem is set.
    if (!g->QuemEstaEmCima(moto, quem, garupa, daCorrida) && !g->PassageiroNoCaminho(moto, quem)) return false;
    const float agora = Time::now();
    // Only the words are limited to one in 2.5 s; the mount is refused on every call.
    if (agora >= g->m_AvisoDeMontarEm) {
        g->m_AvisoDeMontarEm = agora + 2.5f;
        Servicos::Dizer(fmt::format("Espere {} descer da moto.", g->NomeDe(quem)));
    }
    return true;
}

bool GerenteDoUberMoto::SeAjeitando(const Ref<PassageiroDeMoto>& p) const {
    if (!p) return false;
    const Modo m = p->Atual();
    return m == Modo::Virando || m == Modo::PondoCapacete || m == Modo::Subindo || m == Modo::Descendo;
}

// Being on a seat is not enough: the seat must belong to the bike in question, or a passenger on
// another bike would lock this one.
bool GerenteDoUberMoto::EmCimaDe(const Ref<PassageiroDeMoto>& p, const Garupas& garupa, const Moto& moto) {
    return p && p->NaGarupa() && garupa && garupa->Moto() == moto;
}

// m_Passageiro is tried before m_Despedida. On failure p and garupa are cleared but daCorrida
// keeps the caller's value, so read it only after true.
bool GerenteDoUberMoto::QuemEstaEmCima(const Moto& moto, Ref<PassageiroDeMoto>& p, Garupas& garupa,
                                       bool& daCorrida) const {
    if (EmCimaDe(m_Passageiro, m_Garupa, moto)) {
        p = m_Passageiro;
        garupa = m_Garupa;
        daCorrida = true;
        return true;
    }
    if (EmCimaDe(m_Despedida, m_GarupaDaDespedida, moto)) {
        p = m_Despedida;
        garupa = m_GarupaDaDespedida;
        daCorrida = false;
        return true;
    }
    p = nullptr;
    garupa = nullptr;
    return false;
}

bool GerenteDoUberMoto::PassageiroNoCaminho(const Moto& moto, Ref<PassageiroDeMoto>& quem) const {
    const auto tenta = [&](const Ref<PassageiroDeMoto>& p, const Garupas& g) {
        if (!p || !g || g->Moto() != moto || !g->Quadro() || !NoCaminho(p->Atual())) return false;
        // The passenger blocks only while closer than 1.4 to the seat's Quadril; at 1.4 or more he
        // is out of the way, whatever his mode. quem is written only on success.
        if (Plano(p->transform()->position(), g->Quadril()) >= 1.4f) return false;
        quem = p;
        return true;
    };
    return tenta(m_Passageiro, m_Garupa) || tenta(m_Despedida, m_GarupaDaDespedida);
}

std::string GerenteDoUberMoto::NomeDe(const Ref<PassageiroDeMoto>& p) const {
    if (!p) return "o passageiro";
    if (p == m_Passageiro && m_Corrida) return m_Corrida->Passageiro;
    return ElencoDePassageiros::NomeNoTexto(p->Skin());
}

// True means the rider must wait. Nothing is done here beyond noting the request, and each new
// press renews the 12 s and has it processed again.
bool GerenteDoUberMoto::SegurarADescida(const Moto& moto) {
    Ref<PassageiroDeMoto> p;
    Garupas garupa;
    bool daCorrida = false;
    if (!QuemEstaEmCima(moto, p, garupa, daCorrida) && !PassageiroNoCaminho(moto, p)) return false;
    m_MotoDaDescida = moto;
    m_ProcessarDescida = true;
    m_DescidaPedidaAte = Time::now() + 12;
    return true;
}

void GerenteDoUberMoto::CuidarDaDescidaDoPiloto() {
    // A negative deadline means no request is pending; largar puts all three fields back to that
    // state.
    if (m_DescidaPedidaAte < 0) return;
    const auto largar = [this] {
        m_DescidaPedidaAte = -1;
        m_MotoDaDescida = nullptr;
        m_ProcessarDescida = false;
    };
    const Moto moto = m_MotoDaDescida;
    if (!moto || !moto->Montado() || Time::now() > m_DescidaPedidaAte) return largar();
    if (m_ProcessarDescida) {
        m_ProcessarDescida = false;
        ProcessarADescida(moto);
        // ProcessarADescida drops the request itself when the bike is not ready, so the deadline
        // is tested again.
        if (m_DescidaPedidaAte < 0) return;
    }
    Ref<PassageiroDeMoto> p;
    Garupas garupa;
    bool daCorrida = false;
    const bool emCima = QuemEstaEmCima(moto, p, garupa, daCorrida);
    const float v = VelocidadeDoCorpo(moto);
    // Riding off above 1 with nobody on the seat cancels the request. With a passenger still up it
    // stays pending until the deadline.
    if (v > 1 && !emCima) return largar();
    Ref<PassageiroDeMoto> quem;
    if (v > k_Parada || emCima || PassageiroNoCaminho(moto, quem) || TravaAMoto()) return;
    // The request is cleared before the call, so one recorded during PedirDescer would not be
    // wiped. The local moto still holds the bike after largar nulls the field.
    largar();
    moto->PedirDescer();
}

void GerenteDoUberMoto::ProcessarADescida(const Moto& moto) {
    Ref<PassageiroDeMoto> p;
    Garupas garupa;
    bool daCorrida = false;
    if (QuemEstaEmCima(moto, p, garupa, daCorrida)) {
        const std::string nome = NomeDe(p);
        // A passenger already up while the state is still Embarcando gets his trip started first,
        // because the state is tested again below.
        if (daCorrida && m_Estado == EstadoDaCorrida::Embarcando && p->Subiu()) ComecarAViagem();
        if (p->Atual() == Modo::Sentado) {
            // The request is dropped, not kept waiting, so the rider has to press again once the
            // bike is stopped and upright.
            if (garupa->Velocidade() > k_Parada || !garupa->DePe()) {
                AvisoDaDescida(fmt::format("Pare a moto e aperte DESCER de novo: {} desce primeiro.", nome));
                m_DescidaPedidaAte = -1;
                m_MotoDaDescida = nullptr;
                m_ProcessarDescida = false;
                return;
            }
            // The side offered is the opposite of the rider's own, so that the two do not get off
            // on top of each other.
            const int lado = p->LadoLivreParaDescer(-moto->LadoDaDescidaDoPiloto());
            if (daCorrida && m_Estado == EstadoDaCorrida::EmViagem && m_Corrida) {
                const float d = Plano(moto->transform()->position(), m_Corrida->Destino());
                // Stopping 23 from the destination is a normal arrival; at 24 or more the ride is
                // marked as abandoned. The mark is set before the change of state.
                m_Abandonou = d >= 24;
                p->Descer(lado);
                Transicionar(EstadoDaCorrida::Desembarcando);
                AvisoDaDescida(d < 24 ? fmt::format("{} está descendo.", nome)
                                      : fmt::format("{} vai descer: você parou longe do destino.", nome));
            } else {
                p->Descer(lado);
                AvisoDaDescida(fmt::format("{} está descendo.", nome));
            }
        } else {
            AvisoDaDescida(p->Atual() == Modo::Subindo ? fmt::format("Espere {} subir.", nome)
                                                       : fmt::format("Espere {} descer.", nome));
        }
        return;
    }
    if (PassageiroNoCaminho(moto, p)) AvisoDaDescida(fmt::format("Espere {} sair do lado da moto.", NomeDe(p)));
}

// Phrases that come within 1.5 s of the last one are dropped, not queued.
void GerenteDoUberMoto::AvisoDaDescida(const std::string& frase) {
    const float agora = Time::now();
    if (agora < m_AvisoDaDescidaEm) return;
    m_AvisoDaDescidaEm = agora + 1.5f;
    Servicos::Segurar(frase, 2.5f);
}

} // namespace KelsaUber
