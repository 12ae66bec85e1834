#pragma once

#include "engine/Prelude.h"
#include "engine/render/Environment.h"

#include "game/menu/showcase/IGiravel.h"

namespace engine {
class Camera;
class Light;
class RawPicture;
class RenderTexture;
} // namespace engine

namespace KelsaMenu {

/// What every showcase has: a turntable far below the world, and a camera that draws it into a picture of the
/// interface. Destroy its object to end it.
class Vitrine : public Behaviour, public IGiravel {
public:
    /// The layer of all that showcases draw. The main camera stops drawing it for good.
    static constexpr int Camada = 25;

    void DefinirFundo(Color cor);
    float Angulo() const { return m_Angulo; }

    void ComecarArraste() override;
    void Arrastar(float pixels, float dt) override;
    void TerminarArraste() override { m_Arrastando = false; }

    void onLateUpdate();
    void onEnable();
    void onDisable();
    void onDestroy();

protected:
    struct Palco {
        float Campo; ///< Vertical field of view, in degrees.
        float Perto;
        float Longe;
        float Angulo;      ///< Of the turntable, at first.
        float GiroSozinho; ///< Degrees a second.
    };

    void Montar(const Palco& palco, Ref<RawPicture> alvo, Color fundo);
    /// The picture changed shape.
    virtual void Reenquadrar() = 0;
    /// The smaller of the view's two half angles, in degrees.
    float MeioAngulo() const;
    /// A heading for the camera that has the sun fall across the model.
    static float RumoDaLuz();
    /// A first angle meant for the camera's heading without a light, for the heading the light gives it now.
    static float NaLuz(float angulo);

    /// Makes the texture again when the picture changed size.
    void AjustarTextura();
    /// The idle spin and the drag, on the turntable.
    void Girar();
    Ref<RawPicture> Alvo() const { return m_Alvo; }
    /// Degrees a second, at once.
    void DefinirVelocidade(float velocidade) { m_Velocidade = velocidade; }
    void DefinirAngulo(float angulo) { m_Angulo = angulo; }

    Ref<Camera> m_Camera;
    Ref<Transform> m_Giro;

private:
    /// The showcase is a studio: its camera sees the vehicle in the same daylight at any hour and in any weather, so
    /// a white car reads white at dusk too. The scene's own light is put back as soon as the picture is drawn.
    void AcenderEstudio(Camera& camera);
    void ApagarEstudio(Camera& camera);

    struct LuzDaCena {
        Ref<Light> Sol;
        Color Cor;
        float Intensidade = 0;
        Quat Rotacao;
        Ambient Ambiente;
        bool NevoaLigada = false;
    };
    std::optional<LuzDaCena> m_LuzDaCena;
    Ref<RawPicture> m_Alvo;
    Asset<RenderTexture> m_Textura;
    Vec2i m_Tamanho;
    float m_GiroSozinho = 0;
    float m_Angulo = 0;
    float m_Velocidade = 0;
    bool m_Arrastando = false;
};

} // namespace KelsaMenu
