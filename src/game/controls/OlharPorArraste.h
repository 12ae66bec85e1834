#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Pointers.h"

#include <map>
#include <set>

namespace camera_rig {
class CameraBrain;
class VirtualCamera;
} // namespace camera_rig

namespace onfoot {
class CharacterCamera;
class CharacterInput;
class CharacterMotor;
} // namespace onfoot

namespace KelsaControles {

/// Turns the camera, on foot or on a vehicle, with a finger dragged over empty screen, a drag of the free mouse, or the
/// locked mouse. The camera follows exactly, and stops when the finger does.
class OlharPorArraste : public Behaviour {
public:
    static constexpr int kOrder = -50; // Before the touch widgets and the cameras.

    /// Lets a drag that starts on this button turn the camera too.
    static void BotaoQueOlha(Ref<SceneObject> botao);
    /// What the vehicles' cameras read their axes from.
    static float Eixo(std::string_view nome);
    static void CriarSozinho();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    void Medir();
    void MedirOMouseComoDedo();
    void Pegar(int dedo, Vec2 onde);
    void Seguir(Vec2 onde);
    bool EmCimaDaInterface(Vec2 naTela);
    bool EhAreaDaCamera(Ref<SceneObject> objeto);
    bool Arrastando() const;
    Vec2 GrausDoQuadro();
    float Valor(std::string_view nome);

    bool AcharAEntrada();
    void AlimentarOPersonagem();
    void TirarOAtrasoDoGiro();
    void ArrumarOsEixosDaVcamNoAr();

    std::optional<int> m_Dedo;
    Vec2 m_UltimaPosicao;
    Vec2 m_Delta; ///< Pixels dragged in the frame `m_QuadroDoDelta`.
    int m_QuadroDoDelta = -1;
    std::vector<UiHit> m_Acertos;
    Transient<std::map<Ref<SceneObject>, bool>> m_EhAreaDaCamera;

    Ref<SceneObject> m_DonoDaEntrada;
    Ref<onfoot::CharacterInput> m_EntradaAPe;
    Ref<onfoot::CharacterMotor> m_LocomocaoAPe;
    Ref<onfoot::CharacterCamera> m_CameraDoPersonagem;
    float m_ProximaBusca = 0;

    Ref<camera_rig::CameraBrain> m_Cerebro;
    Ref<camera_rig::VirtualCamera> m_UltimaVcam;
    Transient<std::set<Ref<camera_rig::VirtualCamera>>> m_EixosArrumados; ///< Never emptied: each is fixed once.
};

} // namespace KelsaControles
