#pragma once

#include "engine/Prelude.h"
#include "engine/input/Keyboard.h"

class Vekt_CarController;

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace KelsaCarIntegration {

/// What a car's author may set on its `VektDriveSource`. Points are in the car's space, and clip times run 0..1.
struct AjustesDoMotorista {
    // Parts. Those left unset are found or made when the car is created.
    Ref<Vekt_CarController> m_Car;
    Ref<Transform> m_DriverLocation;
    Ref<Transform> m_MountPointsRoot;
    bool m_PecasAutoradas = false; ///< The seat and the entry point stay where they were put.
    Vec3 m_AssentoAutomatico;      ///< Where the set-up last put the seat, to tell one moved by hand.
    int m_AnimatorId = 40;
    int m_IdEspelhado = 70;
    float m_VelocidadeMaximaDeDesencaixe = 2; ///< m/s out of an overlap; 0 leaves the body's own.

    // Ignition
    bool m_IgnicaoObrigatoria = true; ///< Else the engine starts as he sits down.
    bool m_LigarMotorAoEntrar = true; ///< The engine runs only with a driver.
    bool m_TravarCarroParado = true;
    Key m_TeclaDeLigar = Key::R;
    bool m_CriarBotao = true;
    Ref<Button> m_BotaoLigar; ///< Used instead of building one.
    Vec2 m_BotaoAncora{1, 0};
    Vec2 m_BotaoPosicao{-150, 150};
    float m_BotaoTamanho = 160;
    std::string m_BotaoTexto = "LIGAR";
    Color m_BotaoCor{0.1f, 0.62f, 0.24f, 0.92f};

    // Seat
    bool m_VolanteAEsquerda = true;
    Vec3 m_BancoDoModelo; ///< The driver's hips; a zero x or z is worked out from the body.
    bool m_BancoDoModeloTemAltura = false;
    float m_BancoTraseiroZ = 0; ///< 0 without a rear seat.
    float m_FolgaEntreBancos = 0.35f;
    float m_TempoParaAssentar = 0.2f;
    float m_TempoParaPassarParaOVolante = 0.55f;
    float m_VelocidadeDaTravessia = 1;

    // Limbs
    Ref<Transform> m_AlvoDaMaoEsquerda, m_AlvoDaMaoDireita;
    Ref<Transform> m_AlvoDoPeEsquerdo, m_AlvoDoPeDireito;
    Ref<Transform> m_DicaDoJoelhoEsquerdo, m_DicaDoJoelhoDireito;
    float m_TempoDoEncaixe = 0.25f; ///< Seconds to pin or let go of a limb.
    Ref<Transform> m_Volante;
    Vec3 m_EixoDoVolante = Vec3::forward();
    float m_GrausDoVolante = 1; ///< For each degree of the front wheels.

    // Doors
    Ref<Transform> m_PivoDaPorta, m_PivoDaPortaDoPassageiro;
    Ref<Animator> m_AnimatorDaPorta; ///< Plays the door instead, when it has the trigger.
    std::string m_GatilhoDaPorta = "OpenCloseDoor";
    float m_AnguloDaPorta = 55;
    float m_TempoDaPorta = 0.35f;
    bool m_PermitirEntradaPeloPassageiro = true;

    // Door handle
    bool m_MaoNaMacaneta = true;
    Ref<Transform> m_MacanetaDoMotorista, m_MacanetaDoPassageiro;
    Vec3 m_AjusteDaMacaneta; ///< x points outwards.
    Vec2 m_MaoVaiAMacaneta{0.04f, 0.09f};
    Vec2 m_MaoVaiABorda{0.15f, 0.2f};
    Vec2 m_MaoLargaAMacaneta{0.18f, 0.24f};
    float m_GiroDaPalmaNaMacaneta = 80;
    float m_CotoveloNaMacaneta = 0; ///< Above 0, the elbow is steered too.
    float m_PortaEsperaAMao = 0.15f;
    bool m_PontoPelaMacaneta = true;      ///< The entry point is put within reach of the handle.
    float m_FolgaDoPontoPelaMacaneta = 0; ///< How far that may move it; 0 goes by the model.

    // Getting in and out
    bool m_CorrigirEntrada = true;
    float m_DuracaoDaEntrada = 1.98f; ///< Measured again at every entry.
    float m_MaosNoVolanteNaEntrada = 0.82f;
    float m_TempoDasMaosNaEntrada = 0.24f;
    bool m_CorrigirSaida = true;
    Vec3 m_DeslocamentoDaSaida{-1.57f, 0, -1.01f}; ///< From the seat, leaving to the left.
    float m_AvancoMaximoNaSaida = 0.7f;

    // Camera
    bool m_UsarCameraDoCarro = true;
    bool m_CorrigirAlturaDaCamera = true; ///< Adds the height of the body's middle.
    float m_AlturaExtraDaCamera = 0;
    bool m_CameraNivelada = true; ///< It does not pitch with the car.
    bool m_CameraSemOclusao = true;
    float m_DistanciaDaCamera = 0; ///< 0 goes by the car's size, as does the height.
    float m_AlturaDaCamera = 0;
};

} // namespace KelsaCarIntegration
