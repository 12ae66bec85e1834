/*
 * Takes the driver's portrait by cloning a character model into a temporary studio, drawing it
 * once and copying the pixels into one lasting texture. Pedir picks an id and starts its load;
 * Conferir, run before each update, passes the finished load to Chegada, which takes the photo or
 * rules the id out and asks for the next candidate. The statics below carry that state between
 * frames, so Instalar must have run for a load that is still going when Pedir returns. Listeners
 * hear of a photo only once it has succeeded.
 */
#include "game/phone/apps/cnh/FotoDoCondutor.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/SelecaoDePersonagem.h"

namespace KelsaCnh {
namespace {

using KelsaPersonagem::CatalogoDePersonagens;
using KelsaPersonagem::JogadorAtivo;

Static<Asset<Texture>> s_Foto;
// Written only after a successful photo, so a failed one does not count as taken and a later Pedir
// tries that model again.
Static<std::string> s_IdDaFoto;
// The id awaited, empty when no request is pending; it stops Pedir from starting the same load
// twice.
Static<std::optional<std::string>> s_Carregando;
// Ids whose load brought no model. IdDesejado skips them until Zerar, which is what ends the chain
// of fallbacks.
Static<std::set<std::string, std::less<>>> s_SemVitrine;
// The load Conferir watches. A request for another id replaces it, and the older result is then no
// longer looked at.
Static<std::shared_ptr<ResourceLoad<Ref<SceneObject>>>> s_Carga;

// Empty when there is no player, model manager or active model; callers then fall back to the
// chosen character.
std::string ModeloAtivo() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<onfoot::ModelManager> modelos = jogador ? jogador->get<onfoot::ModelManager>() : nullptr;
    const Ref<SceneObject> modelo = modelos ? KelsaPersonagem::SelecaoDePersonagem::ModeloAtivo(*modelos) : nullptr;
    return modelo ? modelo->name() : std::string();
}

/// Waits for the model's load, a check a frame while one is on the way.
void Conferir() {
    const std::shared_ptr<ResourceLoad<Ref<SceneObject>>> carga = *s_Carga;
    if (!carga || !carga->isDone()) return;
    // Cleared before Chegada, which may call Pedir and store a new load here; clearing it
    // afterwards would lose that one. The local pointer keeps the result alive.
    s_Carga = nullptr;
    if (s_Carregando.has_value()) {
        // A copy, because Chegada resets s_Carregando while still using the id.
        const std::string id = s_Carregando.value();
        FotoDoCondutor::Chegada(id, carga->result);
    }
}

} // namespace

Static<Event<>> FotoDoCondutor::AoMudar;

Asset<Texture> FotoDoCondutor::Foto() {
    return s_Foto;
}

std::string FotoDoCondutor::NomeDoCondutor() {
    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    if (!catalogo) return "CONDUTOR";
    const auto* personagem = catalogo->Achar(ModeloAtivo());
    if (!personagem) personagem = catalogo->Escolhido();
    return personagem && !personagem->Nome.empty() ? text::upper(personagem->Nome) : "CONDUTOR";
}

std::optional<std::string> FotoDoCondutor::IdDesejado() {
    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    const auto* escolhido = catalogo ? catalogo->Escolhido() : nullptr;
    const auto* padrao = catalogo ? catalogo->Padrao() : nullptr;
    // The first id that is neither empty nor known to be missing wins. If the worn model is a
    // uniform without a display model, the chosen character is next. Nothing is returned only once
    // "base" has failed too.
    for (const std::string& id : {ModeloAtivo(), escolhido ? escolhido->Id : std::string(),
                                  padrao ? padrao->Id : std::string(), std::string("base")})
        if (!id.empty() && !s_SemVitrine.contains(id)) return id;
    return std::nullopt;
}

void FotoDoCondutor::Pedir() {
    const std::optional<std::string> id = IdDesejado();
    if (!id || (*s_Foto && *s_IdDaFoto == *id) || (s_Carregando.has_value() && s_Carregando.value() == *id)) return;
    s_Carregando = *id;
    // A null load is thrown so that it ends like an exception from the loader: both statics are
    // cleared below, or the id would look as if it were loading for good. The id is not marked
    // missing, so it can be asked for again.
    const bool pediu = guarded("the driver photo's model", [&] {
        s_Carga = CatalogoDePersonagens::CarregarModeloAsync(*id);
        if (!*s_Carga) throw std::runtime_error("no load");
    });
    if (!pediu) {
        s_Carregando.reset();
        s_Carga = nullptr;
        return;
    }
    Conferir(); // a load already done arrives at once
}

void FotoDoCondutor::Chegada(const std::string& id, Ref<SceneObject> modelo) {
    // Only the matching request is closed; one made since for another id stays pending.
    if (s_Carregando.has_value() && s_Carregando.value() == id) s_Carregando.reset();
    if (!modelo) {
        s_SemVitrine.insert(id);
        Log::info("[CNH] foto: sem vitrine em Resources/Personagens/{} (uniforme?): vale o personagem escolhido.", id);
        // The id is now excluded, so this asks for the next candidate. If that load is already
        // done, Conferir leads back here within the same call; each round removes an id, so it
        // ends.
        return Pedir();
    }
    if (!Fotografar(modelo, id)) return;
    s_IdDaFoto = id;
    AoMudar.raise();
}

// Null without an animator. Without an idle clip or a humanoid skeleton the animator comes back
// unposed and `pose` stays empty.
Ref<Animator> FotoDoCondutor::Posar(Ref<SceneObject> modelo, const std::string& id, std::shared_ptr<ClipMixer>& pose) {
    const Ref<Animator> animador = modelo->getInChildren<Animator>(Inactive::Include);
    if (!animador) return nullptr;
    animador->setEnabled(true);
    animador->setGraph(nullptr);
    animador->setMovesRoot(false);
    // The studio's camera is disabled, so an animator that rests while unseen could leave the
    // bones unposed.
    animador->setCulling(AnimatorCulling::Nothing);
    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    const Asset<AnimationClip> clipe = catalogo ? catalogo->IdleDe(catalogo->Achar(id)) : nullptr;
    if (!clipe || !animador->isHumanoid()) return animador;
    pose = animador->addMixer(1);
    // A quarter into the clip but at most half a second: 1.2 s gives 0.3, 4 s gives 0.5. Speed 0
    // holds that instant.
    pose->tracks[0] = {.clip = clipe, .weight = 1, .time = std::min(clipe->length() * 0.25f, 0.5f), .speed = 0};
    // Applies the pose now, since Fotografar reads the bones straight after.
    animador->evaluate(0);
    return animador;
}

// Everything that must be undone is declared outside the try, so the clean-up at the end runs
// after success and failure alike.
bool FotoDoCondutor::Fotografar(Ref<SceneObject> modelo, const std::string& id) {
    Environment& ambiente = Environment::current();
    const Ambient ambienteSalvo = ambiente.ambient;
    bool trocouOAmbiente = false;
    std::vector<Ref<Light>> apagadas;
    Ref<SceneObject> estudio;
    Asset<RenderTexture> grande, pequena;
    Ref<Camera> camera;
    std::shared_ptr<ClipMixer> pose;
    bool pelaCabeca = false;

    bool feita = false;
    {
        try {
            estudio = SceneObject::create("Foto da CNH (estudio)");
            // Kept inactive until the copy's behaviours are disabled, so that the character's
            // scripts do not start in the studio.
            estudio->setActive(false);
            estudio->transform()->setPosition(k_Palco);
            const Ref<SceneObject> copia = clone(modelo.get(), k_Palco, Quat::identity(), estudio.get());
            copia->setName(modelo->name());
            copia->setLayerRecursively(k_Camada);
            for (const Ref<Behaviour>& roteiro : copia->getAllInChildren<Behaviour>(Inactive::Include))
                roteiro->setEnabled(false);
            for (const Ref<Renderer>& r : copia->getAllInChildren<Renderer>(Inactive::Include)) {
                r->setShadowMode(ShadowMode::Off);
                r->setReceivesShadows(false);
            }

            const Ref<SceneObject> objetoDaCamera = SceneObject::create("Camera da foto", estudio.get());
            camera = objetoDaCamera->add<Camera>();
            camera->setEnabled(false);
            camera->background = Background::Color;
            camera->backgroundColor = k_FundoDaFoto;
            camera->layerMask = Layers::bit(k_Camada);
            camera->fieldOfView = k_Campo;
            camera->nearPlane = 0.05f;
            camera->farPlane = 6;
            camera->multisampling = false;
            camera->shadows = false;
            camera->postProcessing = false;
            camera->antialiasing = Antialiasing::None;
            camera->fixedAspect = 0.75f;

            estudio->setActive(true);
            const Ref<Animator> animador = Posar(copia, id, pose);

            Vec3 frente = copia->transform()->forward();
            float escala = 1;
            Ref<Transform> cabeca;
            if (animador && animador->isHumanoid()) {
                cabeca = animador->bone(HumanBone::Head);
                escala = std::clamp(animador->humanScale(), 0.5f, 2.0f);
                const Ref<Transform> esquerdo = animador->bone(HumanBone::LeftUpperArm);
                const Ref<Transform> direito = animador->bone(HumanBone::RightUpperArm);
                if (esquerdo && direito) {
                    // The shoulder line turned a quarter gives the way the posed chest faces,
                    // which can differ from the root's forward. Left arm at x -0.2 and right at
                    // 0.2 give d = (0.4, 0, 0) and a front of (0, 0, 0.4).
                    const Vec3 d = direito->position() - esquerdo->position();
                    const Vec3 pelosOmbros(-d.z, 0, d.x);
                    if (pelosOmbros.length() > 0.00001f) frente = pelosOmbros;
                }
            }
            frente.y = 0;
            if (frente.lengthSquared() < 0.000001f) frente = Vec3::forward();
            frente = frente.length() > 0.00001f ? frente.normalized() : Vec3();

            Vec3 alvo;
            if (cabeca) {
                alvo = cabeca->position() + Vec3::up() * (0.055f * escala);
                pelaCabeca = true;
            } else {
                // Starts empty rather than as a box at the origin, which would stretch from there
                // down to the stage.
                std::optional<Bounds> caixa;
                for (const Ref<Renderer>& r : copia->getAllInChildren<Renderer>()) {
                    if (!r->enabled()) continue;
                    if (caixa)
                        caixa->encapsulate(r->bounds());
                    else
                        caixa = r->bounds();
                }
                const Bounds usada = caixa.value_or(Bounds(k_Palco + Vec3::up(), Vec3::one()));
                // Without a head bone the aim is 11% below the top of the box: 0.198 under it for
                // a body 1.8 tall.
                alvo = {usada.center.x, usada.max().y - 0.11f * usada.size().y, usada.center.z};
                escala = caixa ? std::clamp(usada.size().y / 1.8f, 0.5f, 2.0f) : 1.0f;
            }

            // Frames a height of 0.44 units at the face; at scale 1 that is 0.22 / 0.176, about
            // 1.25 units away. The 10 degrees are half of k_Campo, so the two must change
            // together.
            const float distancia = (0.44f * escala / 2) / math::tanDeg(10.0f);
            objetoDaCamera->transform()->setPosition(alvo + frente * distancia);
            objetoDaCamera->transform()->setRotation(Quat::look(-frente, Vec3::up()));

            const Vec3 lado = cross(Vec3::up(), frente);
            const Ref<Light> chave = SceneObject::create("Luz chave", estudio.get())->add<Light>();
            chave->type = LightType::Directional;
            chave->color = {1, 0.97f, 0.93f, 1};
            chave->intensity = 1.05f;
            chave->layerMask = Layers::bit(k_Camada);
            chave->transform()->setRotation(Quat::look(-(frente + Vec3::up() * 0.55f + lado * 0.45f).normalized()));
            const Ref<Light> preenchimento = SceneObject::create("Luz de preenchimento", estudio.get())->add<Light>();
            preenchimento->type = LightType::Point;
            preenchimento->color = {0.92f, 0.95f, 1, 1};
            preenchimento->intensity = 0.9f;
            preenchimento->range = 4;
            preenchimento->layerMask = Layers::bit(k_Camada);
            preenchimento->transform()->setPosition(alvo + frente * (0.75f * distancia) - lado * 0.7f +
                                                    Vec3::up() * 0.1f);

            // Directional lights reach the stage from any distance. They are gathered before being
            // switched off, and only those found enabled, so the clean-up relights just these. A
            // failure here does not stop the photo.
            guarded("the studio's lights", [&] {
                const Ref<Light> sol = Light::sun();
                if (sol && sol->enabled() && sol != chave) apagadas.push_back(sol);
                for (const Ref<Light>& luz : Find::all<Light>())
                    if (luz->type == LightType::Directional && luz->enabled() && luz != chave &&
                        (luz->layerMask & Layers::bit(k_Camada)) && std::ranges::count(apagadas, luz) == 0)
                        apagadas.push_back(luz);
                for (const Ref<Light>& luz : apagadas) luz->setEnabled(false);
            });

            ambiente.ambient.mode = AmbientMode::Flat;
            ambiente.ambient.flat = {0.4f, 0.42f, 0.45f, 1};
            ambiente.ambient.intensity = 1;
            trocouOAmbiente = true;

            grande = RenderTexture::create(Largura * k_Super, Altura * k_Super);
            pequena = RenderTexture::create(Largura, Altura);
            camera->setTarget(grande);
            camera->drawNow();
            Graphics::blit(*grande, *pequena);
            Result<Image> pixels = pequena->read();
            if (!pixels) throw std::runtime_error(pixels.error());
            // Made once and refilled afterwards, so a screen that already holds the texture gets
            // the new picture. Until setImage the previous photo is untouched.
            if (!*s_Foto) {
                s_Foto = Texture::create(Image(Largura, Altura), {.filter = TextureFilter::Trilinear,
                                                                  .wrap = TextureWrap::Clamp,
                                                                  .mipmaps = true,
                                                                  .keepPixels = false});
                s_Foto->setName("CNH foto do condutor");
            }
            s_Foto->setImage(std::move(*pixels));
            Log::info("[CNH] foto do condutor tirada: {} ({}x{}, cabeca {}).", id, Largura, Altura,
                      pelaCabeca ? "pelo osso" : "pela caixa");
            feita = true;
        } catch (const std::exception& erro) {
            Log::warning("[CNH] a foto do condutor ({}) falhou: {}", id, erro.what());
        }
    }

    if (trocouOAmbiente) ambiente.ambient = ambienteSalvo;
    for (const Ref<Light>& luz : apagadas)
        if (luz) luz->setEnabled(true);
    if (camera) camera->setTarget(nullptr);
    // The pose is let go before the model it drives is destroyed.
    pose.reset();
    if (estudio) {
        estudio->setActive(false);
        destroyNow(estudio.get());
    }
    return feita;
}

// A load still on its way is forgotten and its result ignored. Listeners of AoMudar are dropped as
// well and must subscribe again.
void FotoDoCondutor::Zerar() {
    s_Foto = Asset<Texture>();
    s_IdDaFoto = std::string();
    s_Carregando.reset();
    s_SemVitrine.clear();
    s_Carga = nullptr;
    AoMudar.clear();
}

void FotoDoCondutor::Instalar() {
    Loop::add(Phase::BeforeUpdate, Conferir);
}

} // namespace KelsaCnh
