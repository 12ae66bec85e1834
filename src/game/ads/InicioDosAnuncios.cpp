/*
 * Takes adverts from consent to a running ad service and then keeps them loaded, all from one
 * component that outlives scene changes. Garantir starts Consentir, which asks for consent and
 * waits; the service's answers come back through Postar into a queue that onUpdate empties.
 * IniciarSdkSeAutorizado is where the paths meet: it starts the service once consent allows it and
 * then opens the gate that Liberado reads. A form on screen shuts that gate until its answer
 * arrives. Failures set a time for another try, which onUpdate watches.
 */
#include "game/ads/InicioDosAnuncios.h"

#include "engine/core/Jobs.h"
#include "framework/ad_service/Consent.h"
#include "game/ads/AberturaDoApp.h"
#include "game/ads/EstadoDosAnuncios.h"
#include "game/ads/ProvedorDoSdk.h"
#include "game/ads/RastreamentoIOS.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/start/TelaInicial.h"

namespace KelsaAnuncios {
namespace {

namespace consent = ad_service::consent;
using ad_service::Error;

// An answer may be this old when it is used, so code that learns of a change calls
// EsquecerConsentimento before reading again.
constexpr double k_ValidadeDoConsentimentoMs = 500;
// In seconds.
constexpr float k_CidadeSemCarga = 22;
constexpr float k_NovaTentativa = 15;
constexpr float k_PrazoDoConsentimento = 30;
constexpr float k_PrazoDoSdk = 20;
constexpr float k_IntervaloDaPreparacao = 1;
constexpr float k_IntervaloDaAbertura = 0.5f;
constexpr float k_IntervaloDaRede = 0.5f;

/// An answer of the consent service, which is slow to ask.
struct RespostaGuardada {
    bool valor = false;
    bool valida = false;
    Stopwatch idade;

    // Asks on the first read, then again once the kept answer is 500 ms old: one taken at 0 ms
    // serves a read at 499 ms but not one at 500 ms.
    bool Ler(bool (*perguntar)()) {
        if (!valida || idade.milliseconds() >= k_ValidadeDoConsentimentoMs) *this = {perguntar(), true};
        return valor;
    }
};

Static<Ref<InicioDosAnuncios>> s_Instancia;
Static<bool> s_Liberado;
Static<bool> s_Comecou;
Static<RespostaGuardada> s_PodePedir;
Static<RespostaGuardada> s_Privacidade;

/// Wraps the handler of a service's answer so that it runs in the frame step, and only while the component lives.
template <class Tratar> auto Postar(Tratar tratar) {
    // The handlers hold a bare pointer to the component, and the answer may come after it is gone.
    // So dono is tested when the action runs, not when the answer arrives.
    return [tratar, dono = *s_Instancia](auto resposta) {
        InicioDosAnuncios::NoProximoQuadro([=] {
            if (dono) tratar(resposta);
        });
    };
}

Routine Adiar(float segundos, std::function<void()> acao) {
    co_await realSeconds(segundos);
    acao();
}

void DescartarTudo() {
    AberturaDoApp::Descartar();
    if (ProvedorDoSdk* provedor = Anuncios::ProvedorReal()) provedor->DescartarCarregados();
}

// Garantir begins a pass only when s_Comecou is false, so clearing it runs Consentir again on the
// same component.
void Recomecar() {
    s_Comecou = false;
    InicioDosAnuncios::Garantir();
}

} // namespace

// One consent pass, shared by Consentir and the callbacks it is waiting for. An answer whose
// numero differs from m_Tentativa belongs to an older pass and is ignored; respondeu ends the wait
// and formularioAberto suspends its deadline.
struct InicioDosAnuncios::Tentativa {
    int numero = 0;
    bool falhou = false, respondeu = false, formularioAberto = false;
};

void InicioDosAnuncios::Reiniciar() {
    s_Instancia = nullptr;
    s_Liberado = s_Comecou = false;
    EsquecerConsentimento();
}

void InicioDosAnuncios::NoBoot() {
    if (Anuncios::ProvedorReal()) Garantir();
}

void InicioDosAnuncios::Garantir() {
    // Returning before s_Comecou is set lets a later call start the sequence once the terms are
    // accepted.
    if (!KelsaInicio::TelaInicial::TermosAceitos()) return;
    if (!s_Instancia) {
        const Ref<SceneObject> objeto = SceneObject::create("Anuncios (SDK)");
        objeto->keepAcrossScenes();
        s_Instancia = objeto->add<InicioDosAnuncios>();
    }
    if (!std::exchange(*s_Comecou, true)) s_Instancia->startRoutine(s_Instancia->Consentir());
}

// If the terms are not accepted and no component exists, Garantir creates nothing and the loop
// ends at once. The wait can outlast the consent deadline, which does not apply while a form is
// open.
Routine InicioDosAnuncios::AguardarConsentimentoInicial() {
    if (!Anuncios::ProvedorReal()) co_return;
    Garantir();
    while (s_Instancia && !s_Instancia->m_ConsentimentoInicialConcluido) co_await nextFrame();
}

bool InicioDosAnuncios::Liberado() {
    // The flag alone could lag behind a form just opened or consent just withdrawn, so both are
    // checked again here.
    return s_Liberado && s_Instancia && !s_Instancia->FormularioAberto() && PodePedirAnuncios();
}

bool InicioDosAnuncios::PodePedirAnuncios() {
    return s_PodePedir.Ler(consent::canRequestAds);
}

bool InicioDosAnuncios::PrivacidadeObrigatoria() {
    return s_Privacidade.Ler(consent::needsPrivacyOptions);
}

void InicioDosAnuncios::EsquecerConsentimento() {
    s_PodePedir.valida = s_Privacidade.valida = false;
}

bool InicioDosAnuncios::PrivacidadeAberta() {
    return s_Instancia && s_Instancia->FormularioAberto();
}

// Off the main thread it posts itself there first, as m_Fila has no lock. With no component there
// is no queue to drain and the action runs at once, so callers cannot count on a delay.
void InicioDosAnuncios::NoProximoQuadro(std::function<void()> acao) {
    if (!acao) return;
    if (!Jobs::onMainThread())
        Jobs::postToMain([acao] { NoProximoQuadro(acao); });
    else if (s_Instancia)
        s_Instancia->m_Fila.push_back(std::move(acao));
    else
        acao();
}

void InicioDosAnuncios::DaquiA(float segundos, std::function<void()> acao) {
    if (segundos <= 0 || !s_Instancia || !acao)
        NoProximoQuadro(std::move(acao));
    else
        s_Instancia->startRoutine(Adiar(segundos, std::move(acao)));
}

void InicioDosAnuncios::TentarDeNovoEm(float segundos) {
    if (!s_Instancia) return;
    // With a try set for 100, a request for 90 moves it to 90 and one for 120 changes nothing. A
    // negative m_TentarEm means none is set.
    const float quando = Agora() + math::max(segundos, 0);
    if (s_Instancia->m_TentarEm < 0 || s_Instancia->m_TentarEm > quando) s_Instancia->m_TentarEm = quando;
}

void InicioDosAnuncios::onCreate() {
    m_Rede = Device::current().reachability();
    AoMudarCena({}, Scenes::active());
    Scenes::activeChanged.add(this, &InicioDosAnuncios::AoMudarCena);
    LigarVoltaDoAndroid();
}

void InicioDosAnuncios::onDestroy() {
    Scenes::activeChanged.remove(this, &InicioDosAnuncios::AoMudarCena);
    AberturaDoApp::Descartar();
}

void InicioDosAnuncios::AoMudarCena(Scene anterior, Scene atual) {
    m_EmInicioOuMenu = EhInicioOuMenu(atual);
    if (KelsaBoot::CenaDeJogo::EhDeJogo(atual)) ProvedorDoSdk::SegurarCarga(k_CidadeSemCarga);
}

void InicioDosAnuncios::onUpdate() {
    RodarFila();
    if (m_VoltaPendente) ConferirVolta();
    ConferirRede();
    // Repeated each frame while the gate is shut; this is how a failed start of the service gets
    // its next try.
    if (!s_Liberado) IniciarSdkSeAutorizado();
    if (m_RetomarEm > 0 && Agora() >= m_RetomarEm && !FormularioAberto()) {
        m_RetomarEm = k_Desligado;
        Recomecar();
    }
    Anuncios::ConferirPendente();
    ManterCarregados();
}

void InicioDosAnuncios::RodarFila() {
    // What these post waits for the next frame.
    std::vector<std::function<void()>> acoes;
    acoes.swap(m_Fila);
    for (const auto& acao : acoes) guarded("a queued advert action", acao);
}

void InicioDosAnuncios::ConferirRede() {
    if (Agora() < m_ProximaRede) return;
    m_ProximaRede = Agora() + k_IntervaloDaRede;
    const Reachability rede = Device::current().reachability();
    if (m_Rede == Reachability::None && rede != Reachability::None) RetomarPedidos();
    m_Rede = rede;
}

void InicioDosAnuncios::ManterCarregados() {
    const float agora = Agora();
    if (Liberado() && (agora >= m_ProximaPreparacao || (m_TentarEm >= 0 && agora >= m_TentarEm))) {
        m_TentarEm = k_Desligado;
        m_ProximaPreparacao = agora + k_IntervaloDaPreparacao;
        Anuncios::Preparar();
    }
    if ((!m_EmInicioOuMenu && ProvedorDoSdk::CargaSegurada()) || agora < m_ProximaAbertura) return;
    m_ProximaAbertura = agora + k_IntervaloDaAbertura;
    AberturaDoApp::Preparar();
}

void InicioDosAnuncios::RetomarPedidos() {
    if (Liberado() && Anuncios::ProvedorReal()) {
        Anuncios::ProvedorReal()->RetomarCarregamento();
        AberturaDoApp::RetomarCarregamento();
    }
    m_ProximaPreparacao = 0;
    // Brings forward a retry that is already set. After a plain refusal none is set, so the
    // network's return does not ask the player again.
    if (!Liberado() && m_RetomarEm > 0 && !m_FormularioDeConsentimentoAberto) m_RetomarEm = Agora();
}

Routine InicioDosAnuncios::Consentir() {
    ProvedorDoSdk::RegistrarConfiguracao();
    auto rastreamento = RastreamentoIOS::Pedir();
    co_await rastreamento;

    const auto tentativa = std::make_shared<Tentativa>();
    tentativa->numero = ++m_Tentativa;
    try {
        consent::update(Postar([this, tentativa](const Error& erro) { AoAtualizarConsentimento(tentativa, erro); }));
    } catch (const std::exception& falha) {
        // The call can throw instead of answering. Falhar then marks the pass as answered, or the
        // wait below would run its full 30 s.
        Falhar(*tentativa, fmt::format("[Anuncios] Falha ao consultar {}: {}", consent::kShortName, falha.what()));
    }
    m_ConsentimentoConsultado = true;
    EsquecerConsentimento();
    // An earlier consent may already allow adverts.
    IniciarSdkSeAutorizado();

    // The 30 s cover only the service's silence: once a form is open the player may take as long
    // as needed.
    float limite = Agora() + k_PrazoDoConsentimento;
    while (!tentativa->respondeu && (tentativa->formularioAberto || Agora() < limite)) co_await nextFrame();
    m_ConsentimentoInicialConcluido = true;
    EsquecerConsentimento();

    // A pass left unanswered ends at 30 s and, with the 15 s added, the next begins at about 45 s.
    if (!PodePedirAnuncios()) {
        s_Liberado = false;
        // A refusal is not asked about again.
        if (tentativa->falhou || !tentativa->respondeu) m_RetomarEm = Agora() + k_NovaTentativa;
        Log::info("[Anuncios] Sem autorizacao do {}: jogo continua sem solicitar anuncios.", consent::kShortName);
        co_return;
    }

    IniciarSdkSeAutorizado();
    // Running out of time here only logs. AoIniciarSdk still opens the gate if the service
    // confirms later and consent stands.
    limite = Agora() + k_PrazoDoSdk;
    while (!m_SdkIniciado && Agora() < limite) co_await nextFrame();
    if (m_SdkIniciado)
        IniciarSdkSeAutorizado();
    else
        Log::warning("[Anuncios] Aguardando confirmacao do SDK; anuncios permanecem bloqueados.");
}

void InicioDosAnuncios::Falhar(Tentativa& tentativa, std::string_view aviso) {
    tentativa.falhou = tentativa.respondeu = true;
    m_RetomarEm = Agora() + k_NovaTentativa;
    Log::warning(aviso);
}

void InicioDosAnuncios::AoAtualizarConsentimento(const std::shared_ptr<Tentativa>& tentativa, const Error& erro) {
    EsquecerConsentimento();
    if (tentativa->numero != m_Tentativa) return;
    if (erro) {
        Falhar(*tentativa, fmt::format("[Anuncios] {} nao atualizou: {}", consent::kShortName, *erro));
        return IniciarSdkSeAutorizado();
    }

    m_RetomarEm = k_Desligado;
    // From here until AoFecharFormulario the form counts as open, whether or not one appears, and
    // adverts stay off.
    tentativa->formularioAberto = m_FormularioDeConsentimentoAberto = true;
    s_Liberado = false;
    if (consent::isRequired()) DescartarTudo();
    try {
        consent::showFormIfRequired(
            Postar([this, tentativa](const Error& erro) { AoFecharFormulario(tentativa, erro); }));
    } catch (const std::exception& falha) {
        // Must be cleared here: no close may follow the exception, and FormularioAberto would then
        // keep adverts off.
        m_FormularioDeConsentimentoAberto = false;
        EsquecerConsentimento();
        Falhar(*tentativa,
               fmt::format("[Anuncios] Falha ao abrir formulario {}: {}", consent::kShortName, falha.what()));
        IniciarSdkSeAutorizado();
    }
}

void InicioDosAnuncios::AoFecharFormulario(const std::shared_ptr<Tentativa>& tentativa, const Error& erro) {
    if (tentativa->numero != m_Tentativa) return;
    m_FormularioDeConsentimentoAberto = false;
    EsquecerConsentimento();
    // Cleared before the error is handled, because Falhar sets it again for the next try.
    m_RetomarEm = k_Desligado;
    if (erro) Falhar(*tentativa, fmt::format("[Anuncios] Formulario {}: {}", consent::kShortName, *erro));
    tentativa->respondeu = true;
    IniciarSdkSeAutorizado();
}

void InicioDosAnuncios::IniciarSdkSeAutorizado() {
    if (!m_ConsentimentoConsultado || FormularioAberto() || !PodePedirAnuncios()) return;
    if (m_SdkIniciado) {
        if (std::exchange(*s_Liberado, true)) return;
        m_ProximaPreparacao = Agora() + k_IntervaloDaPreparacao;
        AberturaDoApp::Preparar();
        return Anuncios::Preparar();
    }
    // m_SdkPedido stays true after a confirmed start, so the service is not started twice. A
    // failure clears it and sets a 15 s pause.
    if (m_SdkPedido || Agora() < m_SdkTentarEm) return;
    m_SdkPedido = true;
    try {
        ad_service::start(Postar([this](bool confirmou) { AoIniciarSdk(confirmou); }));
    } catch (const std::exception& falha) {
        m_SdkPedido = false;
        m_SdkTentarEm = Agora() + k_NovaTentativa;
        Log::warning("[Anuncios] Falha ao iniciar o SDK. Nova tentativa em 15 s: {}", falha.what());
    }
}

void InicioDosAnuncios::AoIniciarSdk(bool confirmou) {
    EsquecerConsentimento();
    m_SdkIniciado = confirmou;
    if (confirmou) return IniciarSdkSeAutorizado();
    m_SdkPedido = false;
    m_SdkTentarEm = Agora() + k_NovaTentativa;
    Log::warning("[Anuncios] SDK nao confirmou a inicializacao. Nova tentativa em 15 s.");
}

void InicioDosAnuncios::AbrirPrivacidade() {
    if (!PrivacidadeObrigatoria() || PrivacidadeAberta() || Anuncios::MostrandoTelaCheia()) return;
    Garantir();
    InicioDosAnuncios* const inicio = s_Instancia.get();
    if (!inicio) return;
    // The gate shuts before the adverts are dropped, and m_PrivacidadeAberta keeps onUpdate from
    // opening it again under the form.
    s_Liberado = false;
    inicio->m_PrivacidadeAberta = true;
    DescartarTudo();
    try {
        consent::showPrivacyOptions(Postar([inicio](const Error& erro) { inicio->AoFecharPrivacidade(erro); }));
    } catch (const std::exception& falha) {
        inicio->m_PrivacidadeAberta = false;
        inicio->m_RetomarEm = Agora() + k_NovaTentativa;
        Log::warning("[Anuncios] Falha ao abrir opcoes de privacidade: {}", falha.what());
        inicio->IniciarSdkSeAutorizado();
    }
}

void InicioDosAnuncios::AoFecharPrivacidade(const Error& erro) {
    EsquecerConsentimento();
    m_PrivacidadeAberta = false;
    if (erro) {
        Log::warning("[Anuncios] Opcoes de privacidade: {}", *erro);
        m_RetomarEm = Agora() + k_NovaTentativa;
    }
    IniciarSdkSeAutorizado();
    // With the service already running m_SdkPedido is still true, so a refusal made in this form
    // does not start another consent pass.
    if (!s_Liberado && !m_SdkPedido) Recomecar();
}

} // namespace KelsaAnuncios
