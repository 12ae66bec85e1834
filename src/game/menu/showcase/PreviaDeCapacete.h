#pragma once

#include "game/menu/showcase/Vitrine.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

namespace engine {
class Texture;
}

namespace KelsaPersonagem {
class PecasDoCapacete;
struct ModeloDeCapacete;
} // namespace KelsaPersonagem

namespace KelsaMenu {

using KelsaVadarez::VistaDoAdesivo;

/// A showcase for one helmet, built as it is worn with every hinged part closed. Besides turning, it shows one side
/// flat for the sticker editor, and turns screen points into sticker points on that side and back.
class PreviaDeCapacete : public Vitrine {
public:
    static Ref<PreviaDeCapacete> Criar(Ref<RawPicture> alvo, Color fundo);

    /// Built once for each model; the same model with another paint is only repainted. None empties it, and no
    /// paint is the model's own.
    void Mostrar(const KelsaPersonagem::ModeloDeCapacete* modelo, const Asset<Texture>& pintura);
    Ref<KelsaPersonagem::PecasDoCapacete> Capacete() const { return m_Capacete; }

    void ComecarArraste() override;
    void Arrastar(float pixels, float dt) override;

    /// Stops the helmet and looks straight at that side of it.
    void Mostrar2D(VistaDoAdesivo vista);
    void Sair2D();
    bool Em2D() const { return m_Em2D; }
    VistaDoAdesivo Vista() const { return m_Vista; }
    /// Share of the flat view's height kept free above the helmet.
    float MargemDeCima2D = 0;

    /// The helmet's extent in sticker coordinates of the side shown.
    bool CaixaNaVista(Rect& caixa) const;
    /// The sticker point under a screen point, in metres along the side's right and up axes.
    bool TelaParaVista(Vec2 tela, Vec2& ponto) const;
    /// Where a sticker point lies in the picture's own coordinates.
    Vec2 VistaParaLocal(Vec2 ponto) const;
    /// Picture units and screen pixels a metre of the flat view; 0 in the turning view.
    float UnidadesPorMetro() const;
    float PixelsPorMetro() const;

    void onLateUpdate();

private:
    void Reenquadrar() override;
    void Enquadrar2D();
    float MeiaAltura2D() const;
    Ref<Camera> CameraDoCanvas() const;

    Ref<KelsaPersonagem::PecasDoCapacete> m_Capacete;
    float m_Raio = 0.2f;
    Bounds m_Caixa;
    bool m_TemCaixa = false;
    bool m_Em2D = false;
    VistaDoAdesivo m_Vista = VistaDoAdesivo::Esquerda;
};

} // namespace KelsaMenu
