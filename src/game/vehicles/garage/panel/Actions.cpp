// What the garage screen's buttons do, and the adverts that some of it waits for.

#include "engine/core/Text.h"
#include "engine/ui/Ui.h"
#include "game/boot/sound/Som.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/garage/panel/Estilo.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaVeiculos {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;
using KelsaSom::Som;

// Seconds.
constexpr float k_TempoDeConfirmar = 3;
constexpr float k_TempoDoAviso = 3.5f;
constexpr float k_TempoDoPronto = 2.5f;
constexpr float k_TempoDoAlugado = 3;
constexpr float k_EsperaPeloAnuncio = 8;
constexpr float k_SegurarAnunciosAte = 90;
constexpr float k_LiberarAnunciosEm = 3;

} // namespace

// The single entry for both action buttons. It does nothing while an advert is pending or when the
// viewed id is no longer found. The forced redraw afterwards is what makes a changed state, such
// as a purchase awaiting its second tap, show on the buttons.
void PainelDaGaragem::Fazer(Acao acao) {
    const Veiculo* v = Achar(m_Vendo);
    if (m_Ocupado || !v) return;
    if (KelsaJet::ProdutoDoJet::Eh(v->Id))
        FazerCarretinha(acao, *v);
    else
        FazerVeiculo(acao, v);
    Atualizar(true);
}

void PainelDaGaragem::FazerVeiculo(Acao acao, const Veiculo* v) {
    switch (acao) {
    case Acao::Guardar: return Guardar(*v);
    case Acao::Comprar: return Comprar(*v, fmt::format("{} AGORA É SEU! TOQUE EM PEGAR", text::upper(v->Nome)));
    // Someone who may already use the vehicle takes it directly, so no second rental advert is
    // asked of him.
    case Acao::Alugar: return PosseDeVeiculos::PodeUsar(v) ? Pegar(v) : Alugar(v);
    case Acao::Pegar: return Pegar(v);
    case Acao::Trazer: return Trazer(v);
    case Acao::Nada: return;
    }
}

void PainelDaGaragem::Guardar(const Veiculo& v) {
    // Recusou shows the reason and stops the confirmation. Unlike Concluir, Confirmar leaves the
    // screen open.
    if (!Recusou(m_Garagem->Guardar(VeiculoDaGaragem::Achar(v.Id))))
        Confirmar(fmt::format("{} GUARDADO NA GARAGEM", text::upper(v.Nome)));
}

void PainelDaGaragem::Comprar(const Veiculo& v, const std::string& parabens) {
    // The pending confirmation is cleared on every tap, whichever branch follows. A first tap on A
    // stores A; a tap on B then finds A, does not match, and starts B's own confirmation.
    const bool confirmou = std::exchange(m_Confirmando, "") == v.Id;
    if (!Carteira::Tem(v.Preco())) {
        Recusou(fmt::format("SALDO INSUFICIENTE: FALTAM {}", Carteira::Formatar(v.Preco() - Carteira::Centavos())));
    } else if (!confirmou) {
        m_Confirmando = v.Id;
        m_ConfirmarAte = Time::unscaledNow() + k_TempoDeConfirmar;
    } else if (PosseDeVeiculos::Comprar(&v)) {
        Confirmar(parabens);
    } else {
        Avisar("SALDO INSUFICIENTE", k_Laranja);
    }
}

void PainelDaGaragem::Pegar(const Veiculo* v) {
    // Asked before the interstitial, so that nobody sits through one only to be refused. Pegar's
    // own answer, obtained after it, is still passed to Concluir, since things may have changed
    // meanwhile.
    if (Recusou(m_Garagem->PorQueNaoPega(v, false))) return;
    // The vehicle is captured as a pointer and used after the advert, so its catalogue entry must
    // stay in place until then.
    const auto tirar = [this, v] {
        const auto semCargas = SegurarAnuncios();
        Concluir(m_Garagem->Pegar(v, false), fmt::format("{} PRONTO NA GARAGEM", text::upper(v->Nome)),
                 k_TempoDoPronto);
    };
    // A rental was paid for with an advert already.
    if (PosseDeVeiculos::Alugado(v) && !PosseDeVeiculos::Financiado(v))
        tirar();
    else
        DepoisDoIntersticial(tirar);
}

void PainelDaGaragem::Alugar(const Veiculo* v) {
    EsperarAnuncio(
        {[this, v] { return m_Garagem->PorQueNaoPega(v, true); }, [this, v] { ConcluirAluguel(v); }, k_SemAluguel});
}

// Runs once the advert has been earned. The rental is recorded and chosen first, then the other
// rented vehicles are collected, and only then is this one brought out. Escolher's result, when
// there is one, names the vehicle given back and changes the message.
void PainelDaGaragem::ConcluirAluguel(const Veiculo* v) {
    PosseDeVeiculos::Alugar(v);
    const std::optional<std::string> devolvido = CatalogoDeVeiculos::Escolher(v->Id);
    const auto semCargas = SegurarAnuncios();
    m_Garagem->RecolherAlugadosExceto(v->Id);
    Concluir(m_Garagem->Pegar(v, true),
             devolvido ? fmt::format("{} ALUGADO ({} DEVOLVIDO): PRONTO NA GARAGEM", text::upper(v->Nome),
                                     text::upper(*devolvido))
                       : fmt::format("{} ALUGADO: PRONTO NA GARAGEM", text::upper(v->Nome)),
             k_TempoDoAlugado);
}

void PainelDaGaragem::Trazer(const Veiculo* v) {
    const auto trazer = [this, v] {
        Concluir(m_Garagem->Trazer(v), fmt::format("{} TRAZIDO PARA A GARAGEM", text::upper(v->Nome)), k_TempoDoPronto);
    };
    EsperarAnuncio({[this, v] { return m_Garagem->PorQueNaoTraz(v); }, trazer,
                    fmt::format("ANÚNCIO NÃO CONCLUÍDO: O {} FICOU NA RUA", text::upper(v->Nome))});
}

void PainelDaGaragem::Concluir(const Recusa& recusa, const std::string& mensagem, float segundos) {
    if (Recusou(recusa)) return;
    Som::Tocar("ui.notificacao");
    KelsaTrabalhos::AvisoDeAcao::Segurar(mensagem, segundos);
    Fechar();
}

// An empty Recusa means permission, so false lets the caller carry on.
bool PainelDaGaragem::Recusou(const Recusa& recusa) {
    if (!recusa) return false;
    Avisar(*recusa, k_Laranja);
    Som::Tocar("ui.erro");
    return true;
}

void PainelDaGaragem::Confirmar(const std::string& mensagem) {
    Avisar(mensagem, k_Verde);
    Som::Tocar("ui.notificacao");
}

void PainelDaGaragem::Avisar(const std::string& texto, Color cor) {
    m_Aviso->setText(texto);
    m_Aviso->setColor(cor);
    m_Aviso->object()->setActive(true);
    m_AvisoAte = Time::unscaledNow() + k_TempoDoAviso;
}

/// Until the result goes out of scope, and a little longer: an advert loading beside a vehicle makes the game hitch.
Finally<void (*)()> PainelDaGaragem::SegurarAnuncios() {
    Anuncios::SegurarPedidos(k_SegurarAnunciosAte);
    // The release is tied to the returned object, so callers must keep it in a named local; a
    // discarded result would release the requests at once.
    return Finally<void (*)()>([] { Anuncios::LiberarPedidos(k_LiberarAnunciosEm); });
}

// m_Ocupado blocks further taps until the advert step is over. It is cleared before `passo` runs,
// and the emptied signature makes the next update redraw the buttons.
void PainelDaGaragem::DepoisDoIntersticial(std::function<void()> passo) {
    m_Ocupado = true;
    const auto seguir = [this, passo = std::move(passo)] {
        m_Ocupado = false;
        m_Assinatura.clear();
        if (m_Garagem) passo();
    };
    Anuncios::IntersticialOuSegue({this, seguir}, true);
}

// Refuses early if the reward could not be delivered, then marks the panel busy and starts the
// wait. It ends through AnuncioAcabou, through DesistirDaEspera, or through
// CancelarEsperaDoAnuncio.
void PainelDaGaragem::EsperarAnuncio(Recompensa recompensa) {
    if (Recusou(recompensa.PorQueNao())) return;
    m_Ocupado = true;
    m_ValidadeDoAnuncio =
        KelsaAnuncios::TesteDeValidade([painel = Ref<PainelDaGaragem>(this), id = m_Vendo, recompensa] {
            return painel && painel->AindaEspera(id, recompensa);
        });
    const Callback<bool> fim(this, [this, recompensa](bool ganhou) { AnuncioAcabou(ganhou, recompensa); });
    const Callback<> indisponivel(this, [this] { DesistirDaEspera(Anuncios::MensagemDeFalha); });
    const RoutineHandle espera =
        startRoutine(Anuncios::AguardarRecompensado(fim, indisponivel, m_ValidadeDoAnuncio, k_EsperaPeloAnuncio));
    // The wait may end inside startRoutine itself, and its callback has then cleared m_Ocupado.
    // Storing the handle in that case would leave a finished wait looking live.
    if (m_Ocupado) m_EsperaDoAnuncio = espera;
}

bool PainelDaGaragem::AindaEspera(const std::string& id, const Recompensa& recompensa) {
    if (!m_Aberta || !m_Ocupado || m_Vendo != id || !m_Garagem) return false;
    const Recusa recusa = recompensa.PorQueNao();
    // This test also acts: a new refusal ends the wait and shows its reason. The conditions above
    // it only return false.
    if (recusa) DesistirDaEspera(*recusa);
    return !recusa;
}

void PainelDaGaragem::AnuncioAcabou(bool ganhou, const Recompensa& recompensa) {
    // The wait is closed before the reward is delivered, so Entregar runs with the panel no longer
    // busy.
    EncerrarEspera();
    if (!m_Garagem) return;
    m_Assinatura.clear();
    if (ganhou) return recompensa.Entregar();
    // A failed showing is told apart from an advert that was not watched to the end.
    Avisar(Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha : recompensa.SeNaoAssistir, k_Laranja);
}

void PainelDaGaragem::DesistirDaEspera(const std::string& motivo) {
    EncerrarEspera();
    Avisar(motivo, k_Laranja);
    Atualizar(true);
}

void PainelDaGaragem::EncerrarEspera() {
    m_Ocupado = false;
    m_EsperaDoAnuncio = nullptr;
    m_ValidadeDoAnuncio = {};
}

void PainelDaGaragem::CancelarEsperaDoAnuncio() {
    if (m_EsperaDoAnuncio) {
        // The validity test identifies the wait to the advert service, so it must be used before
        // EncerrarEspera resets it.
        Anuncios::CancelarEsperaRecompensado(m_ValidadeDoAnuncio);
        m_EsperaDoAnuncio.stop();
    }
    EncerrarEspera();
}

} // namespace KelsaVeiculos
