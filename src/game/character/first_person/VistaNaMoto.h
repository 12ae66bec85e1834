#pragma once

#include "game/character/first_person/CorteDoCorpo.h"

namespace engine {
class Camera;
}

namespace camera_rig {
class CameraBrain;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaPersonagem {

/// First person on a bike: takes the main camera from the bike's rig and films from above the rider's neck.
class VistaNaMoto {
public:
    bool Ativa() const { return m_NaMoto; }
    /// The bone to hide: the neck, else the head. Null outside the view.
    Ref<Transform> Escondido() const { return m_NaMoto ? m_Escondido : nullptr; }

    /// Stays inactive when the rider has no head or there is no camera.
    void EntrarNaMoto(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    /// False when something it needs is gone. `corpoAVista` keeps the body whole for another camera.
    bool PosicionarNaMoto(bool corpoAVista);
    void Sair();
    void DesfazerCorte();
    /// Also drops the cut meshes kept for the next ride.
    void Liberar();

private:
    Quat Rumo();
    Vec2 Arrasto();
    void Olhar();
    float AnguloParaEnquadrarMaos(const Pose& olho) const;
    void AtualizarCorte(Quat rumo, bool corpoAVista);

    bool m_NaMoto = false;
    Ref<Transform> m_Moto, m_Wheelie;
    std::string m_ChaveDaCamera;
    Quat m_UltimoRumo;

    Ref<Animator> m_AnimadorDoPiloto;
    Ref<Transform> m_Cabeca, m_Escondido, m_Peito, m_MaoEsquerda, m_MaoDireita;
    float m_Enquadrar = -1; ///< Degrees down that keep the hands in the picture; negative until the first frame.

    Ref<Camera> m_CameraDaMoto;
    Ref<camera_rig::CameraBrain> m_ScriptDaCameraDaMoto;
    float m_CampoAntes = 0, m_PlanoAntes = 0;

    float m_OlharGuinada = 0, m_OlharArfagem = 0; ///< Degrees right and up.
    float m_UltimoOlhar = -10;
    std::optional<int> m_DedoDoOlhar;
    Vec2 m_UltimaPosicaoDoDedo;

    CorteDoCorpo m_Corte;
    bool m_CorteFeito = false;
    // What the cut in force was made with: a change of the tuning cuts again.
    int m_CorteModo = 0;
    float m_CorteOmbro = 0;
    Vec3 m_CorteCentro, m_CorteTamanho;
};

} // namespace KelsaPersonagem
