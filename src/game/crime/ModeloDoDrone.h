#pragma once

#include "engine/Prelude.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace KelsaDrone {

/// The quadcopter made in code: its fixed parts merged into one mesh a material, four two-bladed propellers that
/// turn into discs at speed and, in flight, blinking LEDs. It also hands out the drone's materials, which the keys
/// and the remote use too.
class ModeloDoDrone : public Behaviour {
public:
    static constexpr std::string_view PastaDosMateriais = "Drone/Materiais/";

    struct Receita {
        std::string_view nome;
        std::function<Asset<Material>()> fazer;
    };
    /// The twelve drone materials, in this order.
    static const std::array<Receita, 12>& Receitas();

    /// The body: everything but the camera point hangs from it, and the flight tilts it.
    Ref<Transform> Corpo;
    /// The camera point, on the model's object rather than the body.
    Ref<Transform> Gimbal;
    /// 0 stopped, 1 full speed.
    float Rotacao = 0;

    /// A new object "Drone" at the parent's origin, or at the world's without one.
    static Ref<ModeloDoDrone> Criar(const SceneEntity* pai, bool comLeds);
    /// A new material of that name: the built-in one under the folder when it exists, else its recipe; none when
    /// neither gives one.
    static Asset<Material> Pegar(std::string_view nome);

    const std::vector<Ref<Transform>>& Helices() const { return m_Helices; }
    const std::vector<Ref<MeshRenderer>>& Pas() const { return m_Pas; }
    const std::vector<Ref<MeshRenderer>>& Discos() const { return m_Discos; }

    void onUpdate();

private:
    void Montar(bool comLeds);
    void Helice(Vec3 posicao, int direcao);
    void Juntar(const Ref<Transform>& pecas);
    static void CarregarMateriais();

    std::vector<Ref<Transform>> m_Helices;
    std::vector<Ref<MeshRenderer>> m_Pas;
    std::vector<Ref<MeshRenderer>> m_Discos;
    Asset<Material> m_LedVermelho;
    float m_Giro = 0;
    bool m_PasVisiveis = true;

    static inline Static<Asset<Material>> s_Corpo;
    static inline Static<Asset<Material>> s_Laranja;
    static inline Static<Asset<Material>> s_Preto;
    static inline Static<Asset<Material>> s_Helice;
    static inline Static<Asset<Material>> s_Disco;
    static inline Static<Asset<Material>> s_LedBranco;
    static inline Static<Asset<Material>> s_LedVermelho;
    static inline Static<bool> s_Carregados{false};
};

} // namespace KelsaDrone
