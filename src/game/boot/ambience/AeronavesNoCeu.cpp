/*
 * Finds the aircraft objects of the loaded scenes by name and keeps one flight for each, which it
 * starts when its wait is over and then moves every frame. A scene load just marks the search as
 * due; the next update, or a request to borrow an aircraft, carries it out. The flights share one
 * light material, set for the hour as a pass begins. Other systems can borrow an aircraft by name
 * and suspend its flight meanwhile.
 */
#include "game/boot/ambience/AeronavesNoCeu.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Material.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/sound/BibliotecaDeSons.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaSom {
namespace {

using KelsaClima::SistemaClimatico;

constexpr const char* k_ShaderDasLuzes = "Kelsa/Aeronaves/Luz de Navegacao";
constexpr float k_IntensidadeDeDia = 0.45f;
constexpr float k_IntensidadeDeNoite = 5;
/// A light's least size, as a share of its distance.
constexpr float k_FracaoDaDistanciaDeDia = 0.0017f;
constexpr float k_FracaoDaDistancia = 0.0028f;
/// Undoes the night's blue grading.
constexpr Vec4 k_CompensacaoDaNoite{3.9f, 2.6f, 1, 1};
constexpr int k_RetomadasNoLog = 4;

Static<Ref<AeronavesNoCeu>> s_Instancia;
Static<Asset<Material>> s_MaterialDasLuzes;

// Made on first use and then shared. A missing shader is not remembered, so each later call looks
// for it, and warns, again.
Asset<Material> MaterialDasLuzes() {
    if (s_MaterialDasLuzes) return s_MaterialDasLuzes;
    const Asset<Shader> shader = Shader::find(k_ShaderDasLuzes);
    if (!shader) {
        Log::warning(
            "[Aeronave] sem o shader 'Kelsa/Aeronaves/Luz de Navegacao' (Assets/KelsaSom/Resources): as aeronaves passam sem luzes.");
        return nullptr;
    }
    s_MaterialDasLuzes = Material::create(shader, "Luzes de Navegacao");
    s_MaterialDasLuzes->setFloat("_Intensidade", k_IntensidadeDeDia);
    return s_MaterialDasLuzes;
}

float EscalaDeRender() {
    return math::clamp(Quality::current().renderScale, 0.5f, 2);
}

// The least size is divided by the render scale so that a light covers enough pixels when fewer
// are drawn: at night and scale 0.5 the share is 0.0028 / 0.5 = 0.0056 of the distance.
void AjustarLuzesAHora() {
    if (!s_MaterialDasLuzes) return;
    const float noite = AeronavesNoCeu::FatorDeNoite();
    s_MaterialDasLuzes->setFloat("_Intensidade", math::lerp(k_IntensidadeDeDia, k_IntensidadeDeNoite, noite));
    s_MaterialDasLuzes->setVector("_Compensacao", lerp(Vec4(1, 1, 1, 1), k_CompensacaoDaNoite, noite));
    s_MaterialDasLuzes->setFloat("_FracaoDaDistancia",
                                 math::lerp(k_FracaoDaDistanciaDeDia, k_FracaoDaDistancia, noite) / EscalaDeRender());
}

} // namespace

void AeronavesNoCeu::NoBoot() {
    s_Instancia = nullptr;
    s_MaterialDasLuzes = nullptr;
}

void AeronavesNoCeu::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Aeronaves no Ceu", CriarSozinho);
}

void AeronavesNoCeu::PrepararOsSons() {
    const Asset<BibliotecaDeSons> biblioteca = BibliotecaDeSons::Instancia();
    if (!biblioteca) return;
    // Every take of each, so that no draw is made here.
    for (const Aeronave& dados : Aeronave::Padrao())
        if (const BibliotecaDeSons::Entrada* entrada = biblioteca->Achar(dados.ChaveDoSom))
            for (const Asset<SoundClip>& clipe : entrada->Clipes) clipe->load();
}

// Dawn runs from 5.2 to 7.2 and dusk from 17.5 to 19.5. At 3 h the dawn term is 0, giving 1; at
// noon dawn is 1 and dusk 0, giving 0; after 19.5 both are 1, giving 1 again. One weather type
// counts as day at any hour.
float AeronavesNoCeu::FatorDeNoite() {
    if (SistemaClimatico::ClimaAtual() == KelsaClima::TipoDeClima::NubladoOriginal) return 0;
    const float hora = SistemaClimatico::HoraAtual();
    const float amanheceu = math::smooth01((hora - 5.2f) / 2), anoiteceu = math::smooth01((hora - 17.5f) / 2);
    return 1 - (1 - anoiteceu) * amanheceu;
}

// The pointer holds until a replacing scene load clears the flights; adding to a deque does not
// move its elements.
Voo* AeronavesNoCeu::Achar(std::string_view nome) {
    if (!s_Instancia) return nullptr;
    for (Voo& voo : s_Instancia->m_Voos)
        if (voo.Dados.Nome == nome) return &voo;
    return nullptr;
}

Ref<Transform> AeronavesNoCeu::AeronaveDaCena(std::string_view nome, Quat& rotacaoAutorada) {
    // Right after a scene load the list may be out of date, so a borrower who comes before the
    // next update triggers the search itself.
    if (s_Instancia && !s_Instancia->m_Procurado) s_Instancia->Procurar();
    const Voo* voo = Achar(nome);
    rotacaoAutorada = voo ? voo->RotacaoAutorada : Quat::identity();
    return voo ? voo->Objeto : nullptr;
}

void AeronavesNoCeu::Suspender(std::string_view nome, bool suspenso) {
    if (Voo* voo = Achar(nome)) voo->Suspender(suspenso);
}

void AeronavesNoCeu::AoCarregarCena(Scene cena, LoadMode modo) {
    m_Procurado = false;
    // A replacing load takes the old objects away, so their flights go too. After an additive load
    // they stay, and the search adds what is new.
    if (modo == LoadMode::Replace) m_Voos.clear();
}

void AeronavesNoCeu::Procurar() {
    // Set even if nothing is found, so a name the scene lacks is not searched for every frame.
    m_Procurado = true;
    if (m_Aeronaves.empty()) m_Aeronaves = Aeronave::Padrao();
    for (const Aeronave& dados : m_Aeronaves) {
        const Ref<SceneObject> objeto = dados.Nome.empty() ? nullptr : Find::byName(dados.Nome);
        // Without this check an additive load would give an aircraft that is already known a
        // second flight.
        if (!objeto || std::ranges::any_of(m_Voos, [&](const Voo& voo) { return voo.Objeto == objeto->transform(); }))
            continue;
        m_Voos.emplace_back(dados, objeto->transform(), dados.Luzes.empty() ? nullptr : MaterialDasLuzes());
    }
}

void AeronavesNoCeu::onUpdate() {
    if (!m_Procurado) Procurar();
    // Checked once per real second, and not while audio is paused, when silence is expected.
    const bool conferirSom = Time::real() >= m_ProximaConferenciaDoSom && !Audio::isPaused();
    if (conferirSom) m_ProximaConferenciaDoSom = Time::real() + 1;

    for (Voo& voo : m_Voos) {
        if (!voo.Objeto || voo.Suspenso) continue;
        if (voo.Voando) {
            voo.Voar();
            if (conferirSom && voo.RetomarSom() && ++m_SonsRetomados <= k_RetomadasNoLog)
                Log::info("[Som] aeronave '{}' estava calada (audio reiniciado): tocando de novo.", voo.Dados.Nome);
        } else if (Time::now() >= voo.ProximaPassagem) {
            voo.Comecar();
            AjustarLuzesAHora();
        }
    }
}

void AeronavesNoCeu::onDestroy() {
    // Another instance being destroyed must not clear the registered one.
    if (s_Instancia == this) NoBoot();
}

} // namespace KelsaSom
