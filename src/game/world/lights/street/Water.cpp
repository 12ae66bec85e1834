// The lamps nearest the camera, for what mirrors them sharply: the puddles.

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
/// Beyond this a puddle's image of a lamp is a speck.
constexpr float kAlcance = 45;

} // namespace

void PostesDeLuz::MostrarNaAgua() {
    if (!KelsaMundo::ChegouAHora(m_ProximaAgua, 0.25f)) return;
    std::array<Vec4, k_NaAgua> perto{};
    std::array<float, k_NaAgua> distancias;
    distancias.fill(kAlcance * kAlcance);
    const Ref<Camera> camera = LuzesNoturnas::Camera();
    if (m_Acesos && camera) {
        const Vec3 olho = camera->transform()->position();
        for (const float x : {-k_Busca, 0.0f, k_Busca}) {
            for (const float z : {-k_Busca, 0.0f, k_Busca}) {
                const auto celula = m_Busca.find(Chave(olho + Vec3(x, 0, z), k_Busca));
                if (celula == m_Busca.end()) continue;
                for (const int indice : celula->second) {
                    const Lampada& lampada = m_Lampadas[size_t(indice)];
                    const float acesa = math::clamp01((m_Noite * k_NoiteCheia - lampada.Limiar) * 8);
                    float distancia = (lampada.Lente - olho).lengthSquared();
                    if (acesa <= 0 || distancia >= distancias.back()) continue;
                    // Kept nearest first.
                    Vec4 esta(lampada.Lente, lampada.Variacao * acesa);
                    for (size_t i = 0; i < k_NaAgua; ++i) {
                        if (distancia >= distancias[i]) continue;
                        std::swap(distancia, distancias[i]);
                        std::swap(esta, perto[i]);
                    }
                }
            }
        }
    }
    PropertySet& globais = Shader::globals();
    globais.setVectors(ID_LampadasNaAgua, perto);
    globais.setVector(ID_CorNaAgua, m_MaterialBrilho ? m_MaterialBrilho->vector("_CorBrilho") : Vec4());
}

void PostesDeLuz::EsquecerNaAgua() {
    Shader::globals().setVectors(ID_LampadasNaAgua, std::array<Vec4, k_NaAgua>{});
    m_ProximaAgua = 0;
}

} // namespace KelsaLuzes
