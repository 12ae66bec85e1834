/*
 * Renders a template's face off to the side of the game world and keeps the finished texture under
 * its path. De clones the template onto a temporary stage, Foco finds where to aim, Luz and
 * MontarCamera set up the shot, Fotografar draws it and Recortar rounds it off. The stage is torn
 * down on every way out. Only a finished portrait enters s_Fotos, so a path that failed is tried
 * again on the next call.
 */
#include "game/character/RetratoDoPersonagem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace KelsaPersonagem {
namespace {

constexpr Vec3 k_Palco{0, -5000, 0};
constexpr Color k_Fundo{0.16f, 0.18f, 0.22f};
constexpr int k_Lado = RetratoDoPersonagem::k_Lado;

Static<std::unordered_map<std::string, Asset<Texture>>> s_Fotos;

Ref<Transform> Cabeca(const SceneObject& copia) {
    const Ref<Animator> animador = copia.getInChildren<Animator>(Inactive::Include);
    if (animador && animador->bone(HumanBone::Head)) return animador->bone(HumanBone::Head);
    for (const Ref<Transform>& peca : copia.getAllInChildren<Transform>(Inactive::Include))
        if (text::lower(peca->name()).ends_with("head")) return peca;
    return nullptr;
}

/// The middle of the face; nothing when there is nothing to see.
std::optional<Vec3> Foco(const SceneObject& copia) {
    const std::vector<Ref<Renderer>> partes = copia.getAllInChildren<Renderer>();
    if (partes.empty()) return {};
    Bounds caixa = partes.front()->bounds();
    for (const Ref<Renderer>& parte : partes) caixa.encapsulate(parte->bounds());

    // Without a head the aim is 0.13 below the top of the box. With one, the lower height wins: a
    // head at y -4998.35 under a top of -4998.20 gives min(-4998.27, -4998.30), so -4998.30.
    const Ref<Transform> cabeca = Cabeca(copia);
    if (!cabeca) return caixa.center.withY(caixa.max().y - 0.13f);
    return cabeca->position().withY(math::min(cabeca->position().y + 0.08f, caixa.max().y - 0.1f));
}

void Luz(Ref<SceneObject> palco, Vec3 onde, float intensidade, Color cor) {
    const Ref<Light> luz = SceneObject::create("Luz do retrato", palco)->add<Light>();
    luz->transform()->setPosition(onde);
    luz->range = 3;
    luz->intensity = intensidade;
    luz->color = cor;
}

Ref<Camera> MontarCamera(Ref<SceneObject> palco, Vec3 foco) {
    const Ref<Camera> camera = SceneObject::create("Camera do retrato", palco)->add<Camera>();
    // Kept out of the normal frame; Fotografar draws it by hand with drawNow.
    camera->setEnabled(false);
    camera->transform()->setPosition(foco + Vec3(0.22f, 0.03f, 1.05f));
    camera->transform()->lookAt(foco - Vec3(0, 0.04f, 0));
    camera->fieldOfView = 24;
    camera->nearPlane = 0.2f;
    camera->farPlane = 4;
    camera->background = Background::Color;
    camera->backgroundColor = k_Fundo;
    camera->multisampling = camera->postProcessing = false;
    return camera;
}

Result<Image> Fotografar(Ref<Camera> camera) {
    Environment& ambiente = Environment::current();
    // The environment is shared with the running game, so the copy taken here goes back even when
    // reading the image fails.
    const Finally restaurar([&, antes = ambiente] { ambiente = antes; });
    ambiente.fog.enabled = false;
    ambiente.ambient.mode = AmbientMode::Flat;
    ambiente.ambient.flat = {0.55f, 0.55f, 0.58f};

    const Asset<RenderTexture> alvo = RenderTexture::create(k_Lado, k_Lado);
    alvo->setName("Retrato");
    camera->setTarget(alvo);
    camera->drawNow();
    return alvo->read();
}

void Recortar(Image& foto) {
    // Alpha falls to zero over the last pixel of the radius, 127.5 for a side of 256. Pixel (127,
    // 127) is 0.7 from the centre and gets 255; the corner, about 180 away, clamps to 0.
    constexpr float raio = (k_Lado - 1) / 2.0f;
    for (int y = 0; y < k_Lado; ++y)
        for (int x = 0; x < k_Lado; ++x)
            foto.at(x, y).a = uint8_t(255 * math::clamp01(raio - distance(Vec2(x, y), Vec2(raio, raio))));
}

} // namespace

Asset<Texture> RetratoDoPersonagem::De(const std::string& caminho) {
    if (caminho.empty()) return nullptr;
    if (s_Fotos.contains(caminho)) return s_Fotos[caminho];
    const Ref<SceneObject> modelo = Resources::loadTemplate(caminho);
    if (!modelo) {
        Log::warning("[Retrato] nao achei {}.", caminho);
        return nullptr;
    }

    const Ref<SceneObject> palco = SceneObject::create("Retrato: " + caminho);
    const Finally desmontar([palco] { destroyNow(palco); });
    // The stage stays inactive until the clone has lost its behaviours, so the template's game
    // logic does not run there. It must be active again before Foco, which searches for renderers
    // without Inactive::Include.
    palco->setActive(false);
    palco->transform()->setPosition(k_Palco);
    const Ref<SceneObject> copia = clone(modelo, k_Palco, Quat::identity(), palco);
    for (const Ref<Behaviour>& logica : copia->getAllInChildren<Behaviour>(Inactive::Include)) destroyNow(logica);
    palco->setActive(true);

    const std::optional<Vec3> foco = Foco(*copia);
    if (!foco) return nullptr;
    Luz(palco, *foco + Vec3(0.6f, 0.45f, 0.9f), 2.4f, {1, 0.95f, 0.88f});
    Luz(palco, *foco + Vec3(-0.7f, 0, 0.9f), 0.9f, {0.85f, 0.9f, 1});
    Result<Image> foto = Fotografar(MontarCamera(palco, *foco));
    if (!foto) return nullptr;

    Recortar(*foto);
    const Asset<Texture> retrato = Texture::create(std::move(*foto), RenderTexture::kDefaultOptions);
    retrato->setName("Retrato " + caminho);
    return s_Fotos[caminho] = retrato;
}

void RetratoDoPersonagem::Reiniciar() {
    s_Fotos.clear();
}

} // namespace KelsaPersonagem
