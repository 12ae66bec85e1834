#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"
#include "engine/render/Environment.h"
#include "engine/render/PostVolume.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace KelsaCelular {

class TelaDoModoFoto;

/// Photo mode: a free camera that flies through the frozen game, with lens effects, and saves what it sees.
class CameraDrone : public Behaviour {
public:
    static constexpr int kOrder = 25000; // After the weather, whose fog it overrides.

    Key tecla = Key::F8;
    // Metres a second.
    float velocidade = 6;
    float velocidadeRapida = 18;
    // Degrees a pixel.
    float sensibilidadeDoMouse = 0.18f;
    float sensibilidadeDoToque = 0.22f;
    /// Keeps aiming at the character, and drags orbit him.
    bool mirarNoPersonagem = true;
    bool congelarOJogo = true;

    static bool Aberta();
    /// Paused, in the workshop, under arrest, a drone in flight or the screen blacked out for a move.
    static bool Bloqueado();
    static void CriarSozinho();
    /// His spine, or failing that his root.
    static Ref<Transform> PontoDoPersonagem(Ref<SceneObject> personagem);

    void Entrar();
    void Sair();
    void TirarFoto();

    // The settings panel.
    void SetNevoa(float densidade);
    void SetCampo(float graus) { m_Campo = graus; }
    /// 0..1.
    void SetDesfoque(float quanto);
    void SetDistanciaDoFoco(float metros);
    void SetFocoNoPersonagem(bool segue) { m_FocoNoPersonagem = segue; }
    void SetVinheta(float forca);
    void SetMirarNoPersonagem(bool mirar) { mirarNoPersonagem = mirar; }
    void SetCongelarOJogo(bool congelar);

    void onCreate();
    void onUpdate();
    void onLateUpdate();
    void onDestroy() { Sair(); }

private:
    void PorACamera(const Ref<Camera>& principal, const Transform& jogador);
    void Congelar(bool congelar);
    bool Orbitando() const { return mirarNoPersonagem && m_Alvo; }
    /// This frame's drag, in degrees.
    Vec2 LerArrasto();
    Vec2 ArrastoDoDedo();
    void Girar(Vec2 graus);
    void Mover(float dt);
    void Apontar();
    void LerOsAngulos();
    void AtualizarPosProcessamento();
    Routine Fotografar();

    Ref<TelaDoModoFoto> m_Tela;
    Ref<Camera> m_Camera;
    CameraEmprestada m_Principal;
    Ref<Transform> m_Alvo;
    float m_Yaw = 0;
    float m_Pitch = 0; ///< Positive looks down.
    float m_Campo = 60;
    bool m_Ativa = false;
    bool m_Arrastando = false;
    Vec2 m_UltimoPonteiro;
    std::optional<int> m_DedoDoArrasto;
    RoutineHandle m_Foto;
    float m_EscalaAntes = 1;

    Fog m_FogAntes;
    float m_Nevoa = 0;
    bool m_MexeuNaNevoa = false;
    Ref<PostVolume> m_Volume;
    DepthOfField m_Desfoque{.focusDistance = 4};
    bool m_Desfocando = false;
    bool m_FocoNoPersonagem = true;
};

} // namespace KelsaCelular
