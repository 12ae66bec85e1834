#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace engine {
class Animator;
class Button;
class RawPicture;
class RenderTexture;
class Renderer;
class UiRect;
} // namespace engine

namespace onfoot {
class CharacterIk;
} // namespace onfoot

namespace KelsaCelular {

/// The camera app's camera: it puts a phone in the character's right hand, raises his arm, and shows what that phone
/// sees. It lives on the app's object.
class SelfieDoCelular : public Behaviour {
public:
    // Metres from the head, in the character's own frame, before the arm's swing.
    Vec3 posicaoDaSelfie{0.1f, 0, 0.36f};
    Vec3 posicaoDaTraseira{0.06f, -0.12f, 0.34f};

    // The arm, in degrees.
    float sensibilidadeDoArrasto = 0.25f; ///< A pixel.
    float giroParaEsquerda = 30;
    float giroParaDireita = 65;
    float subidaMaxima = 50;
    float descidaMaxima = 35;
    Vec3 giroDaMao;
    float tempoDoBraco = 0.35f;
    float troncoNoOlhar = 0.25f; ///< The least weight of the body in the look.

    // The lenses.
    float avancoDaFrontal = 0.04f;
    float enquadramentoDaFrontal = 0.16f; ///< Metres to the right of the head.
    float avancoDaTraseira = 0.16f;
    float campoDaFrontal = 95;
    float campoDaTraseira = 60;
    bool comecarNaFrontal = true;
    bool espelharAFotoFrontal = true;

    // Pixels, and what a mobile device is spared.
    int alturaDaFoto = 1280;
    int alturaDoVisor = 960;
    int alturaDoVisorNoCelular = 640;
    int quadrosPorRenderNoCelular = 2;
    bool baratearNoCelular = true;

    // The blurred still behind the phone.
    bool fundoDesfocado = true;
    int reducaoDoFundo = 4;
    int passesDeDesfoque = 3;
    float brilhoDoFundo = 0.6f;

    static bool Ativa();
    static void Abrir(Ref<Behaviour> app, Ref<SceneObject> visor);
    static void Fechar(Ref<Behaviour> app);
    /// The photo's path, when one was written.
    static std::optional<std::string> Fotografar(Ref<Behaviour> app, const std::string& nome);

    /// Swings and lifts the arm by a drag in pixels.
    void Arrastar(Vec2 movimento);
    /// Changes between the front and the back camera.
    void Virar();

    void onLateUpdate();
    void onDestroy();

private:
    /// Its type tells this hook from anybody else's.
    struct Corretor {
        Ref<SelfieDoCelular> Selfie;

        Quat operator()(Limb membro, Quat rotacao) const {
            return Selfie ? Selfie->Corrigir(membro, rotacao) : rotacao;
        }
    };

    struct PesosDoIK {
        float Mao = 0;
        float VelocidadeDasMaos = 0;
        float Cabeca = 0;
        float Olhos = 0;
        float Tronco = 0;
    };

    void Comecar(Ref<SceneObject> visor);
    void Terminar();
    void CriarOAparelho();
    void PrepararACamera(const SceneObject* visor);
    std::optional<std::string> Gravar(const std::string& nome);
    void AntesDeRenderizar(Camera& camera);
    void DepoisDeRenderizar(Camera& camera);

    // SelfieArm.cpp
    void LevantarOBraco();
    void BaixarOBraco();
    void EscreverOsPesos();
    Quat GiroDoBraco() const;
    Vec3 FrenteDoBraco() const;
    void PosicionarAlvo(bool deUmaVez);
    void ApontarACamera();
    Quat Corrigir(Limb membro, Quat rotacao);
    Vec3 PosicaoDosOlhos() const;
    Vec3 PontoDoOlhar(Vec3 ponto) const;

    // SelfieScreen.cpp
    void CriarTextura(const SceneObject* visor);
    void MostrarOVisor(const SceneObject& visor);
    void AtualizarVisor();
    void CriarBotaoVirar();
    void MostrarOFundo(Camera& principal);
    void EsconderOFundo();

    bool m_Aberta = false;
    bool m_Frontal = true;
    float m_Giro = 0;
    float m_Subida = 0;

    Ref<Transform> m_Raiz;
    Ref<Transform> m_Cabeca;
    Ref<Animator> m_Animador;
    Ref<onfoot::CharacterIk> m_IK;
    PesosDoIK m_PesosAntes;
    float m_ComecouOEncaixe = 0;
    std::optional<Quat> m_RotacaoAnimada; ///< The hand's own, in the character's frame.

    Ref<Transform> m_Alvo; ///< The hand's target, which carries the phone and its camera.
    Ref<Renderer> m_Aparelho;
    Ref<Camera> m_Camera;
    CameraEmprestada m_Principal;
    int m_QuadrosPorRender = 1;
    Asset<RenderTexture> m_Textura;
    Ref<RawPicture> m_Visor;
    Ref<Button> m_BotaoVirar;
    Ref<RawPicture> m_ImagemDoFundo;
};

} // namespace KelsaCelular
