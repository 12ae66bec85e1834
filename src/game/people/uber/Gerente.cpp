/*
 * Runs the motorcycle ride job as a state machine, from offline through searching, offer, pick-up,
 * trip and drop-off to one of three endings, and back to searching. Transicionar checks each move
 * and does the entry work of the new state, while onUpdate drives the timers and the ride steps.
 * Concluir, Cancelar and Encerrar close a ride: they fix its result, change state, record the
 * rating and hand the passenger to Despedir. The offer, its ride record and the passenger live in
 * members that Limpar and the transitions clear, so the order around a transition matters.
 */
#include "game/people/GerenteDoUberMoto.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/boot/language/Idioma.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/PerfilDoMotorista.h"
#include "game/people/corrida/AvaliacaoDaCorrida.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/uber/Servicos.h"
#include "game/police/Captura.h"
#include "game/police/Habilitacao.h"
#include "game/police/blitz/Blitz.h"

namespace KelsaUber {

using E = EstadoDaCorrida;
using namespace Servicos;
using KelsaTrabalhos::Navegador;
using KelsaTrabalhos::Trabalhos;

namespace {

constexpr std::string_view k_SemHabilitacao = "Habilitação de moto obrigatória. Tire a sua na autoescola.";
/// The news of an offer, which goes once the offer is answered or gone.
constexpr std::string_view k_AssuntoDaOferta = "UberMoto.Oferta";

} // namespace

// Creation

void GerenteDoUberMoto::onCreate() {
    // A second manager switches itself off before subscribing or taking over the instance.
    if (*s_Instancia && (*s_Instancia).get() != this) {
        engine::Log::warning("[Uber] ja existe um gerente de moto por app; este foi desligado.");
        setEnabled(false);
        return;
    }
    *s_Instancia = Ref<GerenteDoUberMoto>(this);
    ZavivuvAzuv::Captura::AoPrender.add(this, &GerenteDoUberMoto::AoSerPreso);
}

void GerenteDoUberMoto::onDestroy() {
    ZavivuvAzuv::Captura::AoPrender.remove(this, &GerenteDoUberMoto::AoSerPreso);
    // A duplicate must not tear down the ride or release the job held by the real manager.
    const bool eu = *s_Instancia && (*s_Instancia).get() == this;
    if (!eu) return;
    Limpar(true);
    // Comes after Limpar, which may just have handed a seated passenger over to the farewell.
    if (m_Despedida) m_Despedida->Sumir();
    m_Despedida = nullptr;
    *s_Instancia = nullptr;
    Trabalhos::Soltar(k_Dono);
}

bool GerenteDoUberMoto::EmCorrida() {
    const Ref<GerenteDoUberMoto> g = Instancia();
    return g && Estados::EmCorrida(g->m_Estado);
}

bool GerenteDoUberMoto::Habilitado() {
    return KelsaAutoEscola::Habilitacao::Tem(KelsaAutoEscola::TipoDeAula::Moto);
}

void GerenteDoUberMoto::Zerar() {
    *s_Instancia = nullptr;
}

void GerenteDoUberMoto::AvisarApreensao() {
    const Ref<GerenteDoUberMoto> g = Instancia();
    if (!g || !Estados::EmCorrida(g->m_Estado)) return;
    // Says he was not aboard and gives no stars, so the cancellation counts against the driver but
    // records no rating.
    g->Cancelar("Sua moto foi apreendida na blitz.", true, false, 0);
}

// Unlike AvisarApreensao, this looks at whether the passenger was on the pillion, which costs a
// one-star rating in Cancelar.
void GerenteDoUberMoto::AoSerPreso() {
    if (!Estados::EmCorrida(m_Estado)) return;
    const bool comEle = m_Passageiro && m_Passageiro->NaGarupa();
    Cancelar(RecemNaBlitz() ? "Sua moto foi apreendida na blitz." : "Você foi preso.", true, comEle, 0);
}

// Transitions

bool GerenteDoUberMoto::Transicionar(EstadoDaCorrida para) {
    const EstadoDaCorrida de = m_Estado;
    // A refused move changes nothing and returns false, so callers that have already taken
    // something must undo it.
    if (!Estados::Pode(de, para)) {
        Log(fmt::format("transicao recusada: {} -> {}", Estados::Nome(de), Estados::Nome(para)));
        return false;
    }
    const float agora = Time::now();
    m_Estado = para;
    // Lets the new state's step run at the next update instead of waiting out the old interval.
    m_ProximaMedida = 0;
    // Else its news would stay over the app after he answers.
    if (de == E::Oferta) Retirar(std::string(k_AssuntoDaOferta));
    m_ParadaDesde = -1;
    switch (para) {
    case E::Offline:
        Limpar(true);
        m_Corrida = nullptr;
        m_ProcurandoDesde = -1;
        break;
    case E::Procurando:
        Limpar(true);
        m_Corrida = nullptr;
        m_ProcurandoDesde = agora;
        // A time still in the future is kept, so a caller can choose its own wait by setting it
        // before the transition. Recusar does so with 4 to 7 seconds; a time already past becomes
        // 3 to 6.
        if (m_ProximaOferta <= agora) m_ProximaOferta = agora + Random::range(3, 6);
        break;
    case E::Oferta: m_ProcurandoDesde = -1; break;
    case E::IndoBuscar:
        m_AceitoEm = agora;
        m_CapaceteDoPilotoPedido = false;
        // A fresh acceptance forgets the earlier pillion, while a return to this state from
        // elsewhere in the ride keeps it.
        if (de == E::Oferta) m_Garupa = nullptr;
        m_AcenouEm = -100;
        // Patience grows with the distance to the pick-up: 1100 metres gives 200 + 120 = 320.
        m_Paciencia = (m_Corrida ? m_Corrida->MetrosAteEmbarque : 0) / 5.5f + 120;
        Navegador::Apontar(k_Dono, m_Corrida ? m_Corrida->Embarque() : Vec3{}, {0.15f, 0.85f, 0.55f, 1},
                           "Waypoint - Passageiro");
        break;
    case E::Embarcando:
    case E::Desembarcando: Navegador::Limpar(k_Dono); break;
    case E::EmViagem:
        Navegador::Apontar(k_Dono, m_Corrida ? m_Corrida->Destino() : Vec3{}, {0.2f, 0.6f, 1.0f, 1},
                           "Waypoint - Destino");
        break;
    case E::Concluida:
    case E::Cancelada:
    case E::Encerrada:
        m_VoltarEm = agora + k_TelaDoFim;
        // Keeps m_Passageiro, because Concluir still has to send him off after this transition.
        Limpar(false);
        break;
    }
    Log(fmt::format("{} -> {}", Estados::Nome(de), Estados::Nome(para)));
    // Raised last, so listeners find the state and its entry work already in place.
    AoMudarEstado.raise(para);
    return true;
}

// Drops the map marker, the job and the per-ride flags. With tudo the passenger goes as well:
// seated, he is passed to Despedir so that he can get off; otherwise he vanishes.
void GerenteDoUberMoto::Limpar(bool tudo) {
    Navegador::Limpar(k_Dono);
    Trabalhos::Soltar(k_Dono);
    if (m_Avaliacao) m_Avaliacao->Encerrar();
    m_Avaliacao.reset();
    m_Abandonou = false;
    m_AbandonoSemCulpa = false;
    m_TemUltimaPos = false;
    m_LargadaDesde = -1;
    if (tudo && m_Passageiro) {
        if (m_Passageiro->NaGarupa())
            Despedir(m_Passageiro, m_Passageiro->transform()->position(), false);
        else
            m_Passageiro->Sumir();
        m_Passageiro = nullptr;
    } else if (tudo) {
        m_Passageiro = nullptr;
    }
}

// Every frame

void GerenteDoUberMoto::onUpdate() {
    // Both run ahead of the state switch, so a passenger who is leaving is still looked after when
    // the driver is offline.
    CuidarDaDespedida();
    CuidarDaDescidaDoPiloto();
    const float agora = Time::now();
    switch (m_Estado) {
    case E::Offline: return;
    case E::Procurando:
        // The licence is checked again every half second while searching, since it can be lost
        // after going online.
        if (agora >= m_ProximaHabilitacao) {
            m_ProximaHabilitacao = agora + 0.5f;
            if (!Habilitado()) {
                Segurar("Sua habilitação de moto não é válida: você ficou offline no Vode Vova.", 4);
                Transicionar(E::Offline);
                return;
            }
        }
        // No new offer arises while the last passenger is still on the pillion; the next one stays
        // at least 2 seconds away.
        if (m_Despedida && m_Despedida->NaGarupa()) {
            m_ProximaOferta = std::max(m_ProximaOferta, agora + 2);
        } else if (agora >= m_ProximaOferta) {
            TentarOferecer();
        }
        return;
    case E::Oferta:
        if (agora >= m_OfertaAte) {
            // Set before the transition, which would otherwise find a time in the past and draw
            // its own.
            m_ProximaOferta = agora + Random::range(3, 6);
            Transicionar(E::Procurando);
            Publicar("A corrida expirou.");
        }
        return;
    case E::Concluida:
    case E::Cancelada:
    case E::Encerrada:
        if (agora >= m_VoltarEm) {
            m_ProximaOferta = agora + Random::range(3, 6);
            Transicionar(E::Procurando);
        }
        return;
    case E::IndoBuscar:
    case E::Embarcando:
    case E::EmViagem:
    case E::Desembarcando: break;
    }
    // Checked at each update and not at the slower interval, and a true result ends the update
    // here.
    if (ConferirAMotoDoPassageiro()) return;
    // Also outside the interval, so the trip starts as soon as he is up. The switch below reads
    // the state afresh because this may have changed it.
    if (m_Estado == E::Embarcando && m_Passageiro && m_Passageiro->Subiu()) ComecarAViagem();
    // From here on the ride steps run once per k_Intervalo.
    if (agora < m_ProximaMedida) return;
    m_ProximaMedida = agora + k_Intervalo;
    if (KelsaBlitz::Blitz::TravaOVeiculo()) m_ViuBlitzEm = agora;
    switch (m_Estado) {
    case E::IndoBuscar: IndoBuscar(); break;
    case E::Embarcando: Embarcando(); break;
    case E::EmViagem: EmViagem(); break;
    case E::Desembarcando: Desembarcando(); break;
    default: break;
    }
}

// Online and offline

bool GerenteDoUberMoto::PodeFicarOnline(std::string& motivo) const {
    // The reason is written only on refusal.
    if (Habilitado()) return true;
    motivo = k_SemHabilitacao;
    return false;
}

void GerenteDoUberMoto::FicarOnline() {
    if (m_Estado != E::Offline) return;
    std::string motivo;
    if (!PodeFicarOnline(motivo)) {
        Segurar(motivo, 3.5f);
        TocarErro();
        return;
    }
    // The first offer comes sooner than later ones, after 2 to 4 seconds. Transicionar keeps this
    // time because it lies ahead.
    m_ProximaOferta = Time::now() + Random::range(2, 4);
    Transicionar(E::Procurando);
    Publicar("Você está online no Vode Vova.");
}

void GerenteDoUberMoto::FicarOffline() {
    if (m_Estado == E::Offline) return;
    // A ride in progress is cancelled first, as the driver's fault, so it is counted and the
    // passenger sent off before the state goes to Offline.
    if (Estados::EmCorrida(m_Estado))
        Cancelar("Você ficou offline no meio da corrida.", true, m_Passageiro && m_Passageiro->NaGarupa(), 0);
    Transicionar(E::Offline);
    Publicar("Você está offline.");
}

// Offers

void GerenteDoUberMoto::TentarOferecer() {
    const float agora = Time::now();
    // A blocked or failed attempt waits 3 seconds, which keeps onUpdate from trying to build a
    // ride at every update.
    if (Trabalhos::SemOfertas()) {
        m_ProximaOferta = agora + 3;
        return;
    }
    m_PorQueNaoSaiu.clear();
    std::shared_ptr<CorridaDeMoto> corrida = MontarCorrida();
    if (!corrida) {
        m_ProximaOferta = agora + 3;
        Queixar();
        return;
    }
    // Set before the transition so listeners raised inside it can read the ride, and taken back if
    // the move is refused.
    m_Corrida = corrida;
    m_OfertaAte = agora + k_DuracaoDaOferta;
    if (!Transicionar(E::Oferta)) {
        m_Corrida = nullptr;
        return;
    }
    PerfilDoMotorista::ContarOferta();
    Oferecer();
    // The card's figure, by the roads: the straight line would read a shorter trip than the app shows.
    Publicar(fmt::format("Vode Vova: nova corrida de {} ({}, até {}).", corrida->Passageiro, corrida->KmPelasRuas(),
                         KelsaEconomia::Carteira::Formatar(corrida->CentavosComCincoEstrelas())),
             std::string(k_AssuntoDaOferta));
}

void GerenteDoUberMoto::Aceitar() {
    if (m_Estado != E::Oferta || !m_Corrida) return;
    const std::shared_ptr<CorridaDeMoto> c = m_Corrida;
    // A ride that is no longer valid ends the offer. The refusals below leave it open, so the
    // player can fix the problem and accept before it expires.
    if (!c->Valida()) {
        Publicar("Essa corrida não está mais disponível.");
        Transicionar(E::Procurando);
        return;
    }
    if (!Habilitado()) return RecusarAceite("Habilitação de moto obrigatória para aceitar corridas.");
    if (KelsaParceiro::ParceiroDoJogador::Ativo())
        return RecusarAceite("Dispense seu parceiro (app Parceiro) para aceitar corridas: a garupa é dele.");
    if (const Moto moto = MotoDoJogador(); moto && TraseiraRaspada(moto))
        return RecusarAceite("Traseira da moto raspada: conserte na oficina antes de aceitar corridas.");
    // Taking the job is the last check because it holds something: an earlier refusal then has
    // nothing to release, and a failed transition just below gives it back.
    if (!Trabalhos::Tomar(k_Dono)) return RecusarAceite(Trabalhos::Recusa());
    // Lets the job system stop this ride through the same path as the driver's own cancellation.
    Trabalhos::QuandoParar(k_Dono, {this, &GerenteDoUberMoto::CancelarPeloMotorista});
    if (!Transicionar(E::IndoBuscar)) {
        Trabalhos::Soltar(k_Dono);
        return RecusarAceite("Não deu para aceitar agora. Tente de novo.");
    }
    PerfilDoMotorista::ContarAceite();
    Publicar(fmt::format("Corrida aceita: vá buscar {}.", c->Passageiro));
    Log(fmt::format("aceita #{}: {} ({}), {} -> {}, {}, ate {}", c->Id, c->Passageiro, c->Skin, c->EnderecoDeEmbarque,
                    c->EnderecoDeDestino, CorridaDeMoto::Km(c->MetrosDaViagem),
                    KelsaEconomia::Carteira::Formatar(c->CentavosComCincoEstrelas())));
}

void GerenteDoUberMoto::RecusarAceite(const std::string& motivo) {
    // Kept with its time so that UltimaRecusa can show it for 6 seconds.
    m_Recusa = motivo;
    m_RecusaEm = Time::now();
    Segurar(motivo, 3.5f);
    TocarErro();
    Log("aceitar recusado: " + motivo);
}

void GerenteDoUberMoto::Recusar() {
    if (m_Estado != E::Oferta) return;
    m_ProximaOferta = Time::now() + Random::range(4, 7);
    Transicionar(E::Procurando);
    Publicar("Corrida recusada.");
}

void GerenteDoUberMoto::CancelarPeloMotorista() {
    if (!Estados::EmCorrida(m_Estado)) return;
    // Whether he is aboard picks the message and also decides if the cancellation costs a one-star
    // rating.
    const bool comEle = m_Passageiro && m_Passageiro->NaGarupa();
    Cancelar(comEle ? "Você cancelou com o passageiro na garupa." : "Você cancelou a corrida.", true, comEle, 0);
}

// The ends of a ride

void GerenteDoUberMoto::Concluir() {
    if (!m_Corrida) return;
    const std::shared_ptr<CorridaDeMoto> c = m_Corrida;
    // Stars and pay are settled before the transition, so nothing it sets off can alter what this
    // ride earned.
    const int estrelas = c->EstrelasAgora();
    float bonus = 0;
    // Five stars alone earn the streak bonus, read for the streak with this ride included: a
    // streak of 4 asks for the bonus of 5. Negative values count as none.
    if (estrelas == 5) bonus = std::max(0.0f, PerfilDoMotorista::BonusDaSequencia(PerfilDoMotorista::Sequencia() + 1));
    const int centavos = c->Valor(estrelas, bonus);
    c->Motivo.clear();
    c->BonusAplicado = bonus;
    c->EstrelasFinais = estrelas;
    c->CentavosPagos = centavos;
    const Ref<PassageiroDeMoto> quem = m_Passageiro;
    // If the move is refused, nothing is paid or rated.
    if (!Transicionar(E::Concluida)) return;
    bool pago = false;
    {
        // A game killed here keeps neither the pay nor its rating, or both.
        const Settings::OneSave juntos;
        pago = KelsaEconomia::Carteira::CreditarServico(std::string(k_Fonte), c->Id, centavos,
                                                        fmt::format("Vode Vova: corrida de {}", c->Passageiro), true);
        // The rating is recorded even when the credit is refused, but with zero earnings.
        PerfilDoMotorista::Registrar(estrelas, pago ? centavos : 0);
    }
    const std::string valor = KelsaEconomia::Carteira::Formatar(centavos);
    Log(fmt::format("#{} concluida: {} estrela(s), {} reclamacao(oes), bonus {}%, {}{}", c->Id, estrelas,
                    c->Reportes.size(), math::roundToInt(bonus * 100), valor,
                    pago ? "" : " (JA PAGA: nada creditado)")); // not translated
    Publicar(estrelas == 1 ? fmt::format("{} te deu {} estrela. + {}.", c->Passageiro, estrelas, valor)
                           : fmt::format("{} te deu {} estrelas. + {}.", c->Passageiro, estrelas, valor));
    Despedir(quem, c->Destino(), true);
    // Despedir has him now. Left set, the Limpar(true) on the way back to searching would deal
    // with him a second time.
    m_Passageiro = nullptr;
}

// Stars below 1 mean no rating, stored as -1, unless he was aboard. Zero stars with him aboard
// becomes 1 and is recorded; zero without him records nothing. The cancellation itself is counted
// either way, with culpa telling whether the driver is to blame.
void GerenteDoUberMoto::Cancelar(const std::string& motivo, bool culpa, bool comEle, int estrelas) {
    if (!Estados::EmCorrida(m_Estado)) return;
    const std::shared_ptr<CorridaDeMoto> c = m_Corrida;
    if (c) {
        c->Motivo = motivo;
        c->EstrelasFinais = estrelas >= 1 ? estrelas : -1;
        c->CentavosPagos = 0;
        if (estrelas < 1 && comEle) estrelas = c->EstrelasFinais = 1;
    }
    const Ref<PassageiroDeMoto> quem = m_Passageiro;
    m_Passageiro = nullptr;
    Transicionar(E::Cancelada);
    if (estrelas > 0) PerfilDoMotorista::Registrar(estrelas, 0);
    PerfilDoMotorista::ContarCancelamento(culpa);
    Log(fmt::format("#{} CANCELADA: {}", c ? c->Id : 0, motivo)); // not translated
    Segurar(fmt::format("CORRIDA CANCELADA: {}", motivo), 4.5f);
    Publicar(fmt::format("Corrida cancelada. {}", motivo));
    TocarErro();
    // He heads back to the pick-up point. Without a ride his own position is used, and Despedir
    // ignores a null passenger.
    const Vec3 para = c ? c->Embarque() : quem ? quem->transform()->position() : Vec3{};
    Despedir(quem, para, false);
}

void GerenteDoUberMoto::Encerrar(const std::string& motivo) {
    if (!Estados::EmCorrida(m_Estado)) return;
    const std::shared_ptr<CorridaDeMoto> c = m_Corrida;
    if (c) {
        c->Motivo = motivo;
        c->EstrelasFinais = 0;
        c->CentavosPagos = 0;
    }
    const Ref<PassageiroDeMoto> quem = m_Passageiro;
    m_Passageiro = nullptr;
    Transicionar(E::Encerrada);
    // An ended ride records a real rating of 0, where Cancelar would treat zero stars as no rating
    // at all.
    PerfilDoMotorista::Registrar(0, 0);
    Log(fmt::format("#{} ENCERRADA (fuga): {}", c ? c->Id : 0, motivo)); // not translated
    Segurar(fmt::format("CORRIDA ENCERRADA: {} 0 ESTRELA, NADA RECEBIDO.", motivo), 5);
    // Nome still finds the ride, because m_Corrida is kept until the state returns to searching or
    // offline.
    Publicar(fmt::format("{} te deu 0 estrela: {}", Nome(), motivo));
    TocarErro();
    Despedir(quem, c ? c->Destino() : Vec3{}, false);
}

void GerenteDoUberMoto::AoReclamar(const std::string& texto, float peso) {
    m_UltimoReporte = texto;
    m_UltimoReporteEm = Time::now();
    const std::string nome = m_Corrida ? m_Corrida->Passageiro : "Passageiro";
    Publicar(fmt::format("{} reclamou: {}", nome, texto));
    Segurar(fmt::format("RECLAMAÇÃO DE {}: {}", text::upper(nome), texto), 3);
    Log(fmt::format("reclamacao (-{:.1f}): {} -> {} estrela(s)", peso, texto,
                    m_Corrida ? m_Corrida->EstrelasAgora() : 5));
    // The weight is only logged and passed on here; the star count comes from the ride itself.
    AoReportar.raise(texto, peso);
}

// What the phone reads

float GerenteDoUberMoto::SegundosDaOferta() const {
    if (m_Estado != E::Oferta) return 0;
    // Never negative, even when the deadline has passed and onUpdate has not yet expired the
    // offer.
    return std::max(0.0f, m_OfertaAte - Time::now());
}

std::string GerenteDoUberMoto::UltimoReporte() const {
    // A complaint stays readable for 8 seconds and then reads as empty, without being erased.
    return Time::now() - m_UltimoReporteEm < 8 ? m_UltimoReporte : std::string();
}

std::string GerenteDoUberMoto::UltimaRecusa() const {
    return Time::now() - m_RecusaEm < 6 ? m_Recusa : std::string();
}

std::string GerenteDoUberMoto::Instrucao() const {
    return Estados::Instrucao(m_Estado, m_Corrida ? m_Corrida->Passageiro : "o passageiro");
}

std::string GerenteDoUberMoto::Nome() const {
    return m_Corrida ? m_Corrida->Passageiro : "o passageiro";
}

std::string GerenteDoUberMoto::Metros(float m) {
    // An infinite or undefined distance shows as "?". Otherwise 640.4 gives "640 m" and 1530 gives
    // 1.5 km, with the decimal mark set by the language.
    if (!std::isfinite(m)) return "?";
    if (m >= 1000) {
        return KelsaIdioma::Idioma::Decimal(fmt::format("{:.1f}", m / 1000)) + " km";
    }
    return fmt::format("{} m", math::roundToInt(m));
}

void GerenteDoUberMoto::Log(std::string_view texto) const {
    engine::Log::info("[Uber] {}", texto);
}

} // namespace KelsaUber
