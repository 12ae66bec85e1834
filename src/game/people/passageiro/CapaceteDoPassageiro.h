#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/CatalogoDeCapacetes.h"

#include <optional>

namespace engine {
class Animator;
}

namespace KelsaUber {

/// A passenger's helmet: a model of the game's helmet catalogue, put on with both hands before he climbs on and taken
/// off after he gets off. It hangs under his root while in his hands or stowed, and on his head bone when worn.
/// Without a catalogue, a head or with a work uniform there is none, and he rides bareheaded.
class CapaceteDoPassageiro {
public:
    enum class Acao : int32_t { Nada = 0, Por = 1, Tirar = 2 };
    using Dono = KelsaPersonagem::CatalogoDeCapacetes::Dono;

    static constexpr float k_DuracaoDePor = 1.66f;
    static constexpr float k_DuracaoDeTirar = 1.8f;
    /// The recorded gesture of the player's own helmet, which the passenger borrows.
    static constexpr const char* k_PoseDoCapacete = "Capacete/PoseDoCapacete";

    /// Off and hidden; null when there is none for him.
    static std::shared_ptr<CapaceteDoPassageiro> Criar(const Ref<Animator>& anim, const Ref<Transform>& raiz,
                                                       const std::string& skin, std::optional<Dono> dono);
    /// A model for a passenger who owns none; never the player's own while there is another.
    static const KelsaPersonagem::ModeloDeCapacete* Sortear();
    static void Zerar();

    /// True when a gesture started.
    bool Por();
    bool Tirar();
    void TerminarNaHora();
    /// One frame of the gesture, after his pose.
    void Atualizar();
    void PrenderNaCabeca(bool naCabeca);
    void Destruir();

    bool Posto() const { return m_Posto; }
    bool Ocupado() const { return m_Acao != Acao::Nada; }
    std::string Modelo() const;
    bool NaCabeca() const;
    Vec3 Centro() const;
    float Raio() const;

private:
    Mat4 EncaixeLocal() const;
    Mat4 NoCaminho(float tau) const;
    void Esconder(bool escondido);

    Ref<Animator> m_Anim;
    Ref<Transform> m_Raiz;
    Ref<Transform> m_Cabeca;
    Ref<Transform> m_Capacete;
    Ref<KelsaPersonagem::PecasDoCapacete> m_Pecas;
    std::shared_ptr<KelsaPersonagem::PoseGravadaDoCapacete> m_Gravada;
    KelsaPersonagem::AjusteNaCabeca::Ajuste m_Ajuste;
    Acao m_Acao = Acao::Nada;
    float m_Inicio = 0;
    bool m_NaCabeca = false;
    bool m_Posto = false;
    KelsaPersonagem::BaseDosBracos m_Base;

    static inline Static<std::unordered_map<std::string, KelsaPersonagem::AjusteNaCabeca::Ajuste>> s_Ajustes;
    static inline Static<bool> s_PoseCarregada;
    static inline Static<Asset<KelsaPersonagem::PoseDoCapacete>> s_Pose;
    static inline Static<int> s_Sorteio;
};

} // namespace KelsaUber
