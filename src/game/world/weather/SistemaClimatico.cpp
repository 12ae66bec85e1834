/*
 * Keeps the world's hour, weather and moon phase in one registered instance, and drives the sky,
 * sun, rain and lightning from them. Static queries read that instance and fall back to fixed
 * answers when there is none. Each update first settles the weather and the clock, then refreshes
 * the look, the rain and the lightning from the result. Look passes are spaced out and move part
 * of the way to the target, while AplicarTudo jumps there at once. NubladoOriginal stands for the
 * scene's own look, photographed when a scene is adopted and put back by RestaurarOriginal.
 */
#include "game/world/weather/SistemaClimatico.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Quality.h"
#include "game/world/Servico.h"
#include "game/world/weather/ConfiguracaoClima.h"

namespace KelsaClima {
namespace {

constexpr float kHorasPorDia = 24;
constexpr float kHoraSemRelogio = 10;
constexpr float k_IntervaloVisual = 0.1f;
// Caps the time one look pass may account for, so a long stall does not make the transition leap.
constexpr float kMaiorDeltaVisual = 0.2f;
/// Degrees that the sun may lag before a look pass runs every frame.
constexpr float kAtrasoDoSol = 3;
constexpr int kPoucaMemoriaDeVideoMb = 1536;

Static<Ref<SistemaClimatico>> s_Instancia;

// The environment's own sun wins; failing that, the first directional light found. The result may
// be null.
Ref<Light> AcharSol() {
    if (const Ref<Light> sol = Environment::current().sun) return sol;
    for (const Ref<Light>& luz : Find::all<Light>()) {
        if (luz->type == LightType::Directional) return luz;
    }
    return nullptr;
}

bool AparelhoMuitoLeve() {
    const int memoria = Device::current().facts.graphicsMemoryMb;
    // A reported size below 1 is not taken as little memory, so such a device is judged by its
    // quality level alone.
    return Quality::index() < 1 || (memoria >= 1 && memoria <= kPoucaMemoriaDeVideoMb);
}

/// Rises over `subida` hours from `inicio`, and falls over `descida` hours from `fim`.
float Janela(float hora, float inicio, float subida, float fim, float descida) {
    // The hours do not wrap at midnight, so a window has to start and end within one day.
    return math::smooth01((hora - inicio) / subida) * (1 - math::smooth01((hora - fim) / descida));
}

} // namespace

// Negative means that no hour is fixed. It lives outside the instance, so an hour fixed before the
// service exists is picked up by AvancarRelogio.
Static<float> SistemaClimatico::HoraFixada{-1};
Static<std::optional<TipoDeClima>> SistemaClimatico::ClimaFixado;

Ref<SistemaClimatico> SistemaClimatico::Instancia() {
    return s_Instancia;
}

float SistemaClimatico::HoraAtual() {
    return s_Instancia ? s_Instancia->m_Hora : kHoraSemRelogio;
}

TipoDeClima SistemaClimatico::ClimaAtual() {
    return s_Instancia ? s_Instancia->m_Clima : TipoDeClima::NubladoOriginal;
}

bool SistemaClimatico::EstaChovendo() {
    return s_Instancia && s_Instancia->Chuvoso();
}

float SistemaClimatico::IntensidadeDaChuva() {
    return s_Instancia ? s_Instancia->m_PesoChuva : 0;
}

bool SistemaClimatico::ModoMuitoLeve() {
    if (!s_Instancia) return false;
    // Callers may ask before this frame's onUpdate, so the level is checked here too.
    s_Instancia->SeguirONivel();
    return s_Instancia->m_ModoMuitoLeve;
}

Ref<Light> SistemaClimatico::LuzPrincipal() {
    return s_Instancia ? s_Instancia->m_Sol : Environment::current().sun;
}

float SistemaClimatico::SegundosPorDia() {
    // Zero tells the caller that the day does not advance by itself.
    if (!s_Instancia || !s_Instancia->m_Config || !s_Instancia->m_Config->CicloAutomatico) return 0;
    return math::max(s_Instancia->m_Config->SegundosPorDia, 1);
}

float SistemaClimatico::FatorDeNoite() {
    return ClimaAtual() == TipoDeClima::NubladoOriginal ? 0 : Noite(HoraAtual());
}

float SistemaClimatico::ExposicaoDoPos() {
    if (!s_Instancia || !s_Instancia->m_VolumeDoClima) return 0;
    const PostVolume& volume = *s_Instancia->m_VolumeDoClima;
    // Scaled by the volume's weight: an exposure of 0.6 at weight 0.5 counts as 0.3.
    return volume.exposure.value_or(0) * volume.weight;
}

Color SistemaClimatico::FiltroDoPos() {
    if (!s_Instancia || !s_Instancia->m_VolumeDoClima) return Color::white();
    const PostVolume& volume = *s_Instancia->m_VolumeDoClima;
    return lerp(Color::white(), volume.filter.value_or(Color::white()), volume.weight);
}

void SistemaClimatico::FixarHora(float hora) {
    // Any negative hour releases the clock; 25.5 becomes 1.5.
    HoraFixada = hora < 0 ? -1 : math::repeat(hora, kHorasPorDia);
    if (!s_Instancia || *HoraFixada < 0) return;
    s_Instancia->m_Hora = HoraFixada;
    // The original weather gets no look passes, so a fixed hour would not show under it.
    if (s_Instancia->m_Clima == TipoDeClima::NubladoOriginal) s_Instancia->DefinirClima(TipoDeClima::Limpo);
}

void SistemaClimatico::FixarClima(std::optional<TipoDeClima> clima) {
    *ClimaFixado = clima;
    // Passing no weather lifts the hold and leaves the current weather as it is.
    if (clima && s_Instancia) s_Instancia->DefinirClima(*clima);
}

void SistemaClimatico::DefinirHora(float hora) {
    m_Hora = math::repeat(hora, kHorasPorDia);
}

void SistemaClimatico::DefinirClima(TipoDeClima clima) {
    // onUpdate repeats a fixed weather every frame; without this return the lightning timer would
    // be reset each time and no bolt would come due.
    if (clima == m_Clima) return;
    m_Clima = clima;
    if (Chuvoso()) AtivarChuva();
    if (clima == TipoDeClima::NubladoOriginal) RestaurarOriginal();
    m_ProximoRelampago = Time::unscaledNow() + (Chuvoso() ? Random::range(3, 8) : Random::range(25, 70));
}

float SistemaClimatico::Noite(float hora) {
    // Full night until 5.2, half at 6.2, none from 7.2 to 17.5, and full again from 19.5.
    return 1 - Janela(hora, 5.2f, 2, 17.5f, 2);
}

float SistemaClimatico::FatorAmanhecer(float hora) {
    return Janela(hora, 4.9f, 1.3f, 7.15f, 1.85f);
}

float SistemaClimatico::FatorEntardecer(float hora) {
    return Janela(hora, 15.7f, 1.5f, 18.55f, 1.6f);
}

void SistemaClimatico::ConcluirTransicao() {
    if (m_Clima == TipoDeClima::NubladoOriginal) return;
    // Aplicar eases the sun from this rotation, so it is set to the hour's own before the full
    // pass.
    m_RotacaoSuaveDoSol = RotacaoDaHora();
    AplicarTudo();
}

void SistemaClimatico::AplicarTudo() {
    Aplicar(1);
    // The pass paints the sky before it turns the sun; after a jump the sky must not keep the old sun.
    if (m_CeuProcedural) EscreverDirecoesDoCeu();
}

void SistemaClimatico::Criar() {
    KelsaMundo::CriarServico(*s_Instancia, "Clima, Dia e Noite", Criar);
}

void SistemaClimatico::Reiniciar() {
    *s_Instancia = nullptr;
}

void SistemaClimatico::onCreate() {
    if (!KelsaMundo::AssumirInstancia(*s_Instancia, this)) return;
    m_Config = Resources::load<ConfiguracaoClima>(ConfiguracaoClima::CaminhoResources);
    // Sets the light mode before the sky and the rain are created; both are still null here, so
    // their updates are skipped.
    SeguirONivel();
    if (m_Config) {
        m_Clima = m_Config->ClimaInicial;
        m_Hora = m_Config->HoraInicial;
        m_FaseDaLua = m_Config->FaseInicialDaLua;
    }
    CriarCeuProcedural();
    CriarCorGlobal();
    CriarChuva();
    CriarTempestade();
    m_UltimaAtualizacaoVisual = Time::now();
    m_ProximoRelampago = Time::unscaledNow() + (Chuvoso() ? Random::range(4, 10) : Random::range(35, 80));
    // Comes after the sky, colour and rain are made, since adopting a scene may apply the whole
    // look at once.
    AdotarCena();
    Scenes::loaded.add(this, &SistemaClimatico::AoCarregarCena);
}

void SistemaClimatico::onUpdate() {
    SeguirONivel();
    if (!m_Config) return;
    if (ClimaFixado.has_value()) DefinirClima(ClimaFixado.value());
    AvancarRelogio();
    if (m_Clima != TipoDeClima::NubladoOriginal) AtualizarVisual();
    AtualizarCobertura();
    AtualizarChuva();
    AtualizarRelampago();
}

void SistemaClimatico::onDestroy() {
    Scenes::loaded.remove(this, &SistemaClimatico::AoCarregarCena);
    // A duplicate that failed to take the post must not restore the scene or clear the real
    // instance.
    if (s_Instancia.id() != id()) return;
    RestaurarOriginal();
    *s_Instancia = nullptr;
}

void SistemaClimatico::AoCarregarCena(Scene, LoadMode modo) {
    // A scene added to the present one keeps the sun and the original look already adopted.
    if (modo == LoadMode::Replace) AdotarCena();
}

void SistemaClimatico::AdotarCena() {
    m_Sol = AcharSol();
    // The photograph has to come before AplicarTudo, or it would record the changed look as the
    // original.
    FotografarOriginal();
    m_RotacaoSuaveDoSol = m_Original.RotacaoSol;
    if (m_Clima != TipoDeClima::NubladoOriginal) AplicarTudo();
}

void SistemaClimatico::AvancarRelogio() {
    if (*HoraFixada >= 0) {
        m_Hora = HoraFixada;
    } else if (m_Config->CicloAutomatico && m_Config->SegundosPorDia > 1) {
        // At 1200 s a day, 50 s of play add one hour. The moon moves by the same share of a day,
        // and stands still while an hour is fixed.
        const float dias = Time::delta() / m_Config->SegundosPorDia;
        DefinirHora(m_Hora + dias * kHorasPorDia);
        m_FaseDaLua = math::repeat(m_FaseDaLua + dias / math::max(1, m_Config->DiasPorCicloDaLua), 1);
    }
}

void SistemaClimatico::AtualizarVisual() {
    const float agora = Time::now();
    const bool solAtrasado = m_Sol && angle(m_Sol->transform()->rotation(), RotacaoDaHora()) > kAtrasoDoSol;
    // Between passes just the clouds' time is written. A lightning flash or a sun more than 3
    // degrees behind forces a pass on this frame.
    if (agora < m_ProximaAtualizacaoVisual && m_Flash <= 0.001f && !solAtrasado) return EscreverTempoDasNuvens();
    m_ProximaAtualizacaoVisual = agora + k_IntervaloVisual;
    m_DeltaVisual = math::clamp(agora - m_UltimaAtualizacaoVisual, 0, kMaiorDeltaVisual);
    m_UltimaAtualizacaoVisual = agora;
    // The share of the transition to cover: 0.1 s of a 4 s transition is 0.025.
    Aplicar(m_DeltaVisual / DuracaoDaTransicao());
}

/// A level chosen in the settings reaches the rain and the sky at once, as it reaches the rest of the drawing: a
/// phone raised to a higher level gets its drops, and one lowered sheds them, with no reload of the town.
void SistemaClimatico::SeguirONivel() {
    // Nearly every call ends here, which makes it cheap enough to run on each frame and query.
    if (Quality::index() == m_NivelSeguido) return;
    m_NivelSeguido = Quality::index();
    m_ModoMuitoLeve = AparelhoMuitoLeve();
    if (m_CeuProcedural) m_CeuProcedural->setFloat("_ModoLeve", m_ModoMuitoLeve ? 1 : 0);
    if (m_Chuva) m_Chuva->maxParticles = MaximoDeParticulas();
}

Ref<Camera> SistemaClimatico::CameraAtiva() {
    // Looks for the main camera again once the kept one is gone or disabled; the result can still
    // be null.
    if (!m_Camera || !m_Camera->isActiveAndEnabled()) m_Camera = Camera::main();
    return m_Camera;
}

} // namespace KelsaClima
