// The fender's life, its damage and breaks, and the values its damage materials receive.
#include "game/bike/falls/parabarro/Ids.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/EfeitosDaRaspada.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/falls/PoolDeLascas.h"
#include "game/bike/falls/RastrosDaRaspada.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {

using namespace parabarro;

ParaBarroDanificavel::ParaBarroDanificavel() = default;
ParaBarroDanificavel::ParaBarroDanificavel(const ParaBarroDanificavel& outro) = default;
// Defined here because std::unique_ptr members such as m_Pool, m_Efeitos and m_Rastros need their
// complete types when they are destroyed, and this file includes them.
ParaBarroDanificavel::~ParaBarroDanificavel() = default;

// Only the x scale is read, so the conversions below count on uniform scaling. The floor of 1e-6
// keeps ParaOMundo from dividing by zero.
float ParaBarroDanificavel::Escala() const {
    return math::max(math::abs(transform()->worldScale().x), 1e-6f);
}

// Takes a point in the fender's axes but already at world size, so the scale is divided out before
// the transform applies it again. At scale 0.01, a coordinate of 0.3 becomes 30 in mesh units and
// lands 0.3 from the origin. DoMundo is the inverse.
Vec3 ParaBarroDanificavel::ParaOMundo(Vec3 p) const {
    return transform()->transformPoint(p / Escala());
}

Vec3 ParaBarroDanificavel::DoMundo(Vec3 mundo) const {
    return transform()->inverseTransformPoint(mundo) * Escala();
}

// Being forced off is separate from being torn off: Recolocar brings a torn fender back by
// enabling its renderer and leaves the forced-off flag alone.
bool ParaBarroDanificavel::Tirado() const {
    return m_Renderer && m_Renderer->isForcedOff();
}

bool ParaBarroDanificavel::ForaDaMoto() const {
    return m_Arrancado || Tirado();
}

bool ParaBarroDanificavel::AlgumaOutraCaiu() const {
    return std::ranges::any_of(m_OutrasCaidas, [](bool caiu) { return caiu; });
}

// An index outside the list, negative ones included, counts as not fallen, so callers need no
// range check.
bool ParaBarroDanificavel::OutraCaida(int i) const {
    return i >= 0 && size_t(i) < m_OutrasCaidas.size() && m_OutrasCaidas[size_t(i)];
}

bool ParaBarroDanificavel::PrecisaDeConserto() const {
    return m_Arrancado || dano > 0 || PecaPresaCaiu || AlgumaOutraCaiu();
}

bool ParaBarroDanificavel::Presente(const Renderer* r) const {
    return r && r->enabled() && !r->isForcedOff() && r->object()->activeInHierarchy();
}

bool ParaBarroDanificavel::EhOutraCarenagem(const Renderer* r) const {
    return r && std::ranges::any_of(outrasCarenagens, [r](const OutraCarenagem& o) { return o.renderer.get() == r; });
}

// Queues from 2500 up are drawn as transparent, and a _Surface above 0.5 marks a transparent
// material whatever its queue. A material with neither texture property is left as it is too.
bool ParaBarroDanificavel::Danificavel(const Material* material) {
    if (!material || material->queue() > 2499) return false;
    if (material->has(ID_Surface) && material->floatValue(ID_Surface) > 0.5f) return false;
    return material->has(ID_BaseMap) || material->has(ID_MainTex);
}

// Spreads the breaks evenly from limiteDeQuebra up to full damage. With 3 breaks and a limit of
// 0.4, k = 0, 1, 2 give 0.4, 0.7 and 1. With fewer than 2 breaks the limit itself is the
// threshold, which also avoids dividing by zero.
float ParaBarroDanificavel::LimiarDaQuebra(int k) const {
    const int n = numeroDeQuebras;
    const float L = limiteDeQuebra;
    if (n < 2) return L;
    return L + math::clamp01(float(k) / float(n - 1)) * (1 - L);
}

// The cut grows in equal steps and reaches corteMaximo at the last break. With 3 breaks and a
// maximum of 0.6, one break cuts 0.2, two cut 0.4 and three cut 0.6.
float ParaBarroDanificavel::CorteDe(int k) const {
    const int m = numeroDeQuebras < 2 ? 1 : numeroDeQuebras;
    return corteMaximo * math::clamp01(float(k) / float(m));
}

// Rebuilds the break count and the cut from dano alone, with no chips or sound, for damage that is
// set rather than earned. With 3 breaks and a limit of 0.4, a dano of 0.75 passes 0.4 and 0.7 and
// gives 2 breaks.
void ParaBarroDanificavel::ContarQuebras() {
    m_Quebras = 0;
    if (numeroDeQuebras > 0)
        while (m_Quebras < numeroDeQuebras && dano >= LimiarDaQuebra(m_Quebras)) ++m_Quebras;
    m_Corte = CorteDe(m_Quebras);
}

void ParaBarroDanificavel::SomarDano(float quanto) {
    if (quanto > 0 && dano < 1) {
        dano = math::min(dano + quanto, 1.0f);
        EnviarDano();
    }
    // This runs even when nothing was added, and makes at most one break per call. If a big hit
    // crosses two thresholds, the second break comes with the next call.
    if (m_Quebras < numeroDeQuebras && dano >= LimiarDaQuebra(m_Quebras)) Quebrar();
}

// Advances one break: the new cut goes to the materials first, then chips and the snap come out of
// the piece just lost. The caller must have checked that a break is left.
void ParaBarroDanificavel::Quebrar() {
    const float c0 = m_Corte;
    ++m_Quebras;
    m_Corte = CorteDe(m_Quebras);
    EnviarCorte();
    m_TetoSujo = true;
    // The middle of the lost strip, measured back from the tip. Going from a cut of 0.2 to 0.4 on
    // a length of 0.5 gives 0.3 * 0.5 = 0.15.
    const Vec3 meio = pontaNoObjeto - Eixo() * ((c0 + m_Corte) / 2 * Comprimento());
    Vec3 ponto = ParaOMundo(Deformar(meio, m_Pressao));
    // While the fender touches the road, the chips start at least 0.04 above the contact point, so
    // they don't appear inside the ground.
    if (m_Encostado) ponto.y = math::max(ponto.y, m_PontoDoContato.y + 0.04f);
    SoltarLascas(ponto, true);
    if (m_Efeitos) m_Efeitos->Estalo(ponto, Tras(), 1, true);
}

// Changes under 0.0005 are held back to spare the material writes. They are not lost, since the
// comparison is with the last value sent and small steps add up until they pass.
void ParaBarroDanificavel::EnviarDano() {
    if (math::abs(dano - m_DanoEnviado) < 0.0005f) return;
    m_DanoEnviado = dano;
    m_TetoSujo = true;
    for (const Asset<Material>& m : m_Criados) m->setFloat(ID_Dano, dano);
    ++VersaoDoQueSeVe;
}

// Small changes wait while the pressure is still moving, but noAlvo lets the final value through
// however small the step, so the materials don't rest slightly off target.
void ParaBarroDanificavel::EnviarPressao(bool noAlvo) {
    if (math::abs(m_Pressao - m_PressaoEnviada) < 0.004f && !noAlvo) return;
    if (m_Pressao == m_PressaoEnviada) return;
    m_PressaoEnviada = m_Pressao;
    for (const Asset<Material>& m : m_Criados) m->setFloat(ID_Pressao, m_Pressao);
    ++VersaoDoQueSeVe;
}

void ParaBarroDanificavel::EnviarCorte() {
    for (const Asset<Material>& m : m_Criados) m->setFloat(ID_Corte, m_Corte);
    ++VersaoDoQueSeVe;
}

// Sends every parameter at once, past the thresholds of EnviarDano and EnviarPressao. m_Corte must
// be up to date before the call, which is why ContarQuebras runs first in both onCreate and
// DefinirDano.
void ParaBarroDanificavel::AplicarParametros() {
    const Vec3 eixo = Eixo(), dobra = Dobra();
    for (const Asset<Material>& m : m_Criados) {
        m->setVector(ID_EixoDaPonta, {eixo.x, eixo.y, eixo.z, 0});
        m->setFloat(ID_InicioDaPonta, inicioDaPonta);
        m->setFloat(ID_FimDaPonta, fimDaPonta);
        m->setVector(ID_DirecaoDaDobra, {dobra.x, dobra.y, dobra.z, 0});
        // The tip's position along the bend direction: with dobra (0, 1, 0) and a tip at (0, 0.3,
        // -0.5) it is 0.3.
        m->setFloat(ID_FibraNeutra, dot(dobra, pontaNoObjeto));
        m->setFloat(ID_ForcaDaDobra, forcaDaDobra);
        m->setFloat(ID_DobraAoRaspar, dobraAoRaspar);
        m->setFloat(ID_Amassado, amassado);
        m->setFloat(ID_Irregularidade, irregularidade);
        m->setColor(ID_CorDaBorda, corDaBorda);
        m->setFloat(ID_ArranhaoForca, forcaDoArranhao);
        m->setColor(ID_CorDoArranhao, corDoArranhao);
        if (texturaDeArranhao) m->setTexture(ID_ArranhaoMap, texturaDeArranhao);
        m->setFloat(ID_Pressao, m_Pressao);
        m->setFloat(ID_Corte, m_Corte);
        m->setFloat(ID_Dano, dano);
    }
    // Records what was just sent, so the next small change is measured from these values and not
    // from older ones.
    m_DanoEnviado = dano;
    m_PressaoEnviada = m_Pressao;
    ++VersaoDoQueSeVe;
}

// Builds a new material and leaves the original untouched, so onDestroy can put the original back.
Asset<Material> ParaBarroDanificavel::MaterialDeDano(const Material& original, const Asset<Shader>& shader) {
    const Asset<Material> criado = Material::create(shader, original.name() + " (dano)");
    PropertySet comuns;
    comuns.merge(original);
    // Drops the values the damage shader doesn't declare, so that only shared properties are
    // merged and the rest keep the new material's own defaults.
    for (const PropertyValue& valor : original.values())
        if (!criado->has(valor.id)) comuns.remove(valor.id);
    criado->merge(comuns);
    for (const PropertyId& chave : original.keywords()) criado->setKeyword(chave, true);
    if (original.has(ID_Cull)) criado->setFloat(ID_CullDaFrente, original.floatValue(ID_Cull));
    // Materials that use the older _MainTex and _Color names have them carried over to _BaseMap
    // and _BaseColor. A material that already has the newer names keeps those.
    if (!original.has(ID_BaseMap) && original.has(ID_MainTex))
        criado->setTexture(ID_BaseMap, original.texture(ID_MainTex));
    if (!original.has(ID_BaseColor) && original.has(ID_Color)) criado->setColor(ID_BaseColor, original.color(ID_Color));
    return criado;
}

Asset<Shader> ParaBarroDanificavel::ShaderDeDano() const {
    return shaderDeDano ? shaderDeDano : Shader::find(NomeDoShader);
}

// Replaces the damageable materials slot by slot and passes the others through, so the order still
// matches the submeshes. With no shader or no suitable material, the component disables itself and
// the renderer keeps its own materials.
void ParaBarroDanificavel::TrocarMateriais() {
    const Asset<Shader> shader = ShaderDeDano();
    if (!shader) {
        Log::warning(
            "[ParaBarro] shader 'Kelsa/Moto/Para-barro com Dano' nao encontrado ou sem suporte: o para-barro fica sem dano.");
        setEnabled(false);
        return;
    }
    m_Originais = m_Renderer->materials();
    std::vector<Asset<Material>> novos;
    novos.reserve(m_Originais.size());
    for (const Asset<Material>& original : m_Originais) {
        if (!Danificavel(original.get())) {
            novos.push_back(original);
            continue;
        }
        const Asset<Material> criado = MaterialDeDano(*original, shader);
        // Both faces, so that a cut tip shows its dark inside.
        if (!original->has(ID_Cull)) {
            criado->setCull(CullMode::Off);
            criado->setFloat(ID_CullDaFrente, 0);
        }
        m_Criados.push_back(criado);
        // Keeps the first damageable original. GarantirPool takes it as the sign that a damage
        // material exists to build the chips from.
        if (!m_MaterialDasLascas) m_MaterialDasLascas = original;
        novos.push_back(criado);
    }
    if (m_Criados.empty()) {
        Log::warning("[ParaBarro] nenhum material opaco em '{}': nada a danificar.", object()->name());
        setEnabled(false);
        return;
    }
    m_Renderer->setMaterials(std::move(novos));
    AplicarParametros();
}

// Watches which parts are mounted, as a bit mask: bit 0 for this fender, bit i + 1 for the other
// piece i. With the fender and pieces 0 and 2 in place, the mask is 1 + 2 + 8 = 11. A change after
// the first pass means a part was swapped, which can repair the damage.
void ParaBarroDanificavel::ConferirPecasNaMoto() {
    int mascara = Tirado() ? 0 : 1;
    // Stopping at 30 pieces keeps the highest bit at 30, clear of the sign bit, because a negative
    // m_PecasNaMoto means that no mask was taken yet.
    for (size_t i = 0; i < outrasCarenagens.size() && i < 30; ++i) {
        // A piece that fell still counts as mounted. Otherwise losing it in a crash would look
        // like a swap and repair the bike.
        const bool caiu = i < m_OutrasCaidas.size() && m_OutrasCaidas[i];
        if (caiu || Presente(outrasCarenagens[i].renderer.get())) mascara |= 1 << (i + 1);
    }
    if (mascara == m_PecasNaMoto) return;
    const bool primeira = m_PecasNaMoto < 0;
    m_PecasNaMoto = mascara;
    m_TetoSujo = true;
    if (!primeira && trocaDePecaConserta && (dano > 0 || m_Arrancado || m_GastoDaCarenagem > 0 || PecaPresaCaiu))
        DefinirDano(0);
}

// Sets the damage outright, as a repair does with 0. Any value below 1 also puts a torn fender
// back; at exactly 1 it stays as it is.
void ParaBarroDanificavel::DefinirDano(float valor) {
    PecaPresaCaiu = false;
    dano = math::clamp01(valor);
    ContarQuebras();
    AplicarParametros();
    m_TetoSujo = true;
    if (dano < 1) Recolocar();
}

// The wear and the fairing are reset even if the fender was never torn off; only the steps after
// the early return are for a torn one.
void ParaBarroDanificavel::Recolocar() {
    m_Desgaste = 0;
    DesfazerCarenagem();
    if (!m_Arrancado) return;
    m_Arrancado = false;
    m_TetoSujo = true;
    if (m_Renderer) m_Renderer->setEnabled(true);
    if (m_PecaArrancada) m_PecaArrancada->setActive(false);
    ++VersaoDoQueSeVe;
}

// Fills in angles and contacts for listed pieces that came without them, then warns about each one
// that still lacks either. The warnings tell apart no mesh, a readable mesh that never reaches the
// ground, and a mesh whose vertices can't be read.
void ParaBarroDanificavel::MedirOQueFaltaEmRuntime() {
    if (outrasCarenagens.empty() || !m_Moto) return;
    if (std::ranges::any_of(outrasCarenagens, [](const OutraCarenagem& o) { return o.renderer && o.angulo <= 0; })) {
        Vec3 ponto;
        std::string quem;
        MedirOutras(*m_Moto, ponto, quem);
    }
    for (const OutraCarenagem& outra : outrasCarenagens) {
        if (!outra.renderer || (outra.angulo > 0 && !outra.contatos.empty())) continue;
        const Asset<Mesh> malha = outra.renderer->mesh();
        const std::string nome = outra.renderer->name();
        if (!malha)
            Log::warning(
                "[ParaBarro] '{}' esta na lista das que raspam junto mas NAO deu para medir, entao ela nao vai "
                "desgastar. O objeto nao tem MeshFilter com malha.",
                nome);
        else if (!malha->verticesReleased())
            Log::warning(
                "[ParaBarro] '{}' esta na lista das que raspam junto mas NAO deu para medir, entao ela nao vai "
                "desgastar. Nenhum vertice dela chega ao chao (ela nao encosta em grau nenhum).",
                nome);
        else
            Log::warning(
                "[ParaBarro] '{}' esta na lista das que raspam junto mas NAO deu para medir, entao ela nao vai "
                "desgastar. A malha '{}' nao e LEGIVEL: ligue Read/Write no import do FBX.",
                nome, malha->name());
    }
}

// Creates the chip pool once; later calls return at once. An assigned model wins, otherwise one is
// generated from the first damage material. With neither there is no pool, so callers must still
// test m_Pool.
void ParaBarroDanificavel::GarantirPool() {
    if (m_Pool) return;
    Ref<SceneObject> modelo = modeloDasLascas;
    if (!modelo) {
        if (!m_MaterialDasLascas) return;
        if (!m_ModeloGerado) {
            m_ModeloGerado =
                LascasDoParaBarro::CriarModelo(m_Criados.front(), uvDasLascas, camadaDasLascas, m_MalhasGeradas);
            m_ModeloGerado->setName("Lascas do para-barro (modelo)");
        }
        modelo = m_ModeloGerado;
    }
    m_Pool = std::make_unique<PoolDeLascas>(*modelo, jogosNoPool, vidaDasLascas, camadaDasLascas, escalaDasLascas,
                                            object()->name());
}

void ParaBarroDanificavel::CriarEfeitos(SceneObject& raiz) {
    const Asset<Shader> shader = shaderDasParticulas ? shaderDasParticulas : Shader::find(NomeDoShaderDasParticulas);
    Asset<SoundGroup> grupo;
    // Borrows the mixer group of the first sound source on the bike that has one, inactive objects
    // included, so the scrape sounds follow the same mix. If none has one, the group stays empty.
    for (const Ref<SoundSource>& fonte : raiz.getAllInChildren<SoundSource>(Inactive::Include))
        if (fonte->group()) {
            grupo = fonte->group();
            break;
        }
    m_Efeitos = std::make_unique<EfeitosDaRaspada>(shader, somDeRaspar, somDaQuebra, grupo, volumeDoChiado,
                                                   volumeDoEstalo, object()->name());
}

void ParaBarroDanificavel::CriarRastros() {
    const Asset<Shader> shader = shaderDoRastro ? shaderDoRastro : Shader::find(NomeDoShaderDoRastro);
    m_Rastros = std::make_unique<RastrosDaRaspada>(shader, segmentosDoRastro, segundosDoRastro, 0.2f, clareiaDoRastro,
                                                   escureceDoRastro, forcaDoRastro, object()->name());
}

// Prepares the loose copy ahead of time, inactive, so that tearing the fender off needs no
// creation in the middle of a crash. It runs after TrocarMateriais, so the copy wears the damage
// materials.
void ParaBarroDanificavel::CriarPecaArrancada() {
    if (!m_Renderer || !m_Renderer->mesh()) return;
    const Ref<SceneObject> peca = SceneObject::create(object()->name() + " (arrancado)");
    peca->setActive(false);
    peca->setLayer(camadaDasLascas);
    MeshRenderer::addTo(*peca, m_Renderer->mesh(), m_Renderer->materials());
    const Ref<BoxCollider> caixa = peca->add<BoxCollider>();
    caixa->setCenter(caixaDoCorpo.center);
    // The collider is sized in mesh units, so 0.02 is divided by the scale: at 0.01 it becomes 2.
    // This gives a flat fender a box with some thickness on each axis.
    const float minimo = 0.02f / Escala();
    const Vec3 meia = caixaDoCorpo.extents;
    caixa->setSize({math::max(2 * meia.x, minimo), math::max(2 * meia.y, minimo), math::max(2 * meia.z, minimo)});
    const Ref<RigidBody> corpo = peca->add<RigidBody>();
    corpo->setMass(0.5f);
    corpo->setLinearDamping(0.1f);
    corpo->setAngularDamping(0.3f);
    corpo->setInterpolated(true);
    corpo->setContinuous(false);
    m_PecaArrancada = peca;
}

void ParaBarroDanificavel::CopiarBlocos(const Renderer& de, Renderer& para) {
    // The two renderers may have different slot counts, so only the slots both have are copied.
    const int n = int(math::min(de.materials().size(), para.materials().size()));
    for (int slot = 0; slot < n; ++slot) para.setOverrides(de.overrides(slot), slot);
}

void ParaBarroDanificavel::ZerarRaspada() {
    m_TempoSemRaio = 0;
    m_InicioDaRaspada = -1;
    m_TempoRaspando = m_TempoAcelerando = m_TempoFreioPerdendo = m_TempoParadaEmpinada = 0;
    m_Aviso = 0;
    m_GasNaRaspada = m_FreioNaRaspada = m_MaiorBatida = 0;
}

// ContarQuebras comes before TrocarMateriais because the cut it computes is sent to the new
// materials. Without a renderer the component turns itself off before measuring anything.
void ParaBarroDanificavel::onCreate() {
    m_ColisoresDaMoto.reserve(16);
    m_ColunasDaTampa.reserve(k_ColunasDaTampa);
    m_Renderer = get<MeshRenderer>();
    m_Moto = getInParent<Brivo_Pro::BrivoBikeController>(Inactive::Include);
    m_Corpo = m_Moto && m_Moto->bikeReferences.BikeRb ? m_Moto->bikeReferences.BikeRb
                                                      : getInParent<RigidBody>(Inactive::Include);
    ContarQuebras();
    if (!m_Renderer) {
        setEnabled(false);
        return;
    }
    MedirOQueFaltaEmRuntime();
    TrocarMateriais();
}

void ParaBarroDanificavel::onStart() {
    // Without a bike controller the root falls back to the body's object, then to the top of the
    // hierarchy, so the lookups below have an object to search.
    m_RaizDaMoto = m_Moto ? m_Moto->object() : m_Corpo ? m_Corpo->object() : transform()->root()->object();
    // Starts from the controller's current hit count, so hits from before this moment are not
    // taken for new ones.
    if (m_Moto) m_Batidas = m_Moto->externalLimitHits;
    m_Ponte = m_RaizDaMoto->get<LqmBikeDriveSource>();
    if (m_Ponte) m_Tombo = m_RaizDaMoto->getOrAdd<TomboDaMoto>();
    if (preaquecerLascas) GarantirPool();
    if (efeitos) CriarEfeitos(*m_RaizDaMoto);
    if (deixarRastro) CriarRastros();
    if (!m_Criados.empty()) CriarPecaArrancada();
}

void ParaBarroDanificavel::onEnable() {
    m_TetoSujo = true;
}

// Clears everything in progress, so that enabling it again doesn't resume an old scrape. The
// damage itself is kept.
void ParaBarroDanificavel::onDisable() {
    if (m_Pool) m_Pool->RecolherTudo();
    if (m_Efeitos) m_Efeitos->PararJa();
    if (m_Rastros) m_Rastros->Esconder();
    m_Encostado = false;
    m_PressaoAlvo = 0;
    m_Carga = 0;
    ZerarRaspada();
    m_KmhAoEncostar = m_UltimaBatida = 0;
    if (m_Moto) {
        // Lifts the limit placed on the controller, which would otherwise go on holding the
        // wheelie down with nobody updating it. m_Capotando is read here, so it is cleared only
        // afterwards.
        m_Moto->externalWheelieLimit = math::kInfinity;
        if (m_Capotando) m_Moto->CancelWheelieLoopOut();
    }
    m_Capotando = false;
}

// The pool goes before the generated model it was built from, and the renderer gets its original
// materials back before the damage ones are released.
void ParaBarroDanificavel::onDestroy() {
    if (m_Pool) m_Pool->Destruir();
    m_Pool.reset();
    if (m_Efeitos) m_Efeitos->Destruir();
    m_Efeitos.reset();
    if (m_Rastros) m_Rastros->Destruir();
    m_Rastros.reset();
    if (m_ModeloGerado) destroy(m_ModeloGerado.get());
    if (m_PecaArrancada) destroy(m_PecaArrancada.get());
    DesfazerCarenagem();
    m_MalhasGeradas.clear();
    if (m_Renderer && !m_Originais.empty()) m_Renderer->setMaterials(m_Originais);
    m_Criados.clear();
}

// Parts are checked first, since a swap can reset the damage the later steps work with. The scrape
// check runs at its own interval, while pressure, effects and trails are updated each frame.
void ParaBarroDanificavel::onUpdate() {
    const float agora = Time::now(), dt = Time::delta();
    if (m_Pool) m_Pool->Atualizar(agora);
    if (m_PecaArrancada && m_PecaArrancada->activeSelf() && agora > m_FimDaPeca) m_PecaArrancada->setActive(false);
    ConferirPecasNaMoto();
    if (m_Moto) {
        AtualizarTeto();
        OuvirBatidas();
        AvaliarCapotagem(dt);
    }
    if (agora >= m_ProximaChecagem) {
        // The step is capped at a quarter of a second, so a 2 second gap after a stall or a
        // disabled spell counts as 0.25 and not as 2 seconds of scraping.
        const float passo = math::min(agora - m_UltimaChecagem, 0.25f);
        m_UltimaChecagem = agora;
        m_ProximaChecagem = agora + intervaloDeChecagem;
        Checar(passo);
    }
    if (m_Pressao != m_PressaoAlvo) {
        // Pressure rises at once but falls by 12 per second, so going from 1 to 0 takes about 0.08
        // seconds. moveTowards stops exactly on the target, which makes the equality tests
        // reliable.
        m_Pressao = m_PressaoAlvo > m_Pressao ? m_PressaoAlvo : math::moveTowards(m_Pressao, m_PressaoAlvo, 12 * dt);
        EnviarPressao(m_Pressao == m_PressaoAlvo);
    }
    AtualizarEfeitos();
    AtualizarRastros();
}

} // namespace KelsaBikeIntegration
