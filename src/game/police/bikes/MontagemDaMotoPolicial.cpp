/*
 * Builds one inactive template of a police motorcycle out of a loaded model, an officer rig and
 * sounds, then hands out clones of it, alone or in linked pairs. Callers reach the template
 * through Molde, which builds it on first use and remembers a failure, while Repor keeps a few
 * warmed-up clones that Nova takes before it clones afresh. The livery is chosen by a stored id,
 * and repainting covers the template, the reserve and the bikes in play. All of this shares one
 * Estado, which Zerar replaces with an empty one. Ground and space checks at the end decide
 * whether a chase starts with two bikes or one.
 */
#include "game/police/bikes/MontagemDaMotoPolicial.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/bike/physics/lod/LodDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/sound/Som.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/bikes/AtaqueDaMotoPolicial.h"
#include "game/police/bikes/MotoPolicialParada.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"
#include "game/vehicles/services/SonoPorDistancia.h"

namespace ZavivuvAzuv {
namespace {

using KelsaBikeIntegration::RoncoGranular;

// State shared by the whole assembly. Zerar swaps it for a fresh one, which drops the references
// and allows a new attempt at building, but does not itself destroy the scene objects.
struct Estado {
    Asset<Material> latariaOriginal;
    std::map<std::string, Asset<Material>> latarias;
    Ref<SceneObject> molde;
    // Set before the build starts, so a failed build is not tried again on each request until
    // Zerar runs.
    bool tentou = false;
    // Inactive holder that survives scene changes and is parent to the template, the parked
    // reserve and the showroom copies.
    Ref<Transform> guarda;
    int numero = 0;
    Asset<PhysicsMaterial> material;
    // Inactive bikes ready for Nova. An entry can turn null when its object is destroyed, so the
    // readers check for that.
    std::vector<Ref<SceneObject>> reserva;
    Ref<Transform> aquecedor;
};

Static<Estado> s_Estado;
// Result buffer that Livre reuses on each call, with room for eight colliders; its contents mean
// nothing between calls.
Static<std::array<Ref<Collider>, 8>> s_Sobra;

Estado& E() {
    return *s_Estado;
}

bool IgualSemCaixa(std::string_view a, std::string_view b) {
    return a.size() == b.size() && text::lower(a) == text::lower(b);
}

// Depth-first search below the given node, which is not tested itself. A child is tested before
// its own children, and the first match wins, so hierarchy order decides between several
// candidates. Case is ignored: with prefixo set, "f_coplight" also finds "F_CopLight_01".
Ref<Transform> Procurar(const Transform& em, std::string_view nome, bool prefixo) {
    for (Transform* filho : em.children()) {
        const std::string& dele = filho->name();
        if (prefixo ? text::lower(dele).starts_with(text::lower(nome)) : IgualSemCaixa(dele, nome)) return filho;
        if (Ref<Transform> achado = Procurar(*filho, nome, prefixo)) return achado;
    }
    return nullptr;
}

/// The centre of a part's mesh and the largest of its half sizes, in the world.
std::pair<Vec3, float> CentroDaMalha(const Transform& peca) {
    // For a wheel the largest half size is its radius: extents of (0.08, 0.32, 0.32) give 0.32,
    // whichever axis the wheel turns on. A part without a renderer falls back to its pivot and
    // 0.33.
    if (const Ref<Renderer> desenho = peca.get<Renderer>()) {
        const Bounds caixa = desenho->bounds();
        return {caixa.center, math::max(math::max(caixa.extents.x, caixa.extents.y), caixa.extents.z)};
    }
    return {peca.position(), 0.33f};
}

int CamadaDeVeiculo() {
    const int camada = Layers::find("Vekt_Vehicle");
    // A project without this layer gives a negative index, which is no valid layer, so the default
    // layer 0 is used.
    return camada >= 0 ? camada : 0;
}

Asset<Material> NovaLataria(const std::string& nome, const Asset<Texture>& textura) {
    Asset<Material> material;
    // Copying the model's own paint keeps its shader and remaining settings. The lit material is
    // the fallback for when Pintar has not yet come across the original.
    if (E().latariaOriginal)
        material = E().latariaOriginal->copy();
    else
        material = Material::lit(nome, Color::white());
    material->setName(nome);
    if (material->has(property::kBaseMap)) material->setBaseMap(textura);
    if (material->has(property::kMainTexture)) material->setTexture(property::kMainTexture, textura);
    // White leaves the livery texture untinted; each property is checked first because the copied
    // shader may not have it.
    if (material->has(property::kBaseColor)) material->setBaseColor(Color::white());
    if (const PropertyId cor{"_Color"}; material->has(cor)) material->setColor(cor, Color::white());
    return material;
}

// Looks for an engine sound to copy, cheapest source first: a bike already active in the scene,
// then the part fitted to the model, then the full XRE template. The last step can return a sound
// without a pacote, so the caller has to check again.
Ref<RoncoGranular> RoncoDaXre(const Transform& modelo) {
    for (const Ref<KelsaBikeIntegration::LqmBikeDriveSource>& moto :
         KelsaBikeIntegration::LqmBikeDriveSource::Ativas()) {
        if (!moto) continue;
        const Ref<RoncoGranular> ronco = moto->getInChildren<RoncoGranular>(Inactive::Include);
        if (ronco && ronco->pacote && text::lower(ronco->pacote->name()).find("xre") != std::string::npos) return ronco;
    }
    // The model carries the trail single's engine, fitted but switched off, which spares building the whole bike.
    if (const Ref<Transform> doModelo = Procurar(modelo, "ronco_xre", false))
        if (const Ref<RoncoGranular> ronco = doModelo->get<RoncoGranular>(); ronco && ronco->pacote) return ronco;
    if (const Ref<SceneObject> xre = Resources::loadTemplate("Veiculos/XRE"))
        return xre->getInChildren<RoncoGranular>(Inactive::Include);
    return nullptr;
}

// Gives the bike its engine sound. With a usable source it sets moto.ronco; otherwise it makes two
// plain looping sources and sets motorBaixo and motorAlto, leaving ronco as it was.
void ComRoncoGranular(SceneObject& raiz, MotoDaPolicia& moto, const Transform& modelo) {
    const Ref<RoncoGranular> xre = RoncoDaXre(modelo);
    if (!xre || !xre->pacote) {
        Log::warning("[ZavivuvAzuv] moto policial: sem o ronco granular da XRE (Resources/Veiculos/XRE): fica com o "
                     "motor do Fnx.");
        const Ref<SceneObject> motor = SceneObject::create("Motor", &raiz);
        motor->transform()->setLocalPosition({0, 0.5f, 0});
        Asset<SoundClip> baixo, alto;
        float volume = 1;
        if (!baixo) baixo = KelsaSom::Som::Clipe("trafego.motor.marcha.lenta", volume);
        if (!alto) alto = KelsaSom::Som::Clipe("trafego.motor.medio", volume);
        const auto fonte = [&](Asset<SoundClip> clipe) {
            const Ref<SoundSource> source = motor->add<SoundSource>();
            source->setClip(std::move(clipe));
            source->setLooping(true);
            source->setSpatialBlend(1);
            source->setMinDistance(3);
            source->setMaxDistance(90);
            source->setRolloff(Rolloff::Linear);
            source->setDopplerLevel(0.3f);
            source->setPriority(170);
            // Both loops start silent and do not play on enable, so a fresh bike makes no engine
            // noise until something raises the volume and plays them.
            source->setVolume(0);
            source->setPlaysOnEnable(false);
            return source;
        };
        moto.motorBaixo = fonte(baixo);
        moto.motorAlto = fonte(alto);
        return;
    }
    // A new component goes on this bike's root and takes over the source's package and tuning,
    // while the distances and the priority are set here for police bikes. The component it was
    // copied from is left unchanged.
    const Ref<RoncoGranular> ronco = raiz.add<RoncoGranular>();
    ronco->pacote = xre->pacote;
    ronco->ajustes = xre->ajustes;
    ronco->atenuacao = Rolloff::Logarithmic;
    ronco->saidaMotor = xre->saidaMotor;
    ronco->saidaEscape = xre->saidaEscape;
    ronco->distanciaMinimaDoMotor = ronco->distanciaMinimaDoEscape = 4;
    ronco->distanciaMaximaDoMotor = ronco->distanciaMaximaDoEscape = 70;
    ronco->prioridade = 96;
    ronco->fatorDoSilencioLonge = 1.1f;
    ronco->duracaoDaPartida = xre->duracaoDaPartida;
    ronco->pertoDaProximidade = xre->pertoDaProximidade;
    ronco->longeDaProximidade = xre->longeDaProximidade;
    moto.ronco = ronco;
}

// Puts the siren on a child named "Sirene", which Montar later finds by that name. The settings
// and the clip come from the patrol car's first sound source; without one, fixed distances are
// used and no clip is set here.
void PorASirene(SceneObject& raiz) {
    const Ref<SceneObject> sirene = SceneObject::create("Sirene", &raiz);
    sirene->transform()->setLocalPosition({0, 1, 0.4f});
    const Ref<SoundSource> fonte = sirene->add<SoundSource>();
    const Ref<SceneObject> viatura = Resources::loadTemplate(MontagemDaMotoPolicial::CaminhoDaViatura);
    const Ref<SoundSource> modelo = viatura ? viatura->getInChildren<SoundSource>(Inactive::Include) : nullptr;
    if (modelo) {
        fonte->setVolume(modelo->volume());
        fonte->setSpatialBlend(modelo->spatialBlend());
        fonte->setMinDistance(modelo->minDistance());
        fonte->setMaxDistance(modelo->maxDistance());
        fonte->setRolloff(modelo->rolloff());
        fonte->setDopplerLevel(modelo->dopplerLevel());
        fonte->setSpread(modelo->spread());
        fonte->setPriority(modelo->priority());
        fonte->setGroup(modelo->group());
        // The curve matters just for the custom rolloff, so it is copied in that case alone.
        if (modelo->rolloff() == Rolloff::Custom) fonte->setRolloffCurve(modelo->rolloffCurve());
        fonte->setClip(modelo->clip());
    } else {
        fonte->setSpatialBlend(1);
        fonte->setMinDistance(5);
        fonte->setMaxDistance(220);
        fonte->setRolloff(Rolloff::Logarithmic);
        fonte->setVolume(0.8f);
        fonte->setDopplerLevel(0.5f);
    }
    fonte->setPlaysOnEnable(false);
    fonte->setLooping(true);
}

// Seats a copy of the officer rig under the leaning node, so that he leans with the bike, and
// records his parts in a new PilotoDaMotoPolicial on the root. A rig without a humanoid Animator
// throws; Molde catches that and destroys the half-built template.
void PorOPolicial(SceneObject& raiz, Transform& inclinacao, Vec3 banco, const Ref<SceneObject>& rig,
                  const Asset<AnimatorGraph>& controlador, const Transform& modelo) {
    const Ref<SceneObject> policial = clone(rig.get(), &inclinacao);
    policial->setName("Policial");
    // The rig's origin goes 0.95 below the seat, so a seat at 0.85 puts it at -0.10.
    policial->transform()->setLocalPose({0, banco.y - 0.95f, banco.z}, Quat::identity());
    const Ref<Animator> animador = policial->getInChildren<Animator>(Inactive::Include);
    if (!animador || !animador->isHumanoid())
        throw std::runtime_error("[ZavivuvAzuv] o PolicialRig nao tem Animator humanoide: sem moto policial.");
    animador->setGraph(controlador);
    // Root motion is off, so the animation cannot carry the officer away from the seat.
    animador->setMovesRoot(false);
    animador->setCulling(AnimatorCulling::Pose);
    Ref<SkinnedMeshRenderer> pele;
    // Picks the skin with the most vertices as the officer's body, since the rig may carry smaller
    // skinned pieces as well.
    for (const Ref<SkinnedMeshRenderer>& desenho : policial->getAllInChildren<SkinnedMeshRenderer>(Inactive::Include))
        if (!pele || (desenho->mesh() && pele->mesh() && desenho->mesh()->vertexCount() > pele->mesh()->vertexCount()))
            pele = desenho;
    // The rig's own colliders would count as part of the bike's body; Montar adds a box and a
    // capsule to the root instead.
    for (const Ref<Collider>& colisor : policial->getAllInChildren<Collider>(Inactive::Include))
        destroyNow(colisor.get());

    const Ref<SceneObject> cacetete = SceneObject::create("Cacetete", policial.get());
    Asset<Material> preto;
    for (const Ref<Renderer>& desenho : modelo.getAllInChildren<Renderer>(Inactive::Include))
        for (const Asset<Material>& material : desenho->materials()) {
            // The first material found is kept as a fallback, and a material with "000000" in its
            // name replaces it and ends both loops through the jump.
            if (!preto && material) preto = material;
            if (material && text::lower(material->name()).find("000000") != std::string::npos) {
                preto = material;
                goto achou;
            }
        }
achou:
    MeshRenderer::addTo(*cacetete, MalhaDoCacetete::Malha(), {preto})->setShadowMode(ShadowMode::Off);

    const Ref<PilotoDaMotoPolicial> piloto = raiz.add<PilotoDaMotoPolicial>();
    piloto->raiz = policial->transform();
    piloto->animador = animador;
    piloto->pele = pele;
    piloto->cacetete = cacetete;
}

// Sets up the detail levels. The near level holds the officer and the model without its far mesh;
// the far level holds the officer and the far mesh. It runs after PorOPolicial, so that the
// officer's renderers, baton included, are there to be collected.
void PorOsNiveis(Transform& inclinacao, const Transform& modelo, const Ref<Transform>& distante,
                 const Transform& policial) {
    LodLevel perto, longe;
    const std::vector<Ref<Renderer>> doPolicial = policial.getAllInChildren<Renderer>(Inactive::Include);
    perto.renderers = doPolicial;
    for (const Ref<Renderer>& desenho : modelo.getAllInChildren<Renderer>(Inactive::Include))
        if (!distante || desenho->transform() != distante) perto.renderers.push_back(desenho);
    const Ref<Renderer> daLonge = distante ? distante->get<Renderer>() : nullptr;
    std::vector<LodLevel> niveis;
    if (daLonge) {
        // The heights are fractions of the screen: at 0.05 the near level is drawn, at 0.01 the
        // far one, and at 0.004 nothing. Without a far mesh the near level is kept down to 0.006
        // instead.
        perto.screenHeight = 0.025f;
        longe.screenHeight = 0.006f;
        longe.renderers = doPolicial;
        longe.renderers.push_back(daLonge);
        niveis = {perto, longe};
    } else {
        perto.screenHeight = 0.006f;
        niveis = {perto};
    }
    const Ref<LodGroup> grupo = inclinacao.object()->add<LodGroup>();
    grupo->setLevels(std::move(niveis));
    grupo->setExtent({0, 0.8f, 0}, 2.4f);
}

} // namespace

void MontagemDaMotoPolicial::Zerar() {
    *s_Estado = {};
}

Ref<Transform> MontagemDaMotoPolicial::Achar(const Transform& raiz, std::string_view nome, bool prefixo) {
    return Procurar(raiz, nome, prefixo);
}

namespace {

/// Run ahead of the city on each entry: the template once, and the reserve topped up.
void MontarNaCarga() {
    // With the feature switched off nothing is loaded or registered, not even the callback below.
    if (!*KelsaBoot::ProximaAtualizacao::MotosDaPolicia) return;
    // Outside a game scene the function hands itself to AoEntrar and builds nothing yet.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(MontarNaCarga);
    // Repor adds at most one bike a call and returns early once the reserve is full, so k_Reserva
    // calls are enough to fill it from empty.
    for (int i = 0; i < MontagemDaMotoPolicial::k_Reserva; ++i) MontagemDaMotoPolicial::Repor();
}

} // namespace

// Starts loading the model and the officer in the background before MontarNaCarga, because Montar
// later asks for the same two with blocking loads.
void MontagemDaMotoPolicial::Aquecer() {
    if (!*KelsaBoot::ProximaAtualizacao::MotosDaPolicia) return;
    Resources::loadTemplateAsync(CaminhoDoModelo);
    Resources::loadTemplateAsync(CaminhoDoPolicial);
    MontarNaCarga();
}

bool MontagemDaMotoPolicial::Disponivel() {
    return static_cast<bool>(Molde());
}

// Returns the template, building it on the first call. A null means that the feature is off or
// that the one attempt has failed, and callers take it as "no police bikes".
Ref<SceneObject> MontagemDaMotoPolicial::Molde() {
    if (!*KelsaBoot::ProximaAtualizacao::MotosDaPolicia) return nullptr;
    if (E().molde) return E().molde;
    if (E().tentou) return nullptr;
    E().tentou = true;
    try {
        Montar();
    } catch (const std::exception& erro) {
        Log::warning("{}", erro.what());
        // The holder is the parent of whatever was built before the exception, so destroying it
        // removes the partial template too.
        if (E().guarda) destroyNow(E().guarda->object().get());
        E().guarda = nullptr;
        E().molde = nullptr;
    }
    if (E().molde) KelsaLods::LodDaMoto::Por(E().molde);
    return E().molde;
}

// Builds the template and stores it in Estado as the very last step, so that an early return or an
// exception leaves molde null. The three assets are fetched before any object is created, which
// means a missing one leaves nothing to clean up.
void MontagemDaMotoPolicial::Montar() {
    const Ref<SceneObject> modelo = Resources::loadTemplate(CaminhoDoModelo);
    if (!modelo) {
        Log::warning("[ZavivuvAzuv] sem Resources/ZavivuvAzuv/MotoPolicial/copbike/copbike (a pasta copbike tem de "
                     "estar em ZavivuvAzuv/Resources/ZavivuvAzuv/MotoPolicial): sem moto policial.");
        return;
    }
    const Ref<SceneObject> rig = Resources::loadTemplate(CaminhoDoPolicial);
    if (!rig) {
        Log::warning("[ZavivuvAzuv] sem Resources/ZavivuvAzuv/Policia Militar/PolicialRig: sem moto policial.");
        return;
    }
    const Asset<AnimatorGraph> controlador = Resources::load<AnimatorGraph>(CaminhoDoAnimador);
    if (!controlador) {
        Log::warning("[ZavivuvAzuv] sem Resources/Biker Animation Controller (o controlador do piloto que vem com a "
                     "fisica das motos): sem moto policial.");
        return;
    }

    const Ref<SceneObject> guarda = SceneObject::create("Moldes da moto policial (desligado)");
    // Under an inactive parent the components added below do not come to life while they are still
    // half configured.
    guarda->setActive(false);
    guarda->keepAcrossScenes();
    E().guarda = guarda->transform();
    const Ref<SceneObject> raiz = SceneObject::create("Moto da policia (molde)", guarda.get());
    // The root is inactive in its own right as well, so a clone placed outside the holder stays
    // asleep until Nova has placed and named it.
    raiz->setActive(false);
    raiz->setLayer(CamadaDeVeiculo());
    const Ref<SceneObject> inclinacao = SceneObject::create("Inclinacao", raiz.get());
    const Ref<SceneObject> visual = SceneObject::create("Visual", inclinacao.get());
    const Ref<SceneObject> copbike = clone(modelo.get(), visual.get());
    copbike->setName("copbike");
    copbike->setActive(true);
    Transform& bike = *copbike->transform();

    const Ref<Transform> rodaF = Achar(bike, "wheel_front", false);
    const Ref<Transform> rodaT = Achar(bike, "wheel_rear", false);
    const Ref<Transform> banco = Achar(bike, "ped_frontseat", false);
    // The wheels and the seat are what the model is aligned by, so the build stops without them.
    // The other parts are optional and have fallbacks further down.
    if (!rodaF || !rodaT || !banco) {
        Log::warning("[ZavivuvAzuv] a copbike nao tem wheel_front/wheel_rear/ped_frontseat: sem moto policial.");
        destroyNow(guarda.get());
        E().guarda = nullptr;
        return;
    }

    // Turn and place the model so that it faces +z with its lower tyre on y = 0.
    {
        // The forward line runs between the points where the tyres touch the ground, not between
        // the hubs. With hubs at 0.30 and 0.35 and radii of 0.30 and 0.35, both contacts lie at 0
        // and the line is level although the hubs slope. Finding the contacts needs an up
        // direction, so the first pass assumes world up and the second repeats the sum with the
        // better one.
        Vec3 cima = Vec3::up();
        Quat giro = Quat::identity();
        for (int vez = 0; vez < 2; ++vez) {
            const auto [cf, rf] = CentroDaMalha(*rodaF);
            const auto [ct, rt] = CentroDaMalha(*rodaT);
            const Vec3 frente = ((cf - cima * rf) - (ct - cima * rt)).normalized();
            // The seat lies above the midpoint of the wheels; removing the part along the forward
            // line leaves an up direction at right angles to it.
            const Vec3 acima = banco->position() - (cf + ct) * 0.5f;
            cima = (acima - frente * dot(acima, frente)).normalized();
            giro = Quat::look(frente, cima);
        }
        bike.setLocalRotation(giro.inverse() * bike.localRotation());
    }
    {
        // The wheels are measured again because the rotation has moved them and changed their
        // bounds.
        const auto [cf, rf] = CentroDaMalha(*rodaF);
        const auto [ct, rt] = CentroDaMalha(*rodaT);
        const Vec3 f = visual->transform()->inverseTransformPoint(cf);
        const Vec3 t = visual->transform()->inverseTransformPoint(ct);
        // Centres the wheels on x and z and drops the lower tyre to 0. Hubs at 0.50 and 0.52 with
        // radii 0.30 and 0.33 have undersides at 0.20 and 0.19, so the model moves down by 0.19.
        bike.setLocalPosition(bike.localPosition() +
                              Vec3(-(f.x + t.x) / 2, -math::min(f.y - rf, t.y - rt), -(f.z + t.z) / 2));
    }
    // Measured once more, since the values stored on the bike must belong to the final position.
    const auto [centroF, raioF] = CentroDaMalha(*rodaF);
    const auto [centroT, raioT] = CentroDaMalha(*rodaT);
    const Transform& visualT = *visual->transform();
    const float zF = visualT.inverseTransformPoint(centroF).z;
    const float zR = visualT.inverseTransformPoint(centroT).z;

    const Ref<Transform> garfo = Achar(bike, "forks_front", false);
    const Ref<Transform> guidao = Achar(bike, "handlebars", false);
    const Ref<Transform> manopla = Achar(bike, "bargrip", false);
    const Ref<Transform> distante = Achar(bike, "chassis_vlo", false);
    const Ref<Transform> giroflex = Achar(bike, "f_coplight", true);
    const Ref<Transform> pedal = Achar(bike, "f_fpeg1", true);
    // Painting the template here lets each later clone start out in the chosen livery.
    Pintar(*copbike, PinturaEscolhida());
    if (const Ref<Transform> digitos = Achar(bike, "digits", false)) digitos->object()->setActive(false);

    const Ref<MotoDaPolicia> moto = raiz->add<MotoDaPolicia>();
    const Vec3 assento = visualT.inverseTransformPoint(banco->position());
    moto->inclinacao = inclinacao->transform();
    moto->visual = visual->transform();
    // The floor of 0.8 keeps the wheelbase positive and usable when the measured wheels lie too
    // close together. The radii below are held between 0.2 and 0.5 for a similar reason, while
    // frenteZ uses the raw radius.
    moto->entreEixos = math::max(zF - zR, 0.8f);
    moto->zFrente = zF;
    moto->frenteZ = zF + raioF;
    moto->zTras = zR;
    moto->raioFrente = math::clamp(raioF, 0.2f, 0.5f);
    moto->raioTras = math::clamp(raioT, 0.2f, 0.5f);
    moto->banco = assento;
    moto->garfo = garfo;
    moto->guidao = guidao;
    moto->rodaFrente = rodaF;
    moto->rodaTras = rodaT;
    moto->descanso = pedal ? pedal->object() : nullptr;

    // Default steering axis, a unit vector leaning about 26 degrees back from the vertical, used
    // when the fork gives no believable one.
    Vec3 eixo{0, 0.89879405f, -0.43837115f};
    if (garfo) {
        const Vec3 desvio = visualT.inverseTransformPoint(garfo->position()) - visualT.inverseTransformPoint(centroF);
        const Vec3 plano{0, desvio.y, desvio.z};
        // The axis from the hub to the fork pivot counts if it is longer than 0.1 and fairly
        // upright. An offset of (0.45, -0.20) in y and z has a normalized y of 0.91 and is taken;
        // (0.10, -0.30) gives 0.32 and the default stays.
        if (plano.length() > 0.1f && plano.normalized().y > 0.7f) eixo = plano.normalized();
    }
    // The steering axes are stored in the space of each part's parent, which does not turn with
    // the part. The wheel axes further down are stored in the wheel's own space instead, taken
    // from the bike's sideways direction.
    const Vec3 eixoNoMundo = visualT.transformDirection(eixo);
    if (garfo && garfo->parent())
        moto->eixoDaDirecaoNoGarfo = garfo->parent()->inverseTransformDirection(eixoNoMundo).normalized();
    if (guidao && guidao->parent())
        moto->eixoDaDirecaoNoGuidao = guidao->parent()->inverseTransformDirection(eixoNoMundo).normalized();
    moto->eixoDaRodaFrente = rodaF->inverseTransformDirection(visualT.right()).normalized();
    moto->eixoDaRodaTras = rodaT->inverseTransformDirection(visualT.right()).normalized();

    Vec3 pega = manopla ? visualT.inverseTransformPoint(manopla->position())
                        : Vec3(0.33f, assento.y + 0.27f, assento.z + 0.57f);
    // The side the model's grip is on does not matter: x = -0.34 becomes 0.34, and the loop places
    // one point at +0.34 and one at -0.34. The minimum of 0.2 keeps the two hands apart.
    pega.x = math::max(math::abs(pega.x), 0.2f);
    Transform& presa = guidao ? *guidao : *visual->transform();
    for (const float lado : {1.f, -1.f}) {
        const Ref<SceneObject> ponto = SceneObject::create(lado > 0 ? "Manopla D" : "Manopla E", visual.get());
        ponto->transform()->setLocalPosition({lado * pega.x, pega.y, pega.z});
        // The point is placed in the space of Visual first and then hung on the handlebar with its
        // world position kept, so that the grips follow the steering.
        ponto->transform()->setParent(&presa, Keep::World);
        (lado > 0 ? moto->manoplaDireita : moto->manoplaEsquerda) = ponto->transform();
    }
    moto->meiaLargura = math::clamp(pega.x + 0.12f, 0.35f, 0.6f);

    // The light bar's anchor, and a flat triangle whose width the light bar reads.
    const Ref<SceneObject> ancora = SceneObject::create("Giroflex da moto", inclinacao.get());
    const Vec3 luz = giroflex ? visualT.inverseTransformPoint(giroflex->position()) : Vec3(0, 1, zF - 0.1f);
    ancora->transform()->setLocalPosition({0, luz.y, luz.z});
    // A light 0.22 off the centre gives 0.22 * 2 / 0.55 = 0.8. Without a light, or with one nearer
    // the centre than 0.16, the width is about 0.58.
    const float largura = math::max(giroflex ? math::abs(luz.x) : 0.16f, 0.16f) * 2 / 0.55f;
    MeshData triangulo;
    triangulo.positions = {{-largura / 2, 0, 0}, {largura / 2, 0, 0}, {0, 0.02f, 0}};
    triangulo.triangles(0) = {0, 2, 1};
    // The renderer is disabled, so the triangle is there to be measured and is not drawn.
    MeshRenderer::addTo(*ancora, Mesh::create("Largura do giroflex", std::move(triangulo)), {})->setEnabled(false);

    // The order matters: PorOPolicial adds the PilotoDaMotoPolicial that the next line fetches,
    // and the detail levels need the officer it points to.
    PorOPolicial(*raiz, *inclinacao->transform(), assento, rig, controlador, bike);
    const Ref<PilotoDaMotoPolicial> piloto = raiz->get<PilotoDaMotoPolicial>();
    PorOsNiveis(*inclinacao->transform(), bike, distante, *piloto->raiz);

    if (!E().material) {
        E().material = PhysicsMaterial::create("Moto da policia", 0.15f, 0);
        // Combining by minimum lets the bike's low friction win over the surface it touches: 0.15
        // against 0.6 gives 0.15, and the bounce of 0 holds against anything.
        E().material->frictionCombine = E().material->bounceCombine = Combine::Minimum;
    }
    // The box covers the machine from tyre to tyre: a wheelbase of 1.45 with two radii of 0.32
    // makes it 2.14 long. Its underside is at 0.33, clear of the ground.
    const Ref<BoxCollider> caixa = raiz->add<BoxCollider>();
    caixa->setCenter({0, 0.78f, (zF + zR) / 2});
    caixa->setSize({0.62f, 0.9f, moto->entreEixos + moto->raioFrente + moto->raioTras + 0.05f});
    caixa->setMaterial(E().material);
    // The capsule stands for the seated officer and reaches from 0.03 below the seat to 0.87 above
    // it.
    const Ref<CapsuleCollider> capsula = raiz->add<CapsuleCollider>();
    capsula->setRadius(0.24f);
    capsula->setHeight(0.9f);
    capsula->setCenter({0, assento.y + 0.42f, assento.z + 0.05f});
    capsula->setMaterial(E().material);
    const Ref<RigidBody> corpo = raiz->add<RigidBody>();
    corpo->setMass(280);
    corpo->setLinearDamping(0);
    corpo->setAngularDamping(0);
    corpo->setFrozen(Freeze::Rotation);
    corpo->setInterpolated(true);
    corpo->setContinuous(false);
    // The body starts out kinematic, so physics does not push or drop a bike that nobody has set
    // in motion yet.
    corpo->setKinematic(true);

    // This must come before the brain is set up, which looks up the "Sirene" child and uses it
    // without a check.
    PorASirene(*raiz);
    ComRoncoGranular(*raiz, *moto, bike);
    const Ref<PoliceChaseForKqoVehicleAI> cerebro = raiz->add<PoliceChaseForKqoVehicleAI>();
    // The brain, the attack and the patrol are all disabled in the template, so a clone wakes up
    // idle.
    cerebro->setEnabled(false);
    cerebro->ExplodeCar = false;
    const Ref<SceneObject> viatura = Resources::loadTemplate(CaminhoDaViatura);
    if (const Ref<PoliceChaseForKqoVehicleAI> daViatura =
            viatura ? viatura->get<PoliceChaseForKqoVehicleAI>() : nullptr)
        cerebro->SireneClip = daViatura->SireneClip;
    cerebro->ViaturaAudioSource = raiz->transform()->find("Sirene")->get<SoundSource>();
    cerebro->DistanciaDeParada = 4.5f;
    cerebro->DistanciaColando = 3;
    cerebro->AfastamentoLateral = 1.6f;
    raiz->add<AtaqueDaMotoPolicial>()->setEnabled(false);
    raiz->add<PatrulhaDaMotoPolicial>()->setEnabled(false);
    E().molde = raiz;
}

// The livery

std::string MontagemDaMotoPolicial::PinturaEscolhida() {
    // A valid id wins. If it is missing or unknown, the integer setting decides, where 1, also its
    // default, means PinturaSP and any other value PinturaRJ.
    const std::string id = Settings::getString(k_ChaveDaPinturaId);
    if (id == PinturaSP || id == PinturaRJ) return id;
    return Settings::getInt(k_ChaveDaPintura, 1) == 1 ? PinturaSP : PinturaRJ;
}

void MontagemDaMotoPolicial::EscolherPintura(bool saoPaulo) {
    EscolherPintura(saoPaulo ? PinturaSP : PinturaRJ, {});
}

void MontagemDaMotoPolicial::EscolherPintura(std::string id, std::function<void(bool)> aoTerminar) {
    // Any id other than PinturaRJ is taken as PinturaSP, so an unknown one can't reach the
    // settings.
    if (id != PinturaRJ) id = PinturaSP;
    // The choice is stored only once its texture is there, so a failure leaves the old one standing.
    Preparar(id, [id, aoTerminar](bool deuCerto) {
        if (deuCerto) {
            Settings::setString(k_ChaveDaPinturaId, id);
            Settings::setInt(k_ChaveDaPintura, id == PinturaSP ? 1 : 0);
            Settings::save();
            PintarTodas(id);
        }
        if (aoTerminar) aoTerminar(deuCerto);
    });
}

// Makes the paint material for an id and keeps it in latarias, so that bikes with the same livery
// share it. The callback runs before this function returns, on success and on failure alike. A
// failure is not remembered, so a later call tries to load the texture again.
void MontagemDaMotoPolicial::Preparar(const std::string& id, std::function<void(bool)> aoTerminar) {
    const auto terminar = [&](bool deuCerto) {
        if (aoTerminar) aoTerminar(deuCerto);
    };
    if (E().latarias.contains(id)) return terminar(true);
    if (id != PinturaSP && id != PinturaRJ) return terminar(false);
    const bool sp = id == PinturaSP;
    const std::string nome = sp ? "PoliciaSP" : "PoliciaRJ";
    const Asset<Texture> textura = Resources::load<Texture>(std::string(k_Texturas) + nome);
    if (!textura) {
        Log::warning("[ZavivuvAzuv] sem a textura ZavivuvAzuv/MotoPolicial/copbike/{}: a carenagem da ROCAM fica sem "
                     "pintura.",
                     nome);
        return terminar(false);
    }
    // Stored before the callback runs, because the callback may start a repaint that looks the
    // paint up at once.
    E().latarias[id] = NovaLataria(sp ? "LATARIA SP" : "LATARIA RJ", textura); // not translated
    terminar(true);
}

// Shows the body parts that carry the livery, hides the alternative ones and swaps the paint
// material. It can be run again on a bike that is already painted, since the materials made by
// NovaLataria also have names starting with "LATARIA" and are found again.
void MontagemDaMotoPolicial::Pintar(SceneObject& raiz, const std::string& id) {
    const Transform& t = *raiz.transform();
    for (const char* nome : {"__sp_", "plate_rear"})
        if (const Ref<Transform> parte = Achar(t, nome, false)) parte->object()->setActive(false);
    if (const Ref<Transform> parte = Achar(t, "__mg_.001", false)) parte->object()->setActive(true);
    const Ref<Transform> principal = Achar(t, "__mg_", true);
    if (!principal) return;
    principal->object()->setActive(true);
    const Ref<Renderer> desenho = principal->get<Renderer>();
    if (!desenho) return;
    std::vector<Asset<Material>> materiais = desenho->materials();
    bool mudou = false;
    for (Asset<Material>& material : materiais) {
        if (!material || !material->name().starts_with("LATARIA")) continue;                       // not translated
        // Remembers the first untouched paint before Preparar runs, so that the new liveries are
        // copied from it. The exact name rules out the copies, such as "LATARIA SP".
        if (!E().latariaOriginal && material->name() == "LATARIA") E().latariaOriginal = material; // not translated
        // On success the callback can repaint all bikes while this call is still going. That
        // nested pass finds the id already in latarias and does not get here again.
        if (!E().latarias.contains(id))
            Preparar(id, [id](bool deuCerto) {
                if (deuCerto && id == PinturaEscolhida()) PintarTodas(id);
            });
        const auto achada = E().latarias.find(id);
        // If the texture could not be loaded, the bike keeps the paint it has.
        if (achada == E().latarias.end()) continue;
        if (material != achada->second) {
            material = achada->second;
            mudou = true;
        }
    }
    // The loop changed a copy of the list, so it has to be written back; this is skipped when the
    // right paint was already on.
    if (mudou) desenho->setMaterials(std::move(materiais));
}

// The template and the reserve are painted along with the bikes in play, or else bikes handed out
// later would appear in the former livery.
void MontagemDaMotoPolicial::PintarTodas(const std::string& id) {
    if (E().molde) Pintar(*E().molde, id);
    for (const Ref<SceneObject>& moto : E().reserva)
        if (moto) Pintar(*moto, id);
    for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas())
        if (moto) Pintar(*moto->object(), id);
}

Ref<SceneObject> MontagemDaMotoPolicial::ModeloParaVitrine(bool saoPaulo) {
    return ModeloParaVitrine(std::string(saoPaulo ? PinturaSP : PinturaRJ));
}

// Clones the Visual node alone, so the copy has no officer and none of the root's colliders, body
// or behaviours. It is a child of the inactive holder and stays out of sight until the caller
// moves it elsewhere. Null means that there is no template.
Ref<SceneObject> MontagemDaMotoPolicial::ModeloParaVitrine(const std::string& id) {
    const Ref<SceneObject> molde = Molde();
    if (!molde || !E().guarda) return nullptr;
    const Ref<Transform> visual = Achar(*molde->transform(), "Visual", false);
    if (!visual) return nullptr;
    const Ref<SceneObject> vitrine = clone(visual->object().get(), E().guarda.get());
    vitrine->setName("ROCAM " + id + " (vitrine)");
    vitrine->transform()->setLocalPose({}, Quat::identity());
    vitrine->setActive(true);
    Pintar(*vitrine, id);
    // The detail group sits on the parent of Visual and is not cloned, so without this the far
    // mesh would be drawn together with the detailed one.
    for (const char* nome : {"chassis_vlo", "digits", "f_fpeg1"})
        if (const Ref<Transform> parte = Achar(*vitrine->transform(), nome, nome == std::string_view("f_fpeg1")))
            parte->object()->setActive(false);
    return vitrine;
}

// Handing out bikes

void MontagemDaMotoPolicial::Repor() {
    // Clears out destroyed bikes first, so that they do not count against the limit.
    std::erase_if(E().reserva, [](const Ref<SceneObject>& moto) { return !moto; });
    if (int(E().reserva.size()) >= k_Reserva || !Molde() || !E().guarda) return;
    const Ref<SceneObject> copia = clone(E().molde.get(), E().guarda.get());
    copia->setName("Moto da policia (reserva)");
    // The warming place is an active object far below the world, needed because a bike under the
    // inactive holder would not wake up. It is created once and reused.
    if (!E().aquecedor) {
        const Ref<SceneObject> aquecedor = SceneObject::create("Aquecedor da moto policial");
        aquecedor->transform()->setPosition({0, -5000, 0});
        aquecedor->keepAcrossScenes();
        E().aquecedor = aquecedor->transform();
    }
    copia->transform()->setParent(E().aquecedor, Keep::Local);
    // Switching the copy on and off again gets the cost of the first activation over with now,
    // away from play, so that Nova has less to do when a bike is wanted.
    copia->setActive(true);
    copia->setActive(false);
    copia->transform()->setParent(E().guarda, Keep::Local);
    E().reserva.push_back(copia);
}

int MontagemDaMotoPolicial::TamanhoDaReserva() {
    return int(std::ranges::count_if(E().reserva, [](const Ref<SceneObject>& moto) { return bool(moto); }));
}

// Hands out one bike, parked at the given place and at rest. It takes one from the reserve if it
// can and clones the template otherwise, and it does not refill the reserve, which is Repor's job.
// Returns null without a template.
Ref<MotoDaPolicia> MontagemDaMotoPolicial::Nova(Vec3 posicao, Quat rotacao, const SceneEntity* pai,
                                                std::string_view rotulo) {
    if (!Molde()) return nullptr;
    Ref<SceneObject> objeto;
    // Takes from the back and drops destroyed entries until a live one turns up or the list is
    // empty.
    while (!E().reserva.empty() && !objeto) {
        objeto = E().reserva.back();
        E().reserva.pop_back();
    }
    if (objeto) {
        if (pai)
            objeto->transform()->setParent(pai->transform(), Keep::World);
        else
            objeto->moveToScene(Scenes::active());
        // Written after the bike has left the holder, so its place in the reserve has no effect on
        // where it appears.
        objeto->transform()->setPose(posicao, rotacao);
    } else {
        objeto = clone(E().molde.get(), posicao, rotacao, pai);
        if (!pai) objeto->moveToScene(Scenes::active());
    }
    objeto->setName(fmt::format("Moto da policia {} ({})", ++E().numero, rotulo));
    // Activated after the parent, the pose and the name are set, so that code that runs on
    // activation sees the final ones.
    objeto->setActive(true);
    const Ref<MotoDaPolicia> moto = objeto->get<MotoDaPolicia>();
    if (!moto) {
        destroy(objeto.get());
        return nullptr;
    }
    moto->DefinirModo(MotoDaPolicia::Modo::Parada, nullptr);
    moto->Colocar(posicao, rotacao, 0);
    KelsaVeiculos::SonoPorDistancia::Registrar(std::make_unique<MotoPolicialParada>(moto));
    return moto;
}

// Makes two bikes and links them as partners, with sides 0 and 1. It is all or nothing: if the
// second can't be made, the first is destroyed and a is reset to null. If the first fails, b is
// not touched.
bool MontagemDaMotoPolicial::NovaDupla(std::string_view rotulo, Ref<MotoDaPolicia>& a, Ref<MotoDaPolicia>& b,
                                       const SceneEntity* pai, Pose poseA, Pose poseB) {
    a = Nova(poseA.position, poseA.rotation, pai, rotulo);
    if (!a) return false;
    b = Nova(poseB.position, poseB.rotation, pai, rotulo);
    if (!b) {
        destroy(a->object().get());
        a = nullptr;
        return false;
    }
    a->LadoNaDupla = 0;
    b->LadoNaDupla = 1;
    a->Parceira = b;
    b->Parceira = a;
    // Nova has already set this mode, but before the sides and partners were filled in, so it is
    // set again now that the pair is linked.
    a->DefinirModo(MotoDaPolicia::Modo::Parada, nullptr);
    b->DefinirModo(MotoDaPolicia::Modo::Parada, nullptr);
    return true;
}

// Finds the ground nearest in height to a point. The ray starts 3 above it and reaches 4 below,
// yet hits 3.5 or more away are refused. For a point at height 10, a bridge at 12.5 and a road at
// 9.8, the road wins by 0.2 to 2.5.
std::optional<Vec3> MontagemDaMotoPolicial::AcharChao(Vec3 ponto) {
    std::array<RayHit, 8> toques;
    const int n = Physics::raycastAll(ponto + Vec3::up() * 3, Vec3::down(), toques, 7, MotoDaPolicia::MascaraDoChao(),
                                      Triggers::Ignore);
    const RayHit* melhor = nullptr;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = toques[size_t(i)];
        // Skips anything with a rigid body, such as a car roof, and surfaces steeper than about 41
        // degrees, where the upward part of the normal falls below 0.75.
        if (toque.body || toque.normal.y < 0.75f) continue;
        if (!melhor || math::abs(toque.point.y - ponto.y) < math::abs(melhor->point.y - ponto.y)) melhor = &toque;
    }
    if (!melhor || math::abs(melhor->point.y - ponto.y) >= 3.5f) return std::nullopt;
    return melhor->point;
}

// Tells whether a bike fits on a spot of ground. Colliders that belong to a rigid body block it at
// any size, even inactive ones; the rest block it when taller than 0.6, so a kerb of 0.15 passes
// and a wall does not.
bool MontagemDaMotoPolicial::Livre(Vec3 chao, Quat rotacao) {
    std::array<Ref<Collider>, 8>& achados = *s_Sobra;
    const int n = Physics::overlap(Probe::box(chao + Vec3::up() * 0.9f, {0.5f, 0.6f, 1.2f}, rotacao), achados,
                                   Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& colisor = achados[size_t(i)];
        if (!colisor) continue;
        if (colisor->getInParent<RigidBody>(Inactive::Include) || colisor->bounds().size().y > 0.6f) return false;
    }
    return true;
}

// Starts a chase with a pair if the second bike finds room, and with one bike otherwise. Returns
// how many were made: 2, 1, or 0 when no bike can be built.
int MontagemDaMotoPolicial::DuplaNaPerseguicao(Vec3 posicao, Quat rotacao, Ref<SceneObject> alvo,
                                               std::string_view rotulo, float velocidadeDeEntrada) {
    Vec3 f = (rotacao * Vec3::forward()).flat();
    // A rotation that points almost straight up or down leaves nothing after flattening and could
    // not be normalized, so world forward is used.
    f = f.lengthSquared() < 0.0001f ? Vec3::forward() : f.normalized();
    // The right-hand side of f on the ground plane: facing (0, 0, 1) gives (1, 0, 0).
    const Vec3 r{f.z, 0, -f.x};
    const Quat em_pe = Quat::look(f, Vec3::up());
    // The partner's first choice is 7 behind and 1.1 to the right; from the origin facing +z that
    // is (1.1, 0, -7). The place beside the leader is tried if no ground is found there, not when
    // the spot is merely occupied.
    std::optional<Vec3> chao = AcharChao(posicao - f * 7 + r * 1.1f);
    if (!chao) chao = AcharChao(posicao + r * 1.6f);
    if (chao && Livre(*chao, em_pe)) {
        Ref<MotoDaPolicia> a, b;
        if (NovaDupla(rotulo, a, b, nullptr, {posicao, em_pe}, {*chao, em_pe})) {
            for (const auto& [moto, onde] : {std::pair{a, posicao}, std::pair{b, *chao}}) {
                moto->IniciarPerseguicao(alvo, 3.5f);
                // Nova left the bikes standing still, so they are placed again, this time with the
                // entry speed.
                moto->Colocar(onde, em_pe, velocidadeDeEntrada);
            }
            return 2;
        }
    }
    // Reached when the partner had no ground or no room, and also when the pair could not be made,
    // in which case NovaDupla has left no bike behind.
    const Ref<MotoDaPolicia> sozinha = Nova(posicao, em_pe, nullptr, rotulo);
    if (!sozinha) return 0;
    sozinha->IniciarPerseguicao(alvo, 3.5f);
    sozinha->Colocar(posicao, em_pe, velocidadeDeEntrada);
    return 1;
}

} // namespace ZavivuvAzuv
