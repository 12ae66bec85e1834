/*
 * Finds the lamp markers under an object, turns them into merged ground pools and glows, and fades
 * them with the night. The start routine gathers the lamps, loads or measures the ground below
 * them, and only then builds the cells; until m_Montado is set, the per-frame update does nothing.
 * After that a timed check stores the night level in m_Noite, which the other updates read,
 * switches the cells' renderers and rewrites the two shared materials. Disabling clears what the
 * shaders were given, turns the real light off and hands the borrowed layer back.
 */
#include "game/world/lights/street/PostesDeLuz.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/world/Desenho.h"
#include "game/world/Servico.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaLuzes {
namespace {

using KelsaClima::SistemaClimatico;

constexpr int k_Versao = 4;
constexpr int k_QuadrosDaMedicao = 16;
constexpr int k_QuadrosDaMedicaoDeDia = 120;
// Thresholds are spread from 0 to this. Each lamp takes another 0.125 of the scaled night to reach
// full light, so this plus 0.125 has to stay below k_NoiteCheia.
constexpr float k_Limiares = 0.3f;

const PropertyId ID_Cor{"_Cor"}, ID_CorBrilho{"_CorBrilho"}, ID_CorCone{"_CorCone"}, ID_Noite{"_Noite"},
    ID_Raio{"_Raio"};

Asset<Material> CriarMaterial(const std::string& nome) {
    return KelsaMundo::MaterialDoShader(nome, "Postes de luz (" + nome + ")");
}

// Depends on the position alone, rounded to tenths, so a lamp gets the same number on every run.
// The products wrap as unsigned values, the shift through int32_t copies the sign bit down, and
// the mask leaves 31 bits.
uint32_t Hash(Vec3 ponto) {
    const auto inteiro = [](float valor) { return uint32_t(math::roundToInt(valor * 10)); };
    const auto misturar = [](uint32_t hash, int bits) { return hash ^ uint32_t(int32_t(hash) >> bits); };
    const uint32_t hash =
        (inteiro(ponto.x) * 73856093u) ^ (inteiro(ponto.y) * 19349663u) ^ (inteiro(ponto.z) * 83492791u);
    return misturar(misturar(hash, 13) * 1540483477u, 15) & 0x7FFFFFFF;
}

Color Multiplicar(Color tom, Color ganho, float forca) {
    return (tom * ganho).scaledRgb(forca).withAlpha(0);
}

} // namespace

// The x cell fills the high 32 bits and the z cell the low ones. The unsigned cast stops a
// negative z from spreading its sign over x: with size 32, x = 40 and z = -5 give cells 1 and -1,
// the latter stored as 0xFFFFFFFF.
int64_t PostesDeLuz::Chave(Vec3 ponto, float tamanho) {
    return int64_t(math::floorToInt(ponto.x / tamanho)) << 32 | uint32_t(math::floorToInt(ponto.z / tamanho));
}

void PostesDeLuz::Migrar() {
    if (m_Versao >= k_Versao) return;
    // Only a value still equal to the old default is replaced, so a tuned one survives.
    const auto trocar = [](float& valor, float antigo, float novo) {
        if (math::approximately(valor, antigo)) valor = novo;
    };
    if (m_Versao < 2) trocar(m_RaioDaLampada, 0.9f, 0.55f);
    if (m_Versao < 3) {
        trocar(m_ForcaNoChao, 1, 1.2f);
        trocar(m_ConeNaChuva, 2, 0.5f);
    }
    trocar(m_ForcaNoJogador, 1.2f, 0.8f);
    m_Versao = k_Versao;
}

Routine PostesDeLuz::onStart() {
    m_MaterialChao = CriarMaterial("PosteDeLuzChao");
    m_MaterialBrilho = CriarMaterial("Brilhos");
    if (!m_MaterialChao || !m_MaterialBrilho) {
        Log::warning("[Postes] shaders PosteDeLuzChao/Brilhos nao encontrados em Resources: os postes ficam apagados.");
        setEnabled(false);
        co_return;
    }
    // A pool multiplies what is under it, so that kerbs and markings keep their colours (its shader adds instead where
    // it is drawn straight into the screen).
    m_MaterialChao->setBlend(BlendFactor::DestinationColor, BlendFactor::One);
    m_MaterialBrilho->setFloat(ID_Raio, m_RaioDaLampada);
    m_MaterialBrilho->setFloat("_DoPoste", 1);
    // Over the pools and the vehicles' lamps.
    m_MaterialBrilho->setQueue(3010);
    // The lamps must be known before the ground is loaded or measured, since the grid holds
    // k_PorPoste points for each of them.
    JuntarLampadas();
    if (m_Lampadas.empty()) {
        setEnabled(false);
        co_return;
    }
    if (!CarregarOAssado()) {
        // By day the pools stay dark, so the rays wait for the way into the city to end and then take more frames,
        // none of which they hold for long. By night the pools are wanted as the city appears.
        const bool deDia = LuzesNoturnas::Acendimento() <= 0;
        while (deDia && KelsaUI::TelaEmTransicao::Ativa()) co_await nextFrame();
        auto medir = MedirOChaoAosPoucos(3, 2, deDia ? k_QuadrosDaMedicaoDeDia : k_QuadrosDaMedicao);
        co_await medir;
        // By day the cells are built on a frame of their own too.
        if (deDia) co_await nextFrame();
        m_Medicao += "; SEM ASSADO valido: rode Tools/Mapa/Postes de luz/Assar a luz no chao"; // not translated
    }
    Montar();
}

void PostesDeLuz::Montar() {
    MontarAsCelulas();
    CriarALuzReal();
    JuntarLuzesDoTunel();
    JuntarLuzesDeArea();
    // Set before the forced update, which returns at once while this is false.
    m_Montado = true;
    AtualizarNoite(true);
}

void PostesDeLuz::onLateUpdate() {
    if (!m_Montado) return;
    SeguirAQualidade();
    if (KelsaMundo::ChegouAHora(m_ProximaNoite, 0.25f)) AtualizarNoite(false);
    // Tunnel lights work by day too, so the focus is followed even with the street lamps off. It
    // comes before the real light, which is placed around that focus.
    if (m_Acesos || TunelAtivo()) AtualizarFoco();
    if (m_Acesos) AtualizarSombra();
    AtualizarLuzReal();
    MostrarNaAgua();
}

void PostesDeLuz::onDisable() {
    EsquecerNaAgua();
    if (m_Luz) m_Luz->setEnabled(false);
    DevolverACamada(true);
}

void PostesDeLuz::JuntarLampadas() {
    m_Lampadas.clear();
    for (const Ref<Transform>& ponto : getAllInChildren<Transform>()) {
        if (ponto->name() != NomeDoPontoDeLuz || !ponto->parent()) continue;
        // From the pole to its lens, across the ground. A lens less than 1 cm off the pole's axis
        // gives no direction, so the pole's own heading is used, then the world's.
        Vec3 paraRua = (ponto->position() - ponto->parent()->position()).flat();
        if (paraRua.length() < 0.01f) paraRua = ponto->parent()->forward().flat();
        if (paraRua.length() < 0.01f) paraRua = Vec3::forward();
        Lampada& lampada = m_Lampadas.emplace_back();
        lampada.Lente = ponto->position();
        lampada.ParaRua = paraRua.normalized();
        // The street direction turned a quarter circle: (0, 0, 1) becomes (1, 0, 0).
        lampada.AoLongo = {lampada.ParaRua.z, 0, -lampada.ParaRua.x};
        const uint32_t hash = Hash(lampada.Lente);
        // Separate bits of the hash feed the two values, so a lamp's brightness does not follow
        // from its turn to light: ten bits give 0 to 0.3 here, the next eight give 0.88 to 1.12
        // below.
        lampada.Limiar = float(hash & 1023) / 1023 * k_Limiares;
        lampada.Variacao = 0.88f + float(hash >> 10 & 255) / 255 * 0.24f;
    }
}

/// Undoes the grading's exposure, and half of its tint.
Color PostesDeLuz::GanhoSuave(Color ganho) {
    if (!LuzesNoturnas::PosLigado()) return Color::white();
    // Dividing by the exposure's share leaves the tint, and the root halves its strength. At an
    // exposure of -1 this is 2, so a channel of 2.88 becomes 1.44, then 1.2, before the
    // compensation is applied.
    const float exposicao = math::max(std::exp2(-SistemaClimatico::ExposicaoDoPos()), 0.01f);
    const auto canal = [&](float valor) {
        return LuzesNoturnas::CompensacaoDaExposicao() * std::sqrt(math::max(valor / exposicao, 0.01f));
    };
    return {canal(ganho.r), canal(ganho.g), canal(ganho.b)};
}

void PostesDeLuz::AtualizarNoite(bool forcar) {
    if (!m_MaterialChao || !m_MaterialBrilho || !m_Montado) return;
    m_Noite = LuzesNoturnas::Acendimento();
    // Renderers are touched only when the lamps go on or off, or when forced after the cells are
    // built.
    if (const bool acesos = m_Noite > 0; acesos != m_Acesos || forcar) {
        m_Acesos = acesos;
        for (const Celula& celula : m_Celulas) {
            if (celula.renderer) celula.renderer->setEnabled(acesos);
        }
        if (!acesos) DevolverACamada(true);
    }
    if (!m_Acesos) return;
    const Color ganho = LuzesNoturnas::GanhoContraOPos();
    const Color suave = GanhoSuave(ganho);
    const float cone = m_ForcaDoCone * (1 + SistemaClimatico::IntensidadeDaChuva() * m_ConeNaChuva);
    // Materials are written only on a visible change.
    const auto escrever = [forcar](Material& material, PropertyId id, Color& ultima, Color cor) {
        // Compared with the last colour written, not the last one computed, so a slow drift still
        // adds up to a write.
        if (!forcar && LuzesNoturnas::Parecida(cor, ultima)) return;
        material.setVector(id, {cor.rgb(), 0});
        ultima = cor;
    };
    escrever(*m_MaterialChao, ID_Cor, m_UltimoChao, Multiplicar(m_Tom, suave, m_ForcaNoChao));
    escrever(*m_MaterialBrilho, ID_CorBrilho, m_UltimoBrilho, Multiplicar(m_Tom, ganho, m_ForcaDaLampada));
    escrever(*m_MaterialBrilho, ID_CorCone, m_UltimoCone, Multiplicar(m_Tom, suave, cone));
    const float noite = m_Noite * k_NoiteCheia;
    if (!forcar && math::abs(noite - m_UltimaNoiteNoMaterial) <= 0.004f) return;
    m_MaterialChao->setFloat(ID_Noite, noite);
    m_MaterialBrilho->setFloat(ID_Noite, noite);
    m_UltimaNoiteNoMaterial = noite;
}

} // namespace KelsaLuzes
