#pragma once

#include "engine/Prelude.h"

namespace camera_rig {
class FreeLookCamera;
class VirtualCamera;
} // namespace camera_rig

namespace KelsaBikeIntegration {

class ParaBarroDanificavel;

/// The views of one bike's camera rig. The key C and the camera button cycle rear, far and first person.
class CamerasDaMoto : public Behaviour {
public:
    enum class Visao { Traseira, Longe };

    static void Garantir(SceneObject& raiz);
    /// The rig's own camera, which the far one is copied from.
    static Ref<camera_rig::VirtualCamera> Principal(const SceneObject& raiz);
    /// Those of the bike being ridden; null on foot.
    static Ref<CamerasDaMoto> Ativa();
    static Visao VisaoDaMotoAtiva();
    /// False when no bike is being filmed.
    static bool ProximaDaMotoAtiva();

    void onEnable();
    void onUpdate();
    void onDisable();

private:
    void Montar();
    void Criar(camera_rig::VirtualCamera& principal);
    void Proxima();
    void Aplicar(Visao visao);
    void LerATecla();
    void SeguirOsAlvosDaPrincipal();
    void EnquadrarARaspada();

    Ref<camera_rig::FreeLookCamera> m_Traseira;
    std::array<Ref<camera_rig::VirtualCamera>, 2> m_Cameras; ///< By `Visao`.
    Visao m_Atual = Visao::Traseira;
    bool m_Montou = false;
    float m_DesdeOC = -1; ///< Unscaled time at which the key went down.
    bool m_LongoDoCAgiu = false;
    /// The bike's fender, looked for once, whose scrape in a high wheelie the rear views look down to.
    Ref<ParaBarroDanificavel> m_ParaBarro;
    bool m_ProcurouParaBarro = false;
    Vec3 m_OlharSemRaspada;
    float m_PesoDaRaspada = 0;
};

} // namespace KelsaBikeIntegration
