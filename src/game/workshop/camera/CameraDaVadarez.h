#pragma once

#include "engine/Prelude.h"
#include "engine/math/Shapes.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Renderer;
} // namespace engine

class Vekt_Camera;
class Vekt_CarController;

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaVadarez {

class PecasDaMoto;
class PortaMalas;

/// Takes the main camera over while the workshop is open: eases between preset views of the vehicle, orbits under
/// the pointer without passing through walls, and shows the five flat sticker views on a clean grey background.
class CameraDaVadarez : public Behaviour {
public:
    static constexpr int kLateOrder = 16000; // after the player's and the car's cameras

    enum class Vista { Orbita = 0, Roda = 1, Frente = 2, Lado = 3, PortaMalas = 4 };

    /// Yaw and elevation in degrees about a focus in the vehicle's frame (x right, y up, z forward).
    struct Pose {
        Vec3 Foco;
        float Giro = 0;
        float Altura = 0;
        float Distancia = 0;
    };

    static constexpr Color k_Cinza{0.47f, 0.48f, 0.5f, 1};
    static constexpr float k_FolgaDoCorte2D = 0.1f;
    static constexpr float k_Recuo2D = 0.3f;

    Event<> Moveu2D;

    bool Assumir(Vekt_CarController* carro, std::shared_ptr<PortaMalas> porta);
    bool AssumirMoto(Ref<PecasDaMoto> moto);
    void Mostrar(Vista vista);
    void MostrarCaixa(const Bounds& caixa);
    void Devolver();

    void Mostrar2D(Ref<Transform> quadro, Quat eixosNoQuadro, VistaDoAdesivo vista, const Bounds& caixaNosEixos);
    void Sair2D();
    void Encaixar2D();
    void Aproximar2D(float fator, Vec2 pivo);
    void Arrastar2D(Vec2 delta);
    bool TelaParaVista(Vec2 tela, Vec2& vista) const;
    Vec2 VistaParaTela(Vec2 vista) const;
    bool VeiculoNaImagem(std::string& porque) const;

    bool Ativa() const { return m_Ativa; }
    bool Em2D() const { return m_Ativa && m_Orto; }
    Ref<engine::Camera> Camera() const { return m_Camera; }
    int Versao2D() const { return m_Versao2D; }
    Mat4 MundoDaMoto() const;
    float PixelsPorMetro() const;

    void onLateUpdate();
    void onDisable();

private:
    bool m_Ativa = false;
    bool m_Orto = false;
    int m_Versao2D = 0;
    Ref<engine::Camera> m_Camera;
    // The rest of the fields are the camera's own to lay out.
};

} // namespace KelsaVadarez
