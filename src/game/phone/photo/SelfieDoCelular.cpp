/*
 * Runs the camera of the phone in the character's hand. Comecar finds the body and its IK, builds
 * the phone, borrows the main camera and raises the arm, and Terminar undoes this but keeps the
 * built objects for the next session. In between, onLateUpdate places the phone, then the lens,
 * then the gaze, and draws the view by hand when frames are skipped. The static calls work through
 * the component attached to the given app.
 */
#include "game/phone/photo/SelfieDoCelular.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawPicture.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/character/JogadorAtivo.h"
#include "game/phone/photo/ArquivoDeFoto.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/police/CameraDaViatura.h"

namespace KelsaCelular {
namespace {

using KelsaPersonagem::JogadorAtivo;
using PecasDoMolejo::Ligar;

constexpr Vec3 k_TamanhoDoAparelho{0.072f, 0.15f, 0.008f};
constexpr Vec3 k_AparelhoNaMao{0, 0.04f, 0.015f};
constexpr Color k_CorDoAparelho{0.08f, 0.08f, 0.09f, 1};
constexpr float k_OrdemDaCamera = -50;
constexpr float k_PlanoDePerto = 0.05f;

Static<Ref<SelfieDoCelular>> s_Ativa;

void Espelhar(Image& foto) {
    // Reverses each row in place: 1 2 3 becomes 3 2 1, while the rows keep their order.
    for (int y = 0; y < foto.height(); ++y)
        std::ranges::reverse(foto.pixels().subspan(size_t(y) * foto.width(), foto.width()));
}

} // namespace

bool SelfieDoCelular::Ativa() {
    return bool(s_Ativa);
}

void SelfieDoCelular::Abrir(Ref<Behaviour> app, Ref<SceneObject> visor) {
    app->getOrAdd<SelfieDoCelular>()->Comecar(visor);
}

void SelfieDoCelular::Fechar(Ref<Behaviour> app) {
    if (const Ref<SelfieDoCelular> selfie = app->get<SelfieDoCelular>()) selfie->Terminar();
}

std::optional<std::string> SelfieDoCelular::Fotografar(Ref<Behaviour> app, const std::string& nome) {
    const Ref<SelfieDoCelular> selfie = app->get<SelfieDoCelular>();
    return selfie && selfie->m_Aberta && selfie->m_Camera ? selfie->Gravar(nome) : std::nullopt;
}

void SelfieDoCelular::Comecar(Ref<SceneObject> visor) {
    if (m_Aberta) return;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    // m_Aberta stays false here, so Arrastar, Virar and Fotografar do nothing until an opening
    // succeeds.
    if (!jogador)
        return Log::warning(
            "[Celular] selfie: nao ha personagem ativo (JogadorAtivo.Objeto nulo); o app abre sem a camera do celular.");
    m_Raiz = jogador->transform();
    m_Animador = JogadorAtivo::AnimadorHumanoide(jogador);
    m_IK = m_Animador ? m_Animador->get<onfoot::CharacterIk>() : nullptr;
    if (!m_IK) m_IK = jogador->getInChildren<onfoot::CharacterIk>();
    m_Cabeca = m_Animador && m_Animador->isHumanoid() ? m_Animador->bone(HumanBone::Head) : m_Raiz;
    if (!m_IK)
        Log::warning(
            "[Celular] selfie: o personagem nao tem CharacterIk no modelo ativo: a camera funciona, mas a mao nao levanta.");
    Log::info("[Celular] selfie aberta: personagem {}, IK {}, visor {}", jogador->name(), text::boolean(bool(m_IK)),
              text::boolean(bool(visor)));

    // Built on the first opening only. Later ones reattach the same phone to the current
    // character.
    if (!m_Alvo) CriarOAparelho();
    m_Alvo->setParent(m_Raiz, Keep::Local);
    m_Giro = m_Subida = 0;
    m_Frontal = comecarNaFrontal;
    // Jumps straight into place, so the phone doesn't glide in from where the last session left
    // it.
    PosicionarAlvo(true);
    ZavivuvAzuv::CameraDaViatura::Sair("selfie", true);
    PrepararACamera(visor);
    if (visor) MostrarOVisor(*visor);
    CriarBotaoVirar();
    AtualizarVisor();
    if (m_IK) LevantarOBraco();

    Ligar(m_Aparelho, true);
    Camera::beforeDraw.add(this, &SelfieDoCelular::AntesDeRenderizar);
    Camera::afterDraw.add(this, &SelfieDoCelular::DepoisDeRenderizar);
    m_Aberta = true;
    s_Ativa = Ref<SelfieDoCelular>(this);
}

void SelfieDoCelular::CriarOAparelho() {
    m_Alvo = SceneObject::create("Celular na mao", m_Raiz)->transform();
    // An object of its own, so that its scale doesn't distort the camera, which hangs from the
    // same target.
    const Ref<SceneObject> aparelho = SceneObject::create("Aparelho", m_Alvo);
    aparelho->transform()->setLocalScale(k_TamanhoDoAparelho);
    aparelho->transform()->setLocalPosition(k_AparelhoNaMao);
    m_Aparelho = MeshRenderer::addTo(*aparelho, primitives::cube(), {Material::lit("Celular na mao", k_CorDoAparelho)});
    m_Aparelho->setShadowMode(ShadowMode::Off);
    m_Camera = SceneObject::create("Camera do celular", m_Alvo)->add<Camera>();
}

void SelfieDoCelular::PrepararACamera(const SceneObject* visor) {
    m_Camera->setEnabled(false);
    if (const Ref<Camera> principal = Camera::main()) {
        // As it drew before any view silenced it.
        m_Camera->settings() = CameraEmprestada::Original(principal);
        if (fundoDesfocado) MostrarOFundo(*principal);
        m_Principal.Calar(principal, true);
    }
    const bool movel = Device::current().isMobile();
    const bool barata = baratearNoCelular && movel;
    // From here on the values must follow the copy of the main camera's settings, which could
    // overwrite them.
    m_Camera->depth = k_OrdemDaCamera;
    m_Camera->nearPlane = k_PlanoDePerto;
    m_Camera->postProcessing = m_Camera->multisampling = !barata;
    if (barata) {
        m_Camera->shadows = false;
        m_Camera->antialiasing = Antialiasing::None;
    }
    CriarTextura(visor);
    m_Camera->setTarget(m_Textura);
    // With 3 on a mobile device the camera stays disabled, and onLateUpdate draws it on frames 0,
    // 3, 6 and so on. With 1 it is enabled and draws on its own.
    m_QuadrosPorRender = movel ? std::max(1, quadrosPorRenderNoCelular) : 1;
    m_Camera->setEnabled(m_QuadrosPorRender < 2);
}

void SelfieDoCelular::Terminar() {
    if (!std::exchange(m_Aberta, false)) return;
    // Another app's selfie may have opened since and taken this slot, which must then stay as it
    // is.
    if (s_Ativa.get() == this) s_Ativa = Ref<SelfieDoCelular>();
    // Needs m_IK, so it comes before the pointer is cleared.
    if (m_IK) BaixarOBraco();
    m_IK = nullptr;
    if (m_Camera) {
        m_Camera->setEnabled(false);
        m_Camera->setTarget(nullptr);
    }
    EsconderOFundo();
    m_Principal.Devolver();
    Camera::beforeDraw.remove(this, &SelfieDoCelular::AntesDeRenderizar);
    Camera::afterDraw.remove(this, &SelfieDoCelular::DepoisDeRenderizar);
    if (m_Visor) m_Visor->setTexture(nullptr);
    Ligar(m_Visor, false);
    Ligar(m_Aparelho, false);
    Ligar(m_BotaoVirar, false);
    // Let go last, once neither the camera nor the viewfinder uses it.
    m_Textura = nullptr;
}

void SelfieDoCelular::onDestroy() {
    Terminar();
    if (m_ImagemDoFundo) destroy(m_ImagemDoFundo->object().get());
    // The phone and its camera hang from the character, not from this object, and would otherwise
    // outlive it.
    if (m_Alvo) destroy(m_Alvo->object().get());
}

void SelfieDoCelular::onLateUpdate() {
    if (!m_Aberta) return;
    // Also closes when the player has changed to another character, since the phone and the arm
    // belong to the body found in Comecar.
    if (!m_Raiz || !m_Cabeca || JogadorAtivo::Raiz() != m_Raiz) return Terminar();
    PosicionarAlvo(false);
    ApontarACamera();
    if (m_IK) {
        EscreverOsPesos();
        // The character looks into the lens with the front camera, and at the phone itself with
        // the rear one.
        m_IK->setLookPosition(PontoDoOlhar((m_Frontal ? m_Camera->transform() : m_Alvo)->position()));
    }
    if (m_QuadrosPorRender > 1 && Loop::isDrawing() && Time::frameCount() % m_QuadrosPorRender == 0)
        m_Camera->drawNow();
}

// Every camera sees the phone but its own.
void SelfieDoCelular::AntesDeRenderizar(Camera& camera) {
    if (m_Aparelho && &camera == m_Camera.get()) m_Aparelho->setForcedOff(true);
}

void SelfieDoCelular::DepoisDeRenderizar(Camera& camera) {
    // Undone as soon as this camera has drawn, so that the others still show the phone.
    if (m_Aparelho && &camera == m_Camera.get()) m_Aparelho->setForcedOff(false);
}

void SelfieDoCelular::Virar() {
    if (!m_Aberta) return;
    m_Frontal = !m_Frontal;
    // Each side has its own wrist angle, so the hand is sampled again and blends over from its
    // present pose.
    m_RotacaoAnimada.reset();
    m_ComecouOEncaixe = Time::now();
    AtualizarVisor();
}

std::optional<std::string> SelfieDoCelular::Gravar(const std::string& nome) {
    const int altura = std::clamp(alturaDaFoto, 480, 2160);
    // Keeps the viewfinder's proportions: a 600 by 800 texture and a height of 1080 give a width
    // of 810. The cast to double avoids integer division.
    const int largura =
        std::clamp(math::roundToInt(double(altura) * m_Textura->width() / m_Textura->height()), 320, 3840);
    const Asset<RenderTexture> filme = RenderTexture::create(largura, altura);
    m_Camera->setTarget(filme);
    m_Camera->drawNow();
    // Put back before the image is read, so a photo that fails still leaves the live view running.
    m_Camera->setTarget(m_Textura);

    Result<Image> foto = filme->read();
    if (foto) {
        // The drawn alpha may be lower, which would leave parts of the PNG transparent.
        for (Color32& pixel : foto->pixels()) pixel.a = 255;
        if (m_Frontal && espelharAFotoFrontal) Espelhar(*foto);
    }
    const Result<std::string> caminho = foto ? ArquivoDeFoto::Gravar(*foto, nome) : Failure{foto.error()};
    if (!caminho) {
        Log::warning("[Celular] nao consegui salvar a foto: {}", caminho.error());
        return std::nullopt;
    }
    Log::info("[Celular] foto da camera {} salva em {}", m_Frontal ? "frontal" : "traseira", *caminho);
    return *caminho;
}

} // namespace KelsaCelular
