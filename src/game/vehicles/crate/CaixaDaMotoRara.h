#pragma once

#include "engine/Prelude.h"

namespace onfoot {
class Inventory;
struct ItemType;
} // namespace onfoot

namespace KelsaVeiculos {

/// The wooden crate that hides the rare bike. Breaking it with an axe unlocks the bike, and it never comes back.
class CaixaDaMotoRara : public Behaviour {
public:
    static constexpr std::string_view NomeNaCena = "CaixaMoto";

    /// Puts the component on the crate at every entry into the city.
    static void Boot();

    void onCreate();
    void onUpdate();
    void onDisable() { DesligarOEvento(); }

private:
    void DesligarOEvento();
    void AoUsarItem(Asset<onfoot::ItemType> item);
    bool AoAlcance(const Transform& jogador) const;
    void PararDeTremer();
    Routine Tremer(float forca);
    Routine Quebrar();
    void SoltarPedacos();

    Ref<Collider> m_Colisor;
    Ref<onfoot::Inventory> m_JogadorComEvento;
    int m_Golpes = 0;
    float m_UltimoGolpe = -10;
    float m_ProximaOlhada = 0;
    bool m_Quebrada = false;
    Vec3 m_PosicaoOriginal;
    Vec3 m_EscalaOriginal;
    RoutineHandle m_Tremendo;
};

} // namespace KelsaVeiculos
