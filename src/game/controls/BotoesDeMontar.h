#pragma once

#include "engine/Prelude.h"
#include "game/vehicles/BotaoDeIgnicao.h"

class Vekt_CarController;

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace onfoot {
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
    bool CarroDirigido(Ref<Vekt_CarController> carro);
    Qual Disponivel();
    bool Achar();
    void Tocar(Qual qual);
    void Descer();

    Qual m_Onde = Qual::Nada;  ///< What he is on.
    Qual m_Qual = Qual::Nada;  ///< What he could get on.
    Qual m_Icone = Qual::Moto; ///< The last of either.
    Transient<std::unique_ptr<KelsaVeiculos::BotaoDeIgnicao>> m_Botao;

    Ref<Vekt_CarController> m_CarroVisto;
    Ref<KelsaCarIntegration::VektDriveSource> m_FonteDoCarro;

    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<onfoot::ReachAbility> m_Drive;
    Ref<onfoot::ReachAbility> m_Ride;
    float m_ProximaProcura = 0;
};

} // namespace KelsaControles
