/*
 * Applies a saved workshop configuration to one car: wheels, ride height, camber, paint, sound rig
 * and stickers. onUpdate retries Preparar until the wheel parts have their pivots; Preparar then
 * records the original measures, anchors, LOD renderers and paint slots from which later changes
 * start. The Aplicar methods work from those records and Config, and do nothing while m_Pronto is
 * false. Wheel and height changes are bracketed by MedirPes and Assentar, which shift the body to
 * match the new tyre bottoms. Recomputing the entry point is left to onUpdate through
 * m_PontoPendente.
 */
#include "game/workshop/TuningDoCarro.h"

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/services/ColisorAcimaDoChao.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/PincaDeFreio.h"
#include "game/workshop/TexturasDaVadarez.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/car/rodas/RodaModular.h"

namespace KelsaVadarez {

using KelsaRodas::CatalogoDeRodas;
using KelsaRodas::RodaModular;

Static<std::vector<Ref<TuningDoCarro>>> TuningDoCarro::s_Todos;

namespace {

// Their bounds follow what they emit, not the wheel, so Medir leaves them out of the width.
bool EhRastroOuParticula(const Renderer& renderer) {
    return renderer.kind() == RendererKind::Trail || renderer.kind() == RendererKind::Particles;
}

/// The wheel part's world scale on y, or 1 when that is too small to divide by.
float EscalaDaRoda(const Vekt_WheelCollider& roda) {
    // Collider radii are multiplied by this to get world size and world radii divided by it before
    // they are set. At scale 0.5 a world radius of 0.35 is stored as 0.7.
    const float s = math::abs(roda.transform()->worldScale().y);
    return s > 1e-4f ? s : 1.0f;
}

// The match is case-sensitive, so callers pass the lower-cased result of NomeDoMaterial.
bool Sufixo(std::string_view nome) {
    return nome.ends_with("_paint1") || nome.ends_with("_paint2");
}

// Drops the 11 characters of the instance mark and lowers the case, so an instanced copy compares
// equal to its asset: "Body_Paint1 (Instance)" gives "body_paint1".
std::string NomeDoMaterial(const Material& material) {
    std::string nome = material.name();
    if (const std::size_t i = nome.find(" (Instance)"); i != std::string::npos) nome.erase(i, 11);
    return text::lower(nome);
}

} // namespace

// Hands out the live list, which onCreate and onDestroy change: do not create or destroy a tuned
// car while looping over it.
const std::vector<Ref<TuningDoCarro>>& TuningDoCarro::Todos() {
    return s_Todos;
}

// Empties the list only. A component still alive is not listed again, since onCreate is what adds
// it.
void TuningDoCarro::ZerarTodos() {
    s_Todos.clear();
}

// This is the key for loading and saving the configuration, and its beginning picks the row of the
// paint table, so renaming the car's object changes both.
std::string TuningDoCarro::Nome() const {
    return m_Carro ? m_Carro->name() : name();
}

// In world units and before any diameter factor. The 0.35 stands in until Preparar has filled
// m_Rodas.
float TuningDoCarro::RaioOriginal() const {
    return m_Rodas.empty() ? 0.35f : m_Rodas.front().Raio;
}

// Asks the mounted rig, not Config, so the answer is only current after AplicarSom has run.
bool TuningDoCarro::SomPedeTampaAberta() const {
    return m_Som && m_Som->Situacao() == MontagemDoSom::Encaixe::SoAberto;
}

void TuningDoCarro::onCreate() {
    // Must come first: Nome falls back to this component's own name while m_Carro is null, and the
    // next line loads by that name.
    m_Carro = get<Vekt_CarController>();
    Config = ConfiguracaoDoCarro::Carregar(Nome());
    // Unscaled time, so the wait for the late-wheels warning also runs while game time is slowed
    // or stopped.
    m_Desde = Time::unscaledNow();
    if (std::find(s_Todos.begin(), s_Todos.end(), Ref<TuningDoCarro>(this)) == s_Todos.end()) s_Todos.push_back(this);
    Adesivos = AdesivosDaMoto::DoCarro(this);
    // A change of sticker pieces only marks the LOD as dirty; however many come between two
    // updates, onUpdate rebuilds it once.
    if (Adesivos) Adesivos->PedacosMudaram.add(this, &TuningDoCarro::MarcarLod);
}

void TuningDoCarro::onDestroy() {
    std::erase(s_Todos, Ref<TuningDoCarro>(this));
    m_MateriaisDaPinca.clear();
}

void TuningDoCarro::MarcarLod() {
    m_LodSujo = true;
}

void TuningDoCarro::onUpdate() {
    if (!m_Pronto) {
        // The warning comes once, but Preparar is still tried on each update after it.
        if (!Preparar() && !m_AvisouAtraso && Time::unscaledNow() - m_Desde > 5) {
            m_AvisouAtraso = true;
            Log::warning("[Vadarez] {}: as rodas do Vkt ainda nao ficaram prontas depois de 5 s; a oficina espera.",
                         Nome());
        }
        return;
    }
    if (m_LodSujo) {
        m_LodSujo = false;
        AtualizarLod();
    }
    if (m_PontoPendente) {
        const Ref<KelsaCarIntegration::VektDriveSource> fonte =
            m_Carro ? m_Carro->getInChildren<KelsaCarIntegration::VektDriveSource>(Inactive::Include) : nullptr;
        if (fonte && fonte->Dirigindo()) return; // the door's point waits until the driver gets out
        // Without a drive source there is nothing to recompute, and the request is simply dropped
        // below.
        if (fonte) fonte->RecalcularPontoDeEntrada();
        m_PontoPendente = false;
    }
}

// Each check that can fail comes before the first change to the hierarchy, so a false return
// leaves the car as it was and the call can be repeated. Once it has succeeded, further calls
// return at once.
bool TuningDoCarro::Preparar() {
    if (m_Pronto) return true;
    if (!m_Carro) return false;
    Transform& carro = *m_Carro->transform();

    std::vector<Ref<Vekt_WheelCollider>> partes;
    for (const Ref<Vekt_WheelCollider>& w : m_Carro->getAllInChildren<Vekt_WheelCollider>(Inactive::Include)) {
        // Medir reads the radius from the engine collider, so a part without one cannot be used.
        if (!w || !w->isActiveAndEnabled() || !w->WheelCollider()) continue;
        // Going on with such a wheel would reparent and scale meshes that belong to another car.
        // The exchange keeps the warning to one, though Preparar runs again and again.
        if (w->wheelModel && !w->wheelModel->isChildOf(&carro)) {
            if (!std::exchange(m_AvisouRodaAlheia, true))
                Log::warning("[Vadarez] {}: a roda '{}' move o modelo de OUTRO carro (eixo no carro errado?): a "
                             "oficina nao mexe nela. Tools/Carro/Devolver eixos ao carro certo.",
                             Nome(), w->name());
            continue;
        }
        partes.push_back(w);
    }
    if (partes.empty()) return false;
    // A single part without its pivot holds back the whole car, because the mean below and the
    // regrouping of the meshes are done once for all wheels together.
    for (const Ref<Vekt_WheelCollider>& w : partes)
        if (!w->wheelModel || !w->wheelModel->name().starts_with("Pivot_")) return false;

    // The mean splits front from rear when a wheel has no axle. Wheels at z 1.3, 1.3, -1.2 and
    // -1.2 give 0.05, so the first two count as front.
    float zMedio = 0;
    for (const Ref<Vekt_WheelCollider>& w : partes) zMedio += carro.inverseTransformPoint(w->transform()->position()).z;
    zMedio /= static_cast<float>(partes.size());

    m_Rodas.clear();
    for (const Ref<Vekt_WheelCollider>& w : partes) {
        Roda roda;
        roda.W = w;
        roda.Pivo = w->wheelModel;
        const Vec3 local = carro.inverseTransformPoint(w->transform()->position());
        const Ref<Vekt_Axle> eixo = w->connectedAxle ? w->connectedAxle : w->getInParent<Vekt_Axle>(Inactive::Include);
        // With an axle, steering decides, wherever the wheel sits; position is only the fallback,
        // and a wheel exactly at the mean counts as front.
        roda.Dianteira = eixo ? eixo->isSteer : local.z >= zMedio;
        roda.Lado = local.x >= 0 ? 1 : -1;
        // The untouched anchor. MoverAsAncoras starts from it each time, so repeated height
        // changes do not add up.
        roda.AncoraLocal = w->transform()->localPosition();
        // A modular wheel the car already had. Its caliper's scale is recorded because the
        // diameter factor is applied to this value, not to the current scale, which would
        // compound.
        roda.Antiga = roda.Pivo->getInChildren<RodaModular>(Inactive::Include);
        if (roda.Antiga && roda.Antiga->Pinca())
            roda.EscalaDaPincaAntiga = roda.Antiga->Pinca()->transform()->localScale();
        Medir(roda);

        // The envelope sits on the pivot with no offset, so the original meshes can be scaled or
        // hidden together without touching the pivot itself.
        const Ref<SceneObject> envelope = SceneObject::create("Rodas originais", roda.Pivo.get());
        envelope->setLayer(roda.Pivo->object()->layer());
        envelope->transform()->setLocalPose(Vec3::zero(), Quat::identity());
        envelope->transform()->setLocalScale(Vec3::one());
        roda.Envelope = envelope->transform();
        // Runs backwards because each setParent takes a child out of the pivot's list and shifts
        // those after it.
        for (int i = roda.Pivo->childCount() - 1; i >= 0; --i) {
            const Ref<Transform> filho = roda.Pivo->child(i);
            if (filho != roda.Envelope) filho->setParent(roda.Envelope, Keep::World);
        }
        m_Rodas.push_back(std::move(roda));
    }

    m_Lod = m_Carro->get<LodGroup>();
    // Copied before anything is added to the car, since AtualizarLod rebuilds the first level from
    // this list.
    if (m_Lod && !m_Lod->levels().empty()) m_Lod0Original = m_Lod->levels().front().renderers;
    // Must follow the loop that fills m_Rodas: EhDeRodaOuSom uses the pivots to keep wheel
    // materials out of the paint.
    AcharAPintura();

    // Set before AplicarTudo, which would otherwise return at once. A configuration equal to the
    // original leaves the car alone.
    m_Pronto = true;
    if (!Config.Original()) {
        AplicarTudo();
        Log::info("[Vadarez] {}: configuracao da oficina reaplicada.", Nome());
    }
    return true;
}

// Takes the radius from the collider and the width from the meshes. The width stays 0.22 when no
// mesh is found or the measure is 0.05 or less.
void TuningDoCarro::Medir(Roda& roda) {
    roda.Largura = 0.22f;
    roda.Raio = roda.W->WheelCollider()->radius() * EscalaDaRoda(*roda.W);

    const Transform& pivo = *roda.Pivo;
    const Mat4 paraOPivo = pivo.worldToLocal();
    float menor = std::numeric_limits<float>::infinity(), maior = -menor;
    bool algum = false;
    for (const Ref<Renderer>& renderer : pivo.getAllInChildren<Renderer>(Inactive::Skip)) {
        if (!renderer->enabled() || EhRastroOuParticula(*renderer)) continue;
        const Asset<Mesh> malha = renderer->mesh();
        const Bounds local = malha ? malha->bounds() : renderer->localBounds();
        const Mat4& matriz = renderer->transform()->localToWorld();
        // The pivot's x runs along the axle, so only x counts. Corners from -0.10 to 0.15 at a
        // world scale of 1 give a width of 0.25. All eight are needed, as a mesh may be turned
        // against the pivot.
        for (int i = 0; i < 8; ++i) {
            const float x = paraOPivo.transformPoint(matriz.transformPoint(local.corner(i))).x;
            menor = std::min(menor, x);
            maior = std::max(maior, x);
            algum = true;
        }
    }
    if (!algum) return;
    const float largura = (maior - menor) * math::abs(pivo.worldScale().x);
    if (largura > 0.05f) roda.Largura = largura;
}

// The component checks also catch parts that hang outside a pivot; the pivot check catches plain
// wheel meshes that carry no such component.
bool TuningDoCarro::EhDeRodaOuSom(const SceneObject& objeto) const {
    if (objeto.getInParent<KelsaRodas::PincaDeFreio>(Inactive::Include) ||
        objeto.getInParent<RodaModular>(Inactive::Include) || objeto.getInParent<MontagemDoSom>(Inactive::Include))
        return true;
    for (const Roda& roda : m_Rodas)
        if (roda.Pivo && objeto.transform()->isChildOf(roda.Pivo.get())) return true;
    return false;
}

void TuningDoCarro::AcharAPintura() {
    m_Pintura.clear();
    const std::string nome = text::lower(Nome());
    const PinturaDoCarro* lista = nullptr;
    // The first matching prefix wins, so a longer key must stand before a shorter one that it
    // begins with.
    for (const PinturaDoCarro& linha : k_PinturaPorCarro)
        if (nome.starts_with(linha.Chave)) {
            lista = &linha;
            break;
        }

    std::vector<Ref<Renderer>> candidatos;
    for (const Ref<Renderer>& renderer : m_Carro->getAllInChildren<Renderer>(Inactive::Include)) {
        const RendererKind tipo = renderer->kind();
        if (tipo == RendererKind::Particles || tipo == RendererKind::Trail || tipo == RendererKind::Line) continue;
        if (EhDeRodaOuSom(*renderer->object())) continue;
        if (renderer->getInParent<onfoot::CharacterMotor>(Inactive::Include)) continue; // the driver or a passenger
        candidatos.push_back(renderer);
    }
    // One suffixed material anywhere changes the rule for the whole car, hence a full pass before
    // any slot is chosen.
    bool carroDeSufixo = false;
    for (const Ref<Renderer>& renderer : candidatos)
        for (const Asset<Material>& material : renderer->materials())
            if (material && Sufixo(NomeDoMaterial(*material))) carroDeSufixo = true;

    std::vector<std::string> nomes;
    for (const Ref<Renderer>& renderer : candidatos) {
        const auto& materiais = renderer->materials();
        for (std::size_t i = 0; i < materiais.size(); ++i) {
            const Asset<Material>& material = materiais[i];
            if (!material || !material->has(property::kBaseColor)) continue;
            const std::string n = NomeDoMaterial(*material);
            // A listed car takes its listed names and the suffixed ones; an unlisted car with
            // suffixes takes only those; any other falls back to the generic names. So
            // "remap_body" is painted only on an unlisted car without suffixed materials.
            bool pinta;
            if (lista)
                pinta = std::find(lista->Materiais.begin(), lista->Materiais.end(), n) != lista->Materiais.end() ||
                        Sufixo(n);
            else if (carroDeSufixo)
                pinta = Sufixo(n);
            else
                pinta = n == "vehiclegrunge256" || n.starts_with("remap");
            if (!pinta) continue;
            // The material is kept beside its slot because AplicarPintura reads the original
            // colour and finish from it.
            m_Pintura.push_back({renderer, static_cast<int>(i), material});
            if (std::find(nomes.begin(), nomes.end(), material->name()) == nomes.end())
                nomes.push_back(material->name());
        }
    }
    Log::info("[Vadarez] pintura do {}: {} partes ({}).", Nome(), m_Pintura.size(), text::join(nomes, ", "));
}

// Wheels and anchors change inside one scope, so the body is settled once for their combined
// effect and before the remaining steps. The sound must be mounted before the trunk is considered,
// since the rig says whether it needs the lid open.
void TuningDoCarro::AplicarTudo() {
    if (!m_Pronto) return;
    const std::vector<float> antes = MedirPes();
    {
        const Finally assentar([&] { Assentar(antes); });
        MontarAsRodas();
        MoverAsAncoras();
    }
    AplicarCambagem();
    AplicarPintura();
    AplicarSom();
    if (Adesivos) Adesivos->Montar(true);
    AbrirOPortaMalasSePreciso();
}

void TuningDoCarro::AbrirOPortaMalasSePreciso() {
    if (!SomPedeTampaAberta()) return;
    const std::shared_ptr<PortaMalas> porta = PortaMalas::De(m_Carro.get());
    if (porta && porta->Existe()) porta->NaHora(true);
}

void TuningDoCarro::AplicarRodas() {
    if (!m_Pronto) return;
    const std::vector<float> antes = MedirPes();
    // Declared after antes so that it is destroyed first: Assentar runs on leaving the method,
    // while the list it refers to still exists.
    const Finally assentar([&] { Assentar(antes); });
    MontarAsRodas();
}

void TuningDoCarro::AplicarAltura() {
    if (!m_Pronto) return;
    const std::vector<float> antes = MedirPes();
    const Finally assentar([&] { Assentar(antes); });
    MoverAsAncoras();
}

void TuningDoCarro::MontarAsRodas() {
    const Asset<CatalogoDeRodas> catalogo = CatalogoDeRodas::Carregar();
    // Without a usable catalogue the original wheels stay, but still take the diameter and width
    // factors.
    const bool conta = Config.Rodas.Trocar && catalogo && catalogo->Valido();
    if (Config.Rodas.Trocar && !conta)
        Log::warning("[Vadarez] sem o catalogo de rodas (Resources/{}) ou ele esta incompleto: ficam as originais.",
                     CatalogoDeRodas::CaminhoNoResources);

    TemAroPintavel = false;
    // Both are factors on the original wheel, held within limits whatever the saved configuration
    // says. A radius of 0.30 with a diameter of 1.2 becomes 0.36.
    const float diametro = std::clamp(Config.Rodas.Diametro, 0.7f, 1.5f);
    const float largura = std::clamp(Config.Rodas.Largura, 0.6f, 1.8f);

    for (Roda& roda : m_Rodas) {
        if (!roda.W || !roda.Pivo) continue;
        if (roda.Nova) {
            // The caliper is reached through the wheel, so it has to go before the wheel does.
            if (const Ref<KelsaRodas::PincaDeFreio> pinca = roda.Nova->Pinca()) {
                pinca->object()->setActive(false);
                destroy(pinca->object().get());
            }
            roda.Nova->object()->setActive(false);
            destroy(roda.Nova->object().get());
            roda.Nova = nullptr;
        }

        // Shows the original meshes again, with the width on x, the axle, and the diameter on the
        // other two axes. Returns the resulting world radius. It serves both the choice of
        // original wheels and a failed build.
        const auto originais = [&] {
            roda.Envelope->object()->setActive(true);
            roda.Envelope->setLocalScale({largura, diametro, diametro});
            if (roda.Antiga && roda.Antiga->Pinca())
                roda.Antiga->Pinca()->transform()->setLocalScale(roda.EscalaDaPincaAntiga * diametro);
            return roda.Raio * diametro;
        };

        float raio;
        if (conta) {
            KelsaRodas::EscolhaDeRodas escolha;
            escolha.Medida = Config.Rodas.Medida;
            escolha.Modelo = Config.Rodas.Modelo;
            escolha.Banda = Config.Rodas.Banda;
            escolha.AjustarAoOriginal = true;
            escolha.Diametro = diametro;
            escolha.Largura = largura;
            escolha.DiscoEPinca = Config.Rodas.DiscoEPinca;
            constexpr int cores = static_cast<int>(std::size(Paletas::Pinca));
            escolha.CorDaPinca = Paletas::Pinca[std::clamp(Config.Rodas.CorDaPinca, 0, cores - 1)].Valor;
            const Ref<RodaModular> nova = RodaModular::Montar(
                catalogo.get(), &escolha, roda.Pivo, roda.Pivo->parent(), roda.Lado, roda.Dianteira, true,
                [this](Color cor) { return MaterialDaPinca(cor); }, roda.Pivo->position(), roda.Pivo->rotation(),
                roda.Raio, roda.Largura);
            if (nova) {
                const Ref<Transform> pai = roda.Pivo->parent();
                const int camada = pai ? pai->object()->layer() : m_Carro->object()->layer();
                nova->object()->setLayerRecursively(camada);
                if (nova->Pinca()) nova->Pinca()->object()->setLayer(camada);
                roda.Nova = nova;
                // Hidden rather than destroyed, so that originais can bring it back when the
                // choice changes.
                roda.Envelope->object()->setActive(false);
                roda.Envelope->setLocalScale(Vec3::one());
                raio = nova->Raio();
            } else {
                Log::warning("[Vadarez] {}: nao deu para montar a roda {} desenho {}; fica a original.", Nome(),
                             Config.Rodas.Medida, Config.Rodas.Modelo + 1);
                raio = originais();
            }
        } else {
            raio = originais();
        }

        if (roda.W->deflated) roda.W->Inflate();
        // raio is a world radius while the collider wants its own units: 0.36 at a part scale of
        // 0.9 is set as 0.4.
        roda.W->WheelCollider()->setRadius(raio / EscalaDaRoda(*roda.W));
        // Must come after the envelope and the new wheel have been switched, since CorDoAro skips
        // inactive renderers.
        CorDoAro(roda, Config.Rodas.CorDoAro);
    }
    AtualizarLod();
    // A sleeping body would not react to the changed wheels until something else touched it.
    if (const Ref<RigidBody> corpo = m_Carro->Rigid()) corpo->wake();
}

// An index below 1 writes the material's own colour, which undoes an earlier tint; one past the
// palette's end takes its last colour. TemAroPintavel is set even without a tint, as it tells that
// a visible rim was found.
void TuningDoCarro::CorDoAro(Roda& roda, int indice) {
    const Ref<Transform> raiz = roda.Nova ? roda.Nova->transform() : roda.Envelope;
    if (!raiz) return;
    for (const Ref<Renderer>& renderer : raiz->getAllInChildren<Renderer>(Inactive::Include)) {
        if (renderer->name() != "Aro" || !renderer->enabled() || !renderer->object()->activeInHierarchy()) continue;
        TemAroPintavel = true;
        const auto& materiais = renderer->materials();
        for (std::size_t i = 0; i < materiais.size(); ++i) {
            if (!materiais[i] || !materiais[i]->has(property::kBaseColor)) continue;
            constexpr int cores = static_cast<int>(std::size(Paletas::Aro));
            const Color cor = indice < 1 ? materiais[i]->baseColor() : Paletas::Aro[std::min(indice, cores - 1)].Valor;
            // The colour goes into this renderer's overrides, so the material, which other cars
            // may share, keeps its own.
            renderer->editOverrides(static_cast<int>(i)).setColor(property::kBaseColor, cor);
        }
    }
}

// Passes the car's own store of caliper materials to the catalogue; onDestroy empties it.
Asset<Material> TuningDoCarro::MaterialDaPinca(Color cor) {
    return CatalogoDeRodas::PincaDaCor(m_MateriaisDaPinca, cor, "Pinca da oficina");
}

// A positive height moves the anchors down in relation to the body, which raises the car. With
// 0.05 the tyre bottoms measure 0.05 lower, and on the ground Assentar lifts the body by as much.
void TuningDoCarro::MoverAsAncoras() {
    const float altura = std::clamp(Config.Altura, -0.12f, 0.2f);
    const Vec3 cima = m_Carro->transform()->up();
    const Ref<Vekt_Damage> dano = m_Carro->Damage();
    for (Roda& roda : m_Rodas) {
        if (!roda.W || !roda.W->transform()->parent()) continue;
        Transform& parte = *roda.W->transform();
        const Vec3 antes = parte.localPosition();
        parte.setPosition(parte.parent()->transformPoint(roda.AncoraLocal) - cima * altura);
        if (!dano) continue;
        // A repair puts the wheels back where the damage recorded them: record the new height there too.
        const auto& todas = m_Carro->AllWheelColliders();
        // The damage tables go by the wheel's place in AllWheelColliders, not in m_Rodas, where
        // Preparar may have left wheels out. Each table's size is checked on its own.
        const auto achada = std::find(todas.begin(), todas.end(), roda.W);
        if (achada == todas.end()) continue;
        const std::size_t i = static_cast<std::size_t>(achada - todas.begin());
        const Vec3 mudanca = parte.localPosition() - antes;
        if (i < dano->originalWheelData.size()) dano->originalWheelData[i].wheelPosition += mudanca;
        if (i < dano->damagedWheelData.size()) dano->damagedWheelData[i].wheelPosition += mudanca;
    }
    if (const Ref<RigidBody> corpo = m_Carro->Rigid()) corpo->wake();
}

// Assigns the value instead of adding to it, so it can be repeated freely.
void TuningDoCarro::AplicarCambagem() {
    if (!m_Pronto) return;
    for (Roda& roda : m_Rodas)
        if (roda.W) roda.W->camber = roda.Dianteira ? Config.CambagemFrente : Config.CambagemTras;
}

void TuningDoCarro::AplicarPintura() {
    if (!m_Pronto) return;
    for (const Slot& slot : m_Pintura) {
        if (!slot.R || !slot.M) continue;
        // Starts from the overrides already in place, so properties not set here survive the write
        // at the end of the loop.
        m_Bloco = slot.R->overrides(slot.Indice);
        if (Config.Pintar) {
            const Asset<Texture> base = slot.M->has(property::kBaseMap) ? slot.M->baseMap() : nullptr;
            const Vec4 ganho = TexturasDaVadarez::GanhoPara(Config.Cor, base, 4);
            // The engine draws in linear space, where the gain is written as it is.
            m_Bloco.setVector(property::kBaseColor, {ganho.x, ganho.y, ganho.z, 1});
        } else {
            // Writing the material's own colour is what takes an earlier paint off again.
            m_Bloco.setColor(property::kBaseColor, slot.M->baseColor());
        }
        float brilho, metal;
        // The finish is applied even when Config.Pintar is off. Any other number takes the
        // material's own values, which undoes an earlier finish. The 0.5 and 0 never reach the
        // renderer: a property the material lacks is not written below.
        switch (Config.Acabamento) {
        case 1: brilho = 0.12f, metal = 0; break;
        case 2: brilho = 0.82f, metal = 0; break;
        case 3: brilho = 0.72f, metal = 0.65f; break;
        default:
            brilho = slot.M->has(property::kSmoothness) ? slot.M->floatValue(property::kSmoothness) : 0.5f;
            metal = slot.M->has(property::kMetallic) ? slot.M->floatValue(property::kMetallic) : 0.0f;
        }
        if (slot.M->has(property::kSmoothness)) m_Bloco.setFloat(property::kSmoothness, brilho);
        if (slot.M->has(property::kMetallic)) m_Bloco.setFloat(property::kMetallic, metal);
        slot.R->setOverrides(m_Bloco, slot.Indice);
    }
}

// Returns how the rig fits. Vazio also stands for a car that is not ready and for a configuration
// without sound, in which case a mounted rig is removed.
MontagemDoSom::Encaixe TuningDoCarro::AplicarSom() {
    if (!m_Pronto) return MontagemDoSom::Encaixe::Vazio;
    MontagemDoSom::Encaixe resultado = MontagemDoSom::Encaixe::Vazio;
    if (Config.Som.TemAlgo()) {
        const std::shared_ptr<PortaMalas> porta = PortaMalas::De(m_Carro.get());
        resultado = MontagemDoSom::Avaliar(&Config.Som, porta.get());
        // Leaves before anything is touched, so a rig mounted earlier stays as it was and the LOD
        // needs no update.
        if (resultado == MontagemDoSom::Encaixe::NaoCabe || resultado == MontagemDoSom::Encaixe::SemPortaMalas)
            return resultado;
        if (!m_Som) m_Som = MontagemDoSom::Criar(m_Carro->object());
        resultado = m_Som->Montar(&Config.Som, porta.get());
    } else if (m_Som) {
        m_Som->object()->setActive(false);
        destroy(m_Som->object().get());
        m_Som = nullptr;
    }
    AtualizarLod();
    return resultado;
}

// Gives the height of each tyre's bottom along the car's up axis, relative to its origin: a wheel
// centre at 0.30 with a radius of 0.35 gives -0.05. Suspension travel is not counted, so two
// measures differ only by what was changed.
std::vector<float> TuningDoCarro::MedirPes() const {
    std::vector<float> pes;
    pes.reserve(m_Rodas.size());
    const Transform& carro = *m_Carro->transform();
    for (const Roda& roda : m_Rodas) {
        const Ref<engine::WheelCollider> colisor = roda.W ? roda.W->WheelCollider() : nullptr;
        if (!colisor) {
            // The placeholder keeps the list in step with m_Rodas, which Assentar indexes by the
            // same number.
            pes.push_back(0);
            continue;
        }
        const float altura = dot(roda.W->transform()->position() - carro.position(), carro.up());
        pes.push_back(altura - colisor->radius() * EscalaDaRoda(*roda.W));
    }
    return pes;
}

bool TuningDoCarro::AlgumaRodaNoChao() const {
    for (const Roda& roda : m_Rodas)
        if (roda.W && roda.W->WheelCollider() && roda.W->WheelCollider()->isGrounded()) return true;
    return false;
}

// Compares the tyre bottoms before and after a change and moves the body to suit. A radius grown
// from 0.30 to 0.36 puts them 0.06 lower, so a car on the ground rises by 0.06.
void TuningDoCarro::Assentar(const std::vector<float>& antes) {
    if (antes.empty() || !m_Carro) return;
    const std::vector<float> depois = MedirPes();
    std::optional<float> b;
    // The largest difference wins, so that the wheel reaching furthest down still clears the
    // ground.
    for (std::size_t i = 0; i < std::min(antes.size(), depois.size()); ++i)
        if (m_Rodas[i].W) b = std::max(b.value_or(-std::numeric_limits<float>::infinity()), antes[i] - depois[i]);
    if (!b) return;
    float subir = *b;
    // On the ground a rise is taken whole, while a drop is first checked by Descida for obstacles.
    // With no wheel grounded the difference is ignored and the car is only lifted out of what its
    // wheels have sunk into.
    if (AlgumaRodaNoChao()) {
        if (subir < 0) subir = -Descida(-subir);
    } else {
        subir = Penetracao();
    }
    // This and the collider pass come before the early return, because the wheels may have changed
    // even when the body need not move.
    m_PontoPendente = true;
    KelsaVeiculos::ColisorAcimaDoChao::Reprocessar(m_Carro->object());
    if (math::abs(subir) < 0.003f) return;

    Transform& carro = *m_Carro->transform();
    const Vec3 passo = carro.up() * subir;
    const Ref<RigidBody> corpo = m_Carro->Rigid();
    // The rigid body's position is the starting point when there is one, and both it and the
    // transform get the same result, so neither is left behind at the old place.
    const Vec3 de = corpo ? corpo->position() : carro.position();
    if (corpo) corpo->setPosition(de + passo);
    carro.setPosition(de + passo);
    if (corpo) corpo->wake();
}

// Sweeps 2 cm further than asked and takes the 2 cm off the hit, leaving a small gap. For 0.10, a
// hit at 0.07 allows 0.05, and one at 0.01 allows none. Without a rigid body the full distance is
// allowed.
float TuningDoCarro::Descida(float distancia) const {
    const Ref<RigidBody> corpo = m_Carro->Rigid();
    if (!corpo) return distancia;
    const std::optional<RayHit> toque = corpo->sweep(-m_Carro->transform()->up(), distancia + 0.02f, Triggers::Ignore);
    if (!toque) return distancia;
    return std::max(0.0f, std::min(distancia, toque->distance - 0.02f));
}

// Finds how far the car must rise for its deepest wheel to come out of the ground, or 0 when none
// is inside it.
float TuningDoCarro::Penetracao() const {
    const Transform& carro = *m_Carro->transform();
    const Vec3 cima = carro.up();
    const Ref<RigidBody> corpo = m_Carro->Rigid();
    std::array<RayHit, 16> toques;
    float fundo = 0;
    for (const Roda& roda : m_Rodas) {
        const Ref<engine::WheelCollider> colisor = roda.W ? roda.W->WheelCollider() : nullptr;
        if (!colisor) continue;
        const Vec3 centro = roda.W->transform()->position();
        // The ray starts half a unit above the wheel's centre, so ground that already covers the
        // centre is still met from above.
        const int n = Physics::raycastAll(centro + cima * 0.5f, -cima, toques, 3, ~LayerMask{0}, Triggers::Ignore);
        std::optional<float> chao;
        float perto = std::numeric_limits<float>::infinity();
        // Picks the nearest hit by hand, whatever order they come in, and passes over the car's
        // own colliders.
        for (int i = 0; i < n; ++i) {
            const RayHit& toque = toques[std::size_t(i)];
            if (!toque.collider || (corpo && toque.collider->body() == corpo)) continue;
            if (toque.distance >= perto) continue;
            perto = toque.distance;
            chao = dot(toque.point - carro.position(), cima);
        }
        if (!chao) continue;
        const float s = EscalaDaRoda(*roda.W);
        // The lowest point counts 30% of the travel below the tyre. Centre 0.30, radius 0.35 and
        // travel 0.2 at scale 1 give -0.11; with ground at -0.05 the wheel is 0.06 deep and the
        // result is 0.065.
        const float baixo = dot(centro - carro.position(), cima) - s * colisor->radius() - 0.3f * s * colisor->travel();
        fundo = std::max(fundo, *chao - baixo);
    }
    // Up to 3 mm counts as no overlap; beyond that, 5 mm are added so that the wheel ends clear of
    // the surface.
    return fundo > 0.003f ? fundo + 0.005f : 0.0f;
}

// Rebuilds the first level from the recorded renderers plus those of the present wheels, sound rig
// and stickers. Starting from the record drops renderers of parts since removed; the other levels
// stay as they are.
void TuningDoCarro::AtualizarLod() {
    if (!m_Lod || m_Lod0Original.empty() || m_Lod->levels().empty()) return;
    std::vector<LodLevel> niveis = m_Lod->levels();
    std::vector<Ref<Renderer>>& zero = niveis.front().renderers;
    zero.clear();
    for (const Ref<Renderer>& r : m_Lod0Original)
        if (r) zero.push_back(r);
    for (const Roda& roda : m_Rodas) {
        if (!roda.Nova) continue;
        for (const Ref<Renderer>& r : roda.Nova->getAllInChildren<Renderer>(Inactive::Include)) zero.push_back(r);
        // The caliper is added by itself, not counted on to lie beneath the wheel.
        if (roda.Nova->Pinca())
            if (const Ref<Renderer> r = roda.Nova->Pinca()->get<Renderer>()) zero.push_back(r);
    }
    if (m_Som)
        for (const Ref<Renderer>& r : m_Som->Renderizadores())
            if (r) zero.push_back(r);
    for (const Ref<MeshRenderer>& r : m_Carro->getAllInChildren<MeshRenderer>(Inactive::Include))
        if (AdesivosDaMoto::EhAdesivo(*r)) zero.push_back(r);
    m_Lod->setLevels(std::move(niveis));
}

void TuningDoCarro::Salvar() {
    Config.Salvar(Nome());
}

// Resets all but the sound's on/off state, which is carried over. The saved configuration stays
// unchanged until Salvar is called.
void TuningDoCarro::Restaurar() {
    const bool ligado = Config.Som.Ligado;
    Config = ConfiguracaoDoCarro{};
    Config.Som.Ligado = ligado;
    AplicarTudo();
    if (Adesivos) Adesivos->Montar(false);
}

// Goes back to the last saved configuration, again keeping whether the sound is switched on now.
void TuningDoCarro::Descartar() {
    const bool ligado = Config.Som.Ligado;
    Config = ConfiguracaoDoCarro::Carregar(Nome());
    Config.Som.Ligado = ligado;
    AplicarTudo();
    if (Adesivos) Adesivos->Montar(false);
}

} // namespace KelsaVadarez
