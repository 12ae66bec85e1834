// The lamps nearest the camera, for what mirrors them sharply, the puddles, and for what stands in their light above
// the ground: the vehicles and the spray of their wheels.

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/world/Servico.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/street/PostesDeLuz.h"

namespace KelsaLuzes {
namespace {

/// Where each lamp's lens is and how brightly it shines, and their light's colour, for every shader at once.
const PropertyId ID_LampadasNaAgua{"_LampadasNaAgua"}, ID_CorNaAgua{"_CorNaAgua"};
/// The same for the vehicles, as include/streetlamp.glsl reads them, and the pools' colour.
const PropertyId ID_PostesPerto{"_PostesPerto"}, ID_QuantosPostes{"_QuantosPostes"}, ID_LuzDosPostes{"_LuzDosPostes"},
    ID_CorDoChao{"_Cor"}, ID_PostesAlem{"_PostesAlem"}, ID_EntreAsManchas{"_EntreAsManchas"};
/// Beyond this a puddle's image of a lamp is a speck.
constexpr float kAlcance = 45;
/// A puddle mirrors a lamp on the far side of it from the eye, so the lamps that it shows stand ahead, within the
/// view's width and some more (the cosine of the angle off the camera's heading, across the ground).
constexpr float kAdiante = 0.5f;
/// A vehicle beyond this from the camera is too small for its lamp's light to tell.
constexpr float kAlcanceNosVeiculos = 60;
/// The last share of the way to the first lamp left out, over which each kept one fades, so that none comes on at once
/// as the camera moves and the nearest change.
constexpr float kDesvanecer = 0.3f;
/// Beyond the kept lamps a vehicle takes the mean light of a street's lamps on one side, 25 m apart, as
/// include/streetlamp.glsl reckons a lamp's light; from where the kept ones start to fade, over as far again.
constexpr float kMediaDaRua = 0.45f;
constexpr float kAlemDosPostes = 0.6f;
/// A street's mean light as include/streetlamp.glsl gives it, of four sodium lamps in ten, over the pools' colour.
constexpr Vec3 kLuzMediaDoPoste(1.07f * 3, 0.94f * 2.1f, 0.85f * 0.9f);
/// The road between two lamps' pools still takes their light from a slant: about a tenth of what it takes under one,
/// which keeps a lit street's road from going black between its pools. Up to this over the camera, and gone some
/// metres higher, where roofs stand above the lamps.
constexpr float kEntreAsManchas = 0.12f;
constexpr float kAcimaDoOlho = 3;
float Fracao(float valor) {
    return valor - std::floor(valor);
}

/// Whether a lamp is an old sodium one, as include/streetlamp.glsl's `lampTint` picks it by where its lens hangs:
/// worked out here once for the lamps that the vehicles take, rather than for each of their pixels and each lamp.
bool DeSodio(Vec3 lente) {
    const float x = std::floor(lente.x * 0.5f), y = std::floor(lente.z * 0.5f);
    float a = Fracao(x * 0.1371f), b = Fracao(y * 0.1193f), c = Fracao(x * 0.0977f);
    const float mistura = a * (b + 31.7f) + b * (c + 31.7f) + c * (a + 31.7f);
    a += mistura;
    b += mistura;
    c += mistura;
    return Fracao((a + b) * c) < 0.4f;
}

/// Keeps the nearest first, those beyond the last kept left out.
template <size_t N>
void ManterOsMaisPerto(std::array<Vec4, N>& lampadas, std::array<float, N>& distancias, Vec4 esta, float distancia) {
    for (size_t i = 0; i < N; ++i) {
        if (distancia >= distancias[i]) continue;
        std::swap(distancia, distancias[i]);
        std::swap(esta, lampadas[i]);
    }
}

} // namespace

void PostesDeLuz::MostrarNaAgua() {
    if (!KelsaMundo::ChegouAHora(m_ProximaAgua, 0.25f)) return;
    // One more than is given, to know where the kept ones fade out.
    std::array<Vec4, k_NosVeiculos + 1> perto{};
    std::array<float, k_NosVeiculos + 1> distancias;
    distancias.fill(kAlcanceNosVeiculos * kAlcanceNosVeiculos);
    std::array<Vec4, k_NaAgua> naAgua{};
    std::array<float, k_NaAgua> distanciasNaAgua;
    distanciasNaAgua.fill(kAlcance * kAlcance);
    const Ref<Camera> camera = LuzesNoturnas::Camera();
    if (m_Acesos && camera) {
        const Vec3 olho = camera->transform()->position();
        // Looking straight down, every lamp round the camera is ahead.
        const Vec3 rumo = camera->transform()->forward().flat();
        for (const float x : {-k_Busca, 0.0f, k_Busca}) {
            for (const float z : {-k_Busca, 0.0f, k_Busca}) {
                const auto celula = m_Busca.find(Chave(olho + Vec3(x, 0, z), k_Busca));
                if (celula == m_Busca.end()) continue;
                for (const int indice : celula->second) {
                    const Lampada& lampada = m_Lampadas[size_t(indice)];
                    const float acesa = math::clamp01((m_Noite * k_NoiteCheia - lampada.Limiar) * 8);
                    if (acesa <= 0) continue;
                    const float distancia = (lampada.Lente - olho).lengthSquared();
                    const Vec4 esta(lampada.Lente, lampada.Variacao * acesa);
                    ManterOsMaisPerto(perto, distancias, esta, distancia);
                    const Vec3 paraALampada = (lampada.Lente - olho).flat();
                    if (dot(paraALampada, rumo) >= kAdiante * paraALampada.length() * rumo.length())
                        ManterOsMaisPerto(naAgua, distanciasNaAgua, esta, distancia);
                }
            }
        }
    }
    std::array<Vec4, k_NosVeiculos> nosVeiculos{};
    size_t quantos = 0;
    const float corte = std::sqrt(distancias.back());
    float acesas = 0;
    for (size_t i = 0; i < k_NosVeiculos && perto[i].w > 0; ++i, ++quantos) {
        const float desvanece = math::clamp01((corte - std::sqrt(distancias[i])) / (kDesvanecer * corte));
        nosVeiculos[i] = Vec4(perto[i].xyz(), perto[i].w * desvanece * (DeSodio(perto[i].xyz()) ? -1 : 1));
        acesas += perto[i].w;
    }
    // As many lamps lit round the camera as it keeps, the street goes on lit beyond them; fewer, and it is darker.
    const float alem = kAlemDosPostes * corte;
    const Vec4 postesAlem(alem, 1 / alem, kMediaDaRua * acesas / float(k_NosVeiculos), 0);
    PropertySet& globais = Shader::globals();
    globais.setVectors(ID_LampadasNaAgua, naAgua);
    globais.setVector(ID_CorNaAgua, m_MaterialBrilho ? m_MaterialBrilho->vector("_CorBrilho") : Vec4());
    globais.setVectors(ID_PostesPerto, nosVeiculos);
    globais.setFloat(ID_QuantosPostes, float(quantos));
    globais.setVector(ID_PostesAlem, postesAlem);
    const Vec4 corDoChao = m_MaterialChao ? m_MaterialChao->vector(ID_CorDoChao) : Vec4();
    globais.setVector(ID_LuzDosPostes, corDoChao);
    const Vec3 entre = corDoChao.xyz() * kLuzMediaDoPoste * (kEntreAsManchas * postesAlem.z);
    globais.setVector(ID_EntreAsManchas, Vec4(entre, camera ? camera->transform()->position().y + kAcimaDoOlho : 0));
}

void PostesDeLuz::EsquecerNaAgua() {
    Shader::globals().setVectors(ID_LampadasNaAgua, std::array<Vec4, k_NaAgua>{});
    Shader::globals().setVectors(ID_PostesPerto, std::array<Vec4, k_NosVeiculos>{});
    Shader::globals().setFloat(ID_QuantosPostes, 0);
    Shader::globals().setVector(ID_PostesAlem, Vec4());
    Shader::globals().setVector(ID_EntreAsManchas, Vec4());
    m_ProximaAgua = 0;
}

} // namespace KelsaLuzes
