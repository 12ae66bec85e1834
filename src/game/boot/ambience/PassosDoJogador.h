#pragma once

#include "engine/Prelude.h"

namespace onfoot {
class CharacterMotor;
}

namespace KelsaDelivery {
class EstadoDoJogador;
}

namespace KelsaSom {

/// The player's footsteps and landings. A step sounds when a lifted foot comes down, whatever the animation.
class PassosDoJogador : public Behaviour {
public:
    /// The sound key of the dry ground under a foot.
    static std::string_view Superficie(Vec3 pe, const Transform& personagem);

    static void NoBoot();
    static void CriarSozinho();

    void onCreate();
    void onLateUpdate();

private:
    struct Pe {
        Ref<Transform> Osso;
        /// A slowly relaxing envelope of its height.
        float Minimo = math::kMaxFloat, Maximo = -math::kMaxFloat;
        bool Subiu = false;
        float UltimoPasso = 0;

        void Esquecer();
        /// For a new gait, whose stride is another height.
        void Reaprender();
    };

    void Ligar(Ref<Transform> raiz);
    void ConferirPouso(bool aPe);
    void Acompanhar(Pe& pe, bool correndo);
    void Pisar(Vec3 onde, bool correndo) const;

    Transient<std::shared_ptr<KelsaDelivery::EstadoDoJogador>> m_Quem;
    Ref<Transform> m_Raiz;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Pe m_Esquerdo, m_Direito;
    Vec3 m_Ultima;
    bool m_NoChao = true;
    bool m_Correndo = false;
    float m_NoArDesde = 0;
    float m_SilencioAte = 0;
};

} // namespace KelsaSom
