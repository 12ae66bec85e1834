/*
 * Runs the mission's frame: it settles money and lost bikes, advances the robbery, refreshes the
 * offered action, handles the keys and writes the HUD. Estado steers it: Procurar is idle, Micha
 * is the work on the lock, Montar waits for the player to ride off and Fugir is the getaway.
 * Arrest and pause stop the frame early, before any phase can move. AtualizarContexto fills
 * m_Rotulo and m_Contexto, which the panel shows and the E key runs. HUD texts are cached because
 * they are written each frame.
 */
#include "game/crime/MissaoDaXJ6.h"

#include "engine/input/Keyboard.h"
#include "game/ads/Anuncios.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/PainelDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/SonsDaXJ6.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/crime/roubo/DesafioDaMicha.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaXJ6 {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using ZavivuvAzuv::Captura;
using ZavivuvAzuv::CoordenadorDaPolicia;
using ZavivuvAzuv::NivelDeProcura;

constexpr float k_Abandonou = 75;
constexpr float k_PertoDaMoto = 3.2f;
constexpr float k_PertoDoDesmanche = 6;
constexpr float k_HudDoDesmanche = 14;
// Seconds of unscaled time between two refreshes of the offered action, about eight a second.
constexpr float k_OlharDeNovo = 0.12f;
constexpr float k_NovaMotoEm = 25;
constexpr std::string_view k_VaAoPonto = "Vá até o ponto piscando e segure DESMANCHAR.";

Static<std::array<std::string, DesmancheDaXJ6::k_Grupos>> s_Desmontando;
Static<std::array<std::string, DesmancheDaXJ6::k_Grupos>> s_Desmanche;
// One entry for each whole percentage from 0 to 100, hence 101.
Static<std::array<std::string, 101>> s_PorCento;

} // namespace

void MissaoDaXJ6::MontarNomes() {
    // The first entry doubles as the mark that both tables are filled, so the formatting happens
    // once.
    if (!(*s_Desmontando)[0].empty()) return;
    for (int i = 0; i < DesmancheDaXJ6::k_Grupos; ++i) {
        (*s_Desmontando)[size_t(i)] = fmt::format("DESMONTANDO {}", DesmancheDaXJ6::Nomes[size_t(i)]);
        (*s_Desmanche)[size_t(i)] = fmt::format("DESMANCHE: {}", DesmancheDaXJ6::Nomes[size_t(i)]);
    }
}

// Out-of-range values are clamped, so 130 gives "100%". Each text is formatted on first use and
// stays in static storage, so the returned view remains valid after the call.
std::string_view MissaoDaXJ6::PorCento(int porcento) {
    std::string& texto = (*s_PorCento)[size_t(std::clamp(porcento, 0, 100))];
    if (texto.empty()) texto = fmt::format("{}%", std::clamp(porcento, 0, 100));
    return texto;
}

std::string_view MissaoDaXJ6::DetalheDoCorte(int pecas, int porcento) {
    porcento = std::clamp(porcento, 0, 100);
    // Packs both values into one number to see whether the text must be rebuilt: 3 pieces at 50%
    // give 3 + 16 * 50 = 803. Keys stay distinct as long as the piece count is below 16.
    const int chave = pecas + 16 * porcento;
    if (chave != m_ChaveDoDetalhe) {
        m_ChaveDoDetalhe = chave;
        m_DetalheDoCorte = fmt::format("{}  •  PEÇAS {} / 8", PorCento(porcento), pecas);
    }
    return m_DetalheDoCorte;
}

std::string_view MissaoDaXJ6::FraseDoRoubo(int centavos) {
    // Rebuilt only when the amount changes. The view points into m_FraseDoRoubo, so it must not be
    // kept past a call with another amount.
    if (centavos != m_RouboDaFrase) {
        m_RouboDaFrase = centavos;
        m_FraseDoRoubo =
            fmt::format("{} do roubo. Escape para ficar com o dinheiro.", KelsaEconomia::Carteira::Formatar(centavos));
    }
    return m_FraseDoRoubo;
}

void MissaoDaXJ6::Aviso(std::string_view texto, bool sucesso) {
    if (m_UI) m_UI->Aviso(texto, sucesso);
}

void MissaoDaXJ6::onUpdate() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!m_UI || !Locais || !jogador) return;
    // An impound lets him go without the release event of an arrest.
    RetirarPerdida();
    // While he is being arrested or the game stands still, the action is taken off the panel and
    // no phase, timer or key below is handled.
    if (Captura::Prendendo() || KelsaControles::Pausa::Pausado() || Time::scale() <= 0) {
        m_UI->Contexto({}, nullptr);
        return;
    }
    // Settled outside the phase logic, so the money becomes his as soon as the chase ends, even
    // when Estado is Procurar.
    if (DinheiroSujo::Pendente() > 0 && !DinheiroSujo::Perseguido()) {
        const int valor = DinheiroSujo::ConfirmarPendente();
        if (valor > 0) {
            Aviso(fmt::format("FUGA CONCLUÍDA! +{} EM DINHEIRO SUJO.", KelsaEconomia::Carteira::Formatar(valor)), true);
            if (m_Sons) m_Sons->Concluiu();
        }
    }
    const Vec3 aqui = jogador->transform()->position();
    AtualizarViaturasPendentes(aqui);
    AtualizarMotoParada(aqui);

    // Falhar sets this flag when the bike is still being ridden. It is removed only once the rider
    // is on foot, so it does not vanish from under him.
    if (m_RetirarQuandoDescer && m_Moto && m_Ponte && m_Ponte->State() == LqmBikeDriveSource::RideState::OnFoot) {
        m_Moto->setActive(false);
        destroy(m_Moto.get());
        m_Moto = nullptr;
        m_Ponte = nullptr;
        m_RetirarQuandoDescer = false;
    }

    if (Estado != Fase::Procurar) {
        // Falhar puts Estado back to Procurar, so neither phase branch below runs and the rest of
        // the frame goes on as idle.
        if (!ZavivuvAzuv::OpcoesDoJogo::ViaturasLigadas()) Falhar("MISSÃO INTERROMPIDA: POLÍCIA DESATIVADA", false);
        if (Estado == Fase::Montar || Estado == Fase::Fugir) {
            if (!m_Moto || !m_Ponte) return Falhar("MOTO PERDIDA", false);
            // Until the police have been called, AtualizarPartida has the say. Only on a later
            // frame, with him mounted, does Montar become Fugir.
            if (!m_PoliciaVeio)
                AtualizarPartida();
            else if (m_Ponte->Montado())
                Estado = Fase::Fugir;
            if (distance(aqui, m_Moto->transform()->position()) > k_Abandonou)
                return Falhar("VOCÊ ABANDONOU A MOTO", false);
            // The theft counts only when he is on the bike, nobody is chasing him and no star is
            // left. On foot, losing the police is not enough.
            if (Estado == Fase::Fugir && m_Ponte->Montado() && !CoordenadorDaPolicia::Perseguindo() &&
                NivelDeProcura::Estrelas() == 0)
                ConcluirRoubo();
        } else if (Estado == Fase::Micha) {
            if (!m_Moto) return Falhar("MOTO INDISPONÍVEL", false);
            const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia();
            // The challenge stands still while the T is not ready or is turning, so the marker
            // does not move when he cannot strike.
            const bool pronto = t && t->Pronto() && !m_Girando;
            if (pronto && m_Desafio) m_Desafio->Avancar(Time::delta());
            if (m_Roda) m_Roda->Atualizar(m_Desafio.get(), pronto);
            if (Keyboard::pressed(Key::Space)) Clicar();
            if (m_Desafio && m_Desafio->Quebrou()) return ErrouTres();
            // The T is gone although no turn is under way. Passing true keeps the bike locked in
            // its place for another try.
            if (!m_Girando && (!t || t->Agora == AnimacaoDoT::Etapa::Nada))
                return Falhar("O T SAIU DO MIOLO. TENTE DE NOVO.", true);
        }
    }

    AtualizarCaminhada();
    AtualizarDesmanche(jogador);

    // A bike appears only when idle, with none present or planned, no chase and the area cooled
    // down. The time is pushed on after the call whether or not a bike came, so a vain attempt is
    // repeated after 25 seconds and not on each frame.
    if (Time::now() >= m_NascerAte && Estado == Fase::Procurar && !m_Moto && !m_Planejada &&
        !CoordenadorDaPolicia::Perseguindo() && RegistroDaXJ6::QuebradaFria()) {
        NascerMoto();
        m_NascerAte = Time::now() + k_NovaMotoEm;
    }

    if (Time::unscaledNow() >= m_ProximaOlhada) {
        m_ProximaOlhada = Time::unscaledNow() + k_OlharDeNovo;
        AtualizarContexto();
    }
    m_UI->Contexto(m_Rotulo, m_Contexto);

    // The action may be up to 0.12 seconds old when E is pressed, which is why an action such as
    // Loja checks the distance again.
    if (!MercadoAberto() && !Interagindo() && !m_UI->Aberto() && Keyboard::pressed(Key::E) && m_Contexto &&
        KelsaTrabalhos::AcaoNoLugar::EDaTela(m_UI.get()))
        m_Contexto();

    // Escape taken here is taken from the pause screen too: one key, one thing. Over an advert it is the advert's,
    // so the market does not close behind it.
    if (Keyboard::pressed(Key::Escape) && !KelsaAnuncios::Anuncios::MostrandoTelaCheia()) {
        if (Estado == Fase::Micha) {
            Keyboard::consume(Key::Escape);
            DesistirDoT();
        } else if (m_UI->Aberto() || MercadoAberto()) {
            Keyboard::consume(Key::Escape);
            Fechar();
        }
    }
    EscreverHud();
}

void MissaoDaXJ6::AtualizarContexto() {
    // Cleared first, so that each early return below leaves nothing on offer.
    m_Rotulo.clear();
    m_Contexto = nullptr;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador || !Locais || MercadoAberto() || Interagindo() || (m_UI && m_UI->Aberto()) ||
        (m_Desmanche && m_Desmanche->Trabalhando()))
        return;
    if (Estado != Fase::Procurar) return;
    const Vec3 aqui = jogador->transform()->position();
    const float noDesmanche = distance(aqui, Locais->Desmanche);
    // Sets label and action together, which lets TemAcaoNaTarja judge by the label alone.
    const auto oferecer = [&](std::string_view rotulo, void (MissaoDaXJ6::*acao)()) {
        m_Rotulo = rotulo;
        m_Contexto = Callback<>(this, acao);
    };
    // The first match wins, so the order is a priority: selling a finished strip, stripping a
    // bike, the market, then the bike to steal. At the bench with 8 pieces off, only the sale is
    // offered.
    if (noDesmanche < k_PertoDoDesmanche && RegistroDaXJ6::Desmontando() && RegistroDaXJ6::Pecas() == 8)
        oferecer("VENDER PEÇAS", &MissaoDaXJ6::AoDesmanchar);
    else if (!m_NaBancada && !RegistroDaXJ6::Desmontando() && noDesmanche < k_PertoDoDesmanche && AcharSuaMoto())
        oferecer("DESMANCHAR MOTO", &MissaoDaXJ6::AoDesmanchar);
    else if (PertoDoVendedor(aqui, k_PertoDaMoto) && EstaAPe(jogador))
        oferecer("MERCADO NEGRO", &MissaoDaXJ6::Loja);
    else if (m_Moto && distance(aqui, m_Moto->transform()->position()) < k_PertoDaMoto && EstaAPe(jogador))
        oferecer("INICIAR", &MissaoDaXJ6::IniciarMicha);

    if (!m_Rotulo.empty() || RegistroDaXJ6::Desmontando() || noDesmanche >= k_PertoDoDesmanche) return;
    const Ref<KelsaVeiculos::VeiculoDaGaragem> meu = AcharVeiculoProprio();
    if (!meu) {
        m_AvisouVeiculoProprio = false;
    } else if (!m_AvisouVeiculoProprio) {
        // Shown once, not on each refresh. It is armed again only when a look made at the bench
        // finds no vehicle of his.
        m_AvisouVeiculoProprio = true;
        Aviso(meu->Moto() ? "NÃO É POSSÍVEL DESMANCHAR UMA MOTO SUA. SÓ MOTO ROUBADA."
                          : "NÃO É POSSÍVEL DESMANCHAR UM VEÍCULO SEU.");
    }
}

// The first matching state writes the HUD and returns, so the order is a priority: robbery phases
// come before work at the bench, and that before money still at risk.
void MissaoDaXJ6::EscreverHud() {
    if (!m_UI) return;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // Without a player or places the distance is infinite, so the bench tests below fail without a
    // check of their own.
    const float noDesmanche = jogador && Locais ? distance(jogador->transform()->position(), Locais->Desmanche)
                                                : std::numeric_limits<float>::infinity();
    MontarNomes();
    if (Estado == Fase::Micha)
        return m_UI->Hud("T NA IGNIÇÃO", "Bata quando o ponto passar na marca. Três erros chamam a polícia.");
    if (Estado == Fase::Fugir)
        return m_UI->Hud("DESPISTE A POLÍCIA", NivelDeProcura::Caindo()
                                                   ? "Fique fora da vista até sumirem todas as estrelas."
                                                   : "Saia da linha de visão das viaturas.");
    if (Estado == Fase::Montar) return m_UI->Hud("IGNIÇÃO ESTOURADA!", "Suba na moto e dê a partida!");
    if (m_NaBancada && m_Cortando && m_CortandoBateria)
        return m_UI->Hud("TIRANDO A BATERIA", PorCento(math::roundToInt(m_TempoDaBateria / k_TempoDaBateria * 100.0f)));
    if (m_Desmanche && m_Desmanche->Trabalhando())
        return m_UI->Hud((*s_Desmontando)[size_t(std::clamp(m_Desmanche->Etapa(), 0, 7))],
                         DetalheDoCorte(RegistroDaXJ6::Pecas(), math::roundToInt(m_Desmanche->Progresso() * 100.0f)));
    if (m_NaBancada && noDesmanche < k_HudDoDesmanche) return m_UI->Hud("DESMANCHE: A BATERIA PRIMEIRO", k_VaAoPonto);
    // The number of pieces already off is also the index of the next group: with 3 off, entry 3,
    // the fourth, is named. At 8 there is no next group, hence the limit.
    if (RegistroDaXJ6::Desmontando() && RegistroDaXJ6::Pecas() <= 7 && noDesmanche < k_HudDoDesmanche)
        return m_UI->Hud((*s_Desmanche)[size_t(RegistroDaXJ6::Pecas())], k_VaAoPonto);
    if (DinheiroSujo::Pendente() >= 1) return m_UI->Hud("DESPISTE A POLÍCIA", FraseDoRoubo(DinheiroSujo::Pendente()));
    // Empty texts clear whatever an earlier state left on the HUD.
    m_UI->Hud({}, {});
}

} // namespace KelsaXJ6
