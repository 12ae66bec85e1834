#pragma once

#include "engine/Prelude.h"
#include "game/vehicles/BotaoDeIgnicao.h"

namespace onfoot {
class Ability;
class CharacterMotor;
class ReachAbility;
} // namespace onfoot

namespace KelsaControles {

/// The one button that gets the player on and off a bike, a car or a horse. It also tells others which he is on.
class BotoesDeMontar : public Behaviour {
public:
    static bool EmMotoOuCarro();
    static bool EmCarro();
    /// What he is on, or was last offered: "moto", "carro" or "cavalo".
    static std::string_view Icone();
    /// The HUD art for that.
    static std::string_view Arte();

    static void CriarSozinho();

    void Apertar();

    void onUpdate();
    void onDestroy();

private:
    enum class Qual { Nada, Moto, Carro, Cavalo };

    Qual EmCima();
    Qual Disponivel();
    bool Achar();
    void Ouvir(Ref<onfoot::CharacterMotor> personagem);
    void AoPoderComecar(Ref<onfoot::Ability> ability, bool pode);
    void Tocar(Qual qual);
    void Descer();

    Qual m_Onde = Qual::Nada;  ///< What he is on.
    Qual m_Qual = Qual::Nada;  ///< What he could get on.
    Qual m_Icone = Qual::Moto; ///< The last of either.
    Transient<std::unique_ptr<KelsaVeiculos::BotaoDeIgnicao>> m_Botao;

    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<onfoot::ReachAbility> m_Drive;
    Ref<onfoot::ReachAbility> m_Ride;
    float m_ProximaProcura = 0;
    bool m_DrivePode = false;
    bool m_RidePode = false;
};

} // namespace KelsaControles
