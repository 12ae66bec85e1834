/*
 * Makes and moves a scene object that stands for a destination, with a world marker drawn by
 * MarcadoresDoTrabalho and screen icons from NavegacaoDaEntrega. Both Criar overloads and later
 * moves go through Mover, which places the object, redraws the marker if needed and repaints the
 * icons. Each update then brings the object after its target, if it has one.
 */
#include "game/jobs/dispatch/WaypointDaEntrega.h"

#include "game/jobs/dispatch/NavegacaoDaEntrega.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"

namespace KelsaDelivery {
namespace {

constexpr float k_PassoParaSeguir = 2;
constexpr float k_PassoParaRedesenhar = 0.02f;

} // namespace

Ref<WaypointDaEntrega> WaypointDaEntrega::Criar(Vec3 ponto, Color cor, std::string_view nome) {
    return Criar(ponto, nullptr, Marca::Acao, cor, nome);
}

Ref<WaypointDaEntrega> WaypointDaEntrega::Criar(Vec3 ponto, Ref<Transform> alvo, Marca marca, Color cor,
                                                std::string_view nome) {
    const Ref<SceneObject> objeto = SceneObject::create(nome.empty() ? "Waypoint da Entrega" : std::string(nome));
    const Ref<WaypointDaEntrega> waypoint = objeto->add<WaypointDaEntrega>();
    waypoint->m_Marcadores = objeto->add<KelsaTrabalhos::MarcadoresDoTrabalho>();
    // Needs m_Marcadores already set, or Desenhar would draw nothing. The repaint inside Mover
    // finds no element yet, so Marcar has to follow.
    waypoint->Mover(ponto, alvo, marca, cor);
    NavegacaoDaEntrega::Marcar(objeto, cor);
    return waypoint;
}

void WaypointDaEntrega::Destruir(Ref<WaypointDaEntrega> waypoint) {
    if (!waypoint) return;
    NavegacaoDaEntrega::Desmarcar(waypoint->object());
    if (waypoint->m_Marcadores) waypoint->m_Marcadores->Limpar();
    destroy(waypoint->object());
}

void WaypointDaEntrega::Mover(Vec3 ponto, Ref<Transform> alvo, Marca marca, Color cor) {
    transform()->setPosition(alvo ? alvo->position() : ponto);
    m_Alvo = alvo;
    m_Marca = marca;
    Desenhar();
    NavegacaoDaEntrega::Repintar(object(), cor);
}

void WaypointDaEntrega::onUpdate() {
    // The object catches up only once the target is 2 units away, so small movements do not shift
    // it.
    if (m_Alvo && distance(m_Alvo->position(), transform()->position()) >= k_PassoParaSeguir)
        transform()->setPosition(m_Alvo->position());
}

void WaypointDaEntrega::Desenhar() {
    if (!m_Marcadores) return;
    const Vec3 ponto = transform()->position();
    const bool igual = m_Desenhado && m_Marca == m_MarcaDesenhada && m_Alvo == m_AlvoDesenhado;
    // With a target, the position is left out of the comparison; without one, a move under 0.02
    // keeps the old drawing.
    if (igual && (m_Alvo || distance(ponto, m_PontoDesenhado) < k_PassoParaRedesenhar)) return;
    m_Desenhado = true;
    m_MarcaDesenhada = m_Marca;
    m_AlvoDesenhado = m_Alvo;
    m_PontoDesenhado = ponto;

    m_Marcadores->Comecar();
    if (m_Marca == Marca::Acao)
        m_Marcadores->Acao(ponto);
    else if (m_Alvo)
        m_Marcadores->Indicar(m_Alvo);
    else
        m_Marcadores->Indicar(ponto);
    m_Marcadores->Terminar();
}

} // namespace KelsaDelivery
