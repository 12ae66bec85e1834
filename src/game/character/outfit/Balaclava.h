#pragma once

#include "engine/Prelude.h"

#include <optional>

namespace engine {
class Animator;
class Material;
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

/// The player's balaclava: one object a city visit that owns whether it is worn, fits one knitted mask to whatever
/// character he has, rolls it up and down through its blend shapes, keeps its shadow right in first person and wires
/// "Botao BALACLAVA". The helmet service plays the gesture that pulls it on or off with both hands; without that
/// service it goes on and off at once.
class Balaclava : public Behaviour {
public:
    static constexpr int kOrder = 15270;

    static constexpr const char* Recurso = "Balaclava";
    static constexpr const char* RecursoDoMaterial = "BalaclavaMaterial";
    static constexpr const char* NomeDoObjeto = "Balaclava (vestida)";
    static constexpr const char* NomeDoServico = "Balaclava (por e tirar)";
    static constexpr const char* k_NomeDoBotao = "Botao BALACLAVA";
    static constexpr float k_VelocidadeMaximaNaMoto = 1.5f;
    static constexpr int k_Aneis = 19;
    /// The left hand's grip on the rolled edge, from rolled down (0) to fully up (19): point relative to the head's
    /// bind position, palm normal and finger direction, in the character root's axes. The right hand mirrors x.
    static const std::array<std::array<float, 9>, 20> k_Pega;

    static bool Posta();
    /// The knit is on the player's head and shows, rolled or not.
    static bool NoRosto();
    /// Null while the city has none.
    static Ref<Balaclava> Instancia();
    static void Alternar();
    /// The refusal sentence, or nothing when it may be touched now.
    static std::optional<std::string> PorQueNaoPode();

    static void Reiniciar();
    static void Boot();
    static void Garantir();
    static void AoCarregar(Scene cena, LoadMode modo);

    /// The bone the fallback names of other rigs stand for, or null.
    static Ref<Transform> Humanoide(const Ref<Animator>& animador, std::string_view nome);
    /// The layer of his largest skinned mesh, which is his body.
    static int CamadaDaPele(const Ref<Animator>& animador, Ref<SkinnedMeshRenderer>& corpo);
    /// The head's bind frame in his root's space.
    static Mat4 CabecaNaRaiz(const Ref<Animator>& animador, const Ref<SkinnedMeshRenderer>& corpo,
                             const Ref<Transform>& cabeca);
    static bool NaMoto();

    /// A fitted mask exists.
    bool Vestida() const;
    /// Fits it to the active player; false when it cannot be.
    bool Vestir();
    bool VestirEm(const Ref<Animator>& animador);
    void Desvestir();
    /// Settles it: worn (unrolled and shown) or not (hidden).
    void Final(bool posta);
    /// Sets the worn state only.
    void Pedido(bool por);
    void Visivel(bool sim);
    /// 0 down .. 1 fully rolled up.
    void Enrolar(float e);
    /// Where a hand (0 left, 1 right) grips the rolled edge, in the world.
    void Pega(int lado, float e, const Mat4& cabeca, Vec3& ponto, Vec3& palma, Vec3& dedos) const;
    /// A direction of the character root's axes on the head, in the world.
    Vec3 VetorNoMundo(Vec3 direcao, const Mat4& cabeca) const;

    void onCreate();
    void onDestroy();
    void onLateUpdate();

private:
    void AtualizarBotao();
    void AcharBotao();
    static void AoTocar();
    bool CarregarModelo();
    void AtualizarSombra();

    bool m_Posta = false;
    Ref<SkinnedMeshRenderer> m_Modelo;
    Asset<Material> m_Material;
    bool m_SemFbx = false;
    Ref<SkinnedMeshRenderer> m_Pele;
    Ref<Animator> m_Animador;
    Mat4 m_CabecaNaRaiz = Mat4::identity();
    Mat4 m_RaizNaCabeca = Mat4::identity();
    std::array<int, 20> m_Formas{};
    int m_FormaA = -1, m_FormaB = -1;
    Ref<SceneObject> m_Botao;
    float m_ProximaProcuraDoBotao = 0;
    int m_ProcurasDoBotao = 0;
    bool m_AvisouSemBotao = false;

    static inline Static<Ref<Balaclava>> s_Instancia;
    static inline Static<bool> s_Ouvindo;
};

} // namespace KelsaPersonagem
