/*
 * Runs the place in the city where the player can customise the police car. CriarSozinho registers
 * Montar for each entry into the game scene; Montar puts the saved livery on and creates one
 * service object holding the markers and the page. From then on onUpdate calls Olhar at intervals,
 * which measures the player's distance to the point and passes the outcome to both.
 */
#include "game/police/vehicles/PontoDaViatura.h"

#include "game/boot/CenaDeJogo.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/TelaDaViatura.h"
#include "game/police/vehicles/SkinDaViatura.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace ZavivuvAzuv {
namespace {

Static<Ref<PontoDaViatura>> s_Instancia;

constexpr float k_OlharACada = 0.2f;
constexpr float k_DiferencaDeAltura = 3;

// The dedicated point is tried first, and the station's own point is used only when that is
// absent.
Ref<Transform> AcharPonto() {
    for (const char* nome : {PontoDaViatura::NomeNaCena, PontoDaViatura::k_Delegacia})
        if (const Ref<SceneObject> achado = Find::byName(nome)) return achado->transform();
    return nullptr;
}

void Anunciar(const Transform& ponto) {
    const Vec3 p = ponto.position();
    Log::info("[ZavivuvAzuv] customizacao da viatura no '{}' ({:.1f}, {:.1f}, {:.1f}) (skin atual: {}).",
              ponto.object()->name(), p.x, p.y, p.z, SkinDaViatura::Atual());
}

} // namespace

void PontoDaViatura::CriarSozinho() {
    KelsaBoot::CenaDeJogo::AoEntrar(Montar);
}

void PontoDaViatura::NoBoot() {
    s_Instancia = nullptr;
}

Ref<PontoDaViatura> PontoDaViatura::Instancia() {
    return *s_Instancia;
}

void PontoDaViatura::Montar() {
    // Stays ahead of the instance test, so the livery is applied on every entry even when the
    // service already exists.
    SkinDaViatura::AplicarSalva();
    if (*s_Instancia) return;
    const Ref<Transform> ponto = AcharPonto();
    // Ahead of the city its objects are not there yet: the service looks again once they are.
    if (!ponto && !KelsaBoot::CenaDeJogo::AntesDaCidade()) {
        Log::info("[ZavivuvAzuv] sem 'Ponto da Viatura' nem 'DelegaciaPoint' na cena: sem customizacao da viatura.");
        return;
    }
    const Ref<PontoDaViatura> servico = SceneObject::create("Ponto da Viatura (sistema)")->add<PontoDaViatura>();
    servico->m_Ponto = ponto;
    servico->m_Marcadores = servico->object()->add<KelsaTrabalhos::MarcadoresDoTrabalho>();
    servico->m_Tela = TelaDaViatura::Criar(servico->object());
    if (ponto) Anunciar(*ponto);
}

void PontoDaViatura::onCreate() {
    s_Instancia = this;
}

void PontoDaViatura::onDestroy() {
    // An old instance destroyed after a new one has registered must not clear the new one.
    if (*s_Instancia == this) s_Instancia = nullptr;
}

void PontoDaViatura::onUpdate() {
    const float agora = Time::unscaledNow();
    // Unscaled time keeps these looks coming about five times a second even while game time is
    // slowed or stopped.
    if (agora < m_ProximaOlhada) return;
    m_ProximaOlhada = agora + k_OlharACada;
    Olhar();
}

void PontoDaViatura::Olhar() {
    if (!m_Ponto && !KelsaBoot::CenaDeJogo::AntesDaCidade()) {
        m_Ponto = AcharPonto();
        if (m_Ponto) Anunciar(*m_Ponto);
    }
    if (!m_Ponto) {
        if (m_Tela) m_Tela->JogadorNoPonto(false);
        if (m_Marcadores) m_Marcadores->Limpar();
        return;
    }
    bool perto = false;
    bool noPonto = false;
    if (const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz()) {
        const Vec3 d = jogador->position() - m_Ponto->position();
        // Distance is taken on the ground plane and height is tested apart: 3 m away but 4 m
        // above, the player is near enough for the marker yet not at the point.
        const float plano = Vec2(d.x, d.z).length();
        perto = plano < k_RaioDoMarcador;
        noPonto = plano < k_Raio && std::abs(d.y) < k_DiferencaDeAltura;
    }
    const bool livre = !CoordenadorDaPolicia::Perseguindo() && KelsaVeiculos::GaragemDoJogador::JogadorAPe();
    if (m_Tela) m_Tela->JogadorNoPonto(noPonto && livre);
    if (!m_Marcadores) return;
    m_Marcadores->Comecar();
    if (perto && livre && m_Tela && !m_Tela->Aberta()) m_Marcadores->Acao(m_Ponto->position());
    m_Marcadores->Terminar();
}

} // namespace ZavivuvAzuv
