/*
 * Ties the mission to its life in the scene and answers short questions about its state. onCreate
 * publishes the instance, and onEnable subscribes to the arrest, release and impound events.
 * onDisable removes the same subscriptions and stops planting, stripping and open screens, so the
 * two lists must stay matched. onDestroy lets go of what outlives a mere disable.
 */
#include "game/crime/MissaoDaXJ6.h"

#include "engine/animation/ClipMixer.h"
#include "game/crime/CaixaEletronico.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MercadoDoMotoca.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "game/police/Captura.h"

namespace KelsaXJ6 {
namespace {

using ZavivuvAzuv::Captura;

Static<Ref<MissaoDaXJ6>> s_Missao;

} // namespace

Ref<MissaoDaXJ6> MissaoDaXJ6::Instancia() {
    return *s_Missao;
}

void MissaoDaXJ6::Zerar() {
    s_Missao = nullptr;
}

bool MissaoDaXJ6::MercadoAberto() const {
    return m_Mercado && m_Mercado->Aberto();
}

// onStart refuses to run unless this holds. The number of police cars must be exactly five,
// neither fewer nor more.
bool MissaoDaXJ6::PreparadaNaCena() const {
    return m_UI && m_Sons && m_Pose && m_Vendedor && m_Mercado && m_PontoMecanico && m_Viaturas.size() == 5;
}

bool MissaoDaXJ6::PertoDoVendedor(Vec3 posicao, float distancia) const {
    return m_Vendedor && distance(posicao, m_Vendedor->transform()->position()) < distancia;
}

bool MissaoDaXJ6::TemAcaoNaTarja() const {
    return !m_Rotulo.empty();
}

void MissaoDaXJ6::onCreate() {
    s_Missao = Ref<MissaoDaXJ6>(this);
}

void MissaoDaXJ6::onEnable() {
    Captura::AoPrender.add(this, &MissaoDaXJ6::AoPrender);
    Captura::AoSoltar.add(this, &MissaoDaXJ6::AoSoltar);
    Captura::AoLevarAoPatio.add(this, &MissaoDaXJ6::AoLevar);
}

void MissaoDaXJ6::onDisable() {
    Captura::AoPrender.remove(this, &MissaoDaXJ6::AoPrender);
    Captura::AoSoltar.remove(this, &MissaoDaXJ6::AoSoltar);
    Captura::AoLevarAoPatio.remove(this, &MissaoDaXJ6::AoLevar);
    if (m_CaixaEmInteracao) m_CaixaEmInteracao->CancelarPlantio();
    InterromperDesmanche();
    Fechar();
}

void MissaoDaXJ6::onDestroy() {
    // Cleared only if it still points here, so that destroying an old mission after a new one was
    // created leaves the new one published.
    if ((*s_Missao).get() == this) s_Missao = nullptr;
    m_NpcGraph.reset();
    if (m_Desmanche) m_Desmanche->Destruir();
    // Robbery money not yet secured by an escape is lost with the city. A process that is killed
    // never gets here, and onStart handles that case through RestaurarPendente.
    DinheiroSujo::PerderPendente("a cidade saiu de cena");
}

} // namespace KelsaXJ6
