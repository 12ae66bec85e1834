#pragma once

#include "engine/Prelude.h"
#include "engine/math/Shapes.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Queries.h"

namespace engine {
class Camera;
class Collider;
class Material;
class Renderer;
class Texture;
} // namespace engine

namespace onfoot {
class CharacterIk;
}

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
    static constexpr int kOrder = kLateOrder;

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

    // For the driver and the tests.
    Vista VistaAtual() const { return m_Vista; }
    VistaDoAdesivo Vista2D() const { return m_Vista2D; }
    const Pose& Atual() const { return m_Atual; }
    const Pose& Alvo() const { return m_Alvo; }
    const Bounds& Caixa() const { return m_Caixa; }
    Vec3 RodaDaFrente() const { return m_RodaDaFrente; }
    float Meia2D() const { return m_Meia2D; }
    float MeiaAlvo2D() const { return m_MeiaAlvo2D; }
    Vec2 CentroAlvo2D() const { return m_CentroAlvo2D; }
    int CamadaDaMoto() const { return m_CamadaDaMoto; }
    /// The player is hidden while he stands between the 3D camera and the vehicle.
    bool PersonagemEscondido() const { return m_PersonagemTapa; }
    /// Where he is drawn in the 3D views, in viewport units; none while hidden, flat or absent.
    std::optional<Rect> PersonagemNaTela() const;
    /// The 256 x 256 picture behind the 2D views: light in the middle, dark in the corners.
    static Asset<engine::Texture> TexturaDaVinheta();
    /// Shortest signed turn from one yaw to another, added to the first so the yaw keeps counting.
    static float GiroMaisPerto(float atual, float alvo);

    void onLateUpdate();
    void onDisable();
    void onDestroy();

private:
    bool Tomar(Ref<Vekt_CarController> carro, std::shared_ptr<PortaMalas> porta,
               Ref<Brivo_Pro::BrivoBikeController> moto, Ref<Transform> referencial, Ref<Transform> raiz);
    void ManterOsOutrosCalados();
    void MedirOCarro();
    void PrenderOPersonagem();
    void SoltarOPersonagem();
    /// His drawn body in the world, held beside the vehicle.
    std::optional<Bounds> Corpo() const;
    void TirarOPersonagemDaFrente(Vec3 olho);
    void TaparOPersonagem(bool tapar);
    void Arrastar();
    void ContinuarArrasto(Vec2 ponteiro);
    float Afastamento(Vec3 foco, Vec3 direcao, float distancia);
    bool EhObstaculo(const Ref<engine::Collider>& colisor);
    void Posicionar2D();
    void Prender2D();
    float Fracao() const;
    void LigarFundoLimpo(bool ligar);
    void MontarVinheta();
    /// The highest unnamed layer from 31 down to 8, or -1.
    static int CamadaLivre();
    static bool Desenhavel(const engine::Renderer& renderer);

    float m_FracaoDoMenu = 0.26f;
    std::vector<std::string> m_IgnorarNomes{"Metal_Escuro", "Sinalizacao", "Equipamentos",
                                            "Pneus",        "Ferramenta",  "Elevador"};
    Transient<std::map<Ref<engine::Collider>, bool>> m_Vereditos;
    Ref<Vekt_Camera> m_Vkt;
    int m_ModoAntes = 0;
    Ref<Transform> m_Movido;
    Ref<SceneObject> m_Personagem;
    Quat m_RotacaoDoPersonagem;
    Ref<onfoot::CharacterIk> m_IkDoPersonagem;
    Transient<std::vector<Ref<engine::Renderer>>> m_DoPersonagem;
    Transient<std::vector<Ref<engine::Renderer>>> m_TapamAVista;
    bool m_PersonagemTapa = false;
    float m_CampoAntes = 60;
    Transient<std::vector<Ref<Behaviour>>> m_Desligados;
    Transient<std::vector<Ref<Behaviour>>> m_Movedores;
    Ref<Vekt_CarController> m_Carro;
    std::shared_ptr<PortaMalas> m_Porta;
    Ref<Transform> m_Referencial;
    Ref<Transform> m_Raiz;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Bounds m_Caixa;
    Vec3 m_RodaDaFrente;
    float m_AlturaDoEixo = 0;
    bool m_Ativa = false;
    Vista m_Vista = Vista::Orbita;
    Pose m_Atual;
    Pose m_Alvo;
    bool m_Arrastando = false;
    Vec3 m_UltimoPonteiro;
    std::array<engine::RayHit, 32> m_Acertos;
    bool m_Orto = false;
    Ref<Transform> m_Quadro;
    Quat m_EixosNoQuadro = Quat::identity();
    VistaDoAdesivo m_Vista2D = VistaDoAdesivo::Esquerda;
    Rect m_Moto2D;
    float m_Frente2D = 0;
    Vec2 m_Centro2D, m_CentroAlvo2D;
    float m_Meia2D = 1, m_MeiaAlvo2D = 1;
    bool m_EstavaOrto = false;
    float m_TamanhoOrtoAntes = 5;
    float m_PertoAntes = 0.3f;
    Transient<std::vector<Ref<engine::Renderer>>> m_Escondidos;
    Vec3 m_UltimaPosicao2D;
    float m_UltimaMeia2D = 0;
    Mat4 m_MundoNaImagem = Mat4::identity();
    int m_CamadaDaMoto = -1;
    uint32_t m_MascaraAntes = 0;
    int m_LimparAntes = 0;
    Color m_FundoAntes;
    Transient<std::vector<std::pair<Ref<SceneObject>, int>>> m_CamadasAntes;
    Ref<SceneObject> m_Vinheta;
    int m_Versao2D = 0;
    Ref<engine::Camera> m_Camera;
};

} // namespace KelsaVadarez
