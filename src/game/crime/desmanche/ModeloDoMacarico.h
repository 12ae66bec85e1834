#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaXJ6 {

/// The cutting torch, on the machine's hook and in the player's hand. Its frame: origin at the grip, +z along the
/// torch towards its front, the nozzle below that axis.
class ModeloDoMacarico : public Behaviour {
public:
    static constexpr std::string_view k_Modelo = "Macarico/Macarico";
    static constexpr std::string_view k_Materiais = "Macarico/Materiais/";
    static constexpr float RaioDoCabo = 0.014f;
    static constexpr float MeioCabo = 0.1f;

    /// A new object "Macarico" under the parent with a built torch.
    static Ref<ModeloDoMacarico> Criar(const SceneEntity* pai);
    void Montar();
    /// Depth-first by exact name, the object itself first.
    static Ref<Transform> Achar(const Transform* t, std::string_view nome);
    /// Shows or hides the flame.
    void Chama(bool acesa);
    bool ChamaAcesa() const;
    /// The torch's rotation that points its nozzle along `direcao` with its top towards `cima`.
    Quat GiroParaMirar(Vec3 direcao, Vec3 cima) const;

    Vec3 Bico() const { return transform()->transformPoint(m_BicoLocal); }
    Vec3 BicoLocal() const { return m_BicoLocal; }
    Ref<Transform> PontaDaMangueira() const { return m_Mangueira ? m_Mangueira : transform(); }
    Ref<Renderer> RenderDaChama() const { return m_Chama; }

private:
    Ref<Renderer> m_Chama;
    Vec3 m_BicoLocal{0, -0.095f, 0.386f};
    Ref<Transform> m_Mangueira;
};

} // namespace KelsaXJ6
