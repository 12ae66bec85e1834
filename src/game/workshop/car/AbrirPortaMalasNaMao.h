#pragma once

#include "engine/Prelude.h"
#include "game/vehicles/BotaoDeIgnicao.h"

class Vekt_CarController;

namespace KelsaVadarez {

class PortaMalas;

/// Shows a button to a player on foot behind a car, which opens or closes its trunk. Also swings every trunk lid.
class AbrirPortaMalasNaMao : public Behaviour {
public:
    static constexpr int kOrder = 150;
    static constexpr std::string_view NomeDoBotao = "Botao Porta-Malas";

    float alcance = 1.7f;    ///< Metres from the player to the first hinge, across the ground.
    float folgaAtras = 0.1f; ///< Behind the trunk space.

    static void CriarSozinho();
    static void NoBoot();
    static Ref<Vekt_CarController> CarroAoAlcance();
    static bool Bloqueado();
    static Ref<AbrirPortaMalasNaMao> Instancia() { return *s_Instancia; }

    /// Opens the trunk in reach when closed, closes it when open.
    void Apertar();

    void onUpdate();
    void onDisable();
    void onDestroy();

private:
    void Procurar(const Transform& jogador);

    static Static<Ref<AbrirPortaMalasNaMao>> s_Instancia;

    Transient<std::shared_ptr<PortaMalas>> m_Perto;
    Ref<Vekt_CarController> m_CarroPerto;
    float m_ProximaBusca = 0;
    Transient<std::unique_ptr<KelsaVeiculos::BotaoDeIgnicao>> m_Botao;
};

} // namespace KelsaVadarez
