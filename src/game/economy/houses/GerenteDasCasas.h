#pragma once

#include "engine/ui/Sprite.h"
#include "game/economy/CasasDoJogador.h"
#include "game/economy/panels/MarcadorDaPorta.h"

namespace KelsaEconomia {

class PainelDaMansao;

/// The houses in the city: it starts the player at his main one, and answers at their doors.
class GerenteDasCasas : public Behaviour {
public:
    using Casa = CasasDoJogador::Casa;

    static Ref<GerenteDasCasas> Instancia();
    /// The purchase panel, the cut-scene or the wardrobe has the screen.
    static bool TelaAberta();
    static void Teleportar(Ref<SceneObject> jogador, Casa casa);
    /// Has him come back to life at his main house.
    static void AtualizarRespawner();
    static void Criar();
    static void NoBoot();
    static void Zerar();

    void AbrirCompra();
    /// Makes it the main house, and says so.
    void Tornar(Casa casa);
    /// The cut-scene, and then the offer to move in.
    void Comemorar();

    void onCreate();
    Routine onStart();
    void onUpdate();
    void onDestroy();

private:
    Routine IrParaACasaPrincipal();
    void TornarMansao() { Tornar(Casa::Mansao); }
    void TornarCasa() { Tornar(Casa::Padrao); }
    void OferecerAMudanca();

    Ref<PainelDaMansao> m_Painel;
    MarcadorDaPorta m_Marcador;
    Asset<Sprite> m_Icone;
    Vec3 m_PortaDaMansao, m_PortaDaCasa;
    std::string m_MensagemAVenda;
};

} // namespace KelsaEconomia
