// The rear fairing once it is the support: its damage materials, the cut plane and what it shows through the hole.
#include "game/bike/falls/parabarro/Ids.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {

using namespace parabarro;

namespace {

const PropertyId k_PassoDaSombra{"ShadowCaster"};
const PropertyId k_PassoDaProfundidade{"DepthOnly"};

Vec3 Normalizado(Vec3 v) {
    return v.length() <= 0.00001f ? Vec3{} : v.normalized();
}

float EscalaDe(const Transform& t) {
    return math::max(math::abs(t.worldScale().x), 1e-6f);
}

} // namespace

void ParaBarroDanificavel::BaseDoPlano(const Transform& carenagem, const Transform& wheelie, Vec3 eixoNoMundo,
                                       float raio, float anguloGraus, Vec3& N, float& W, Vec3& o, Vec3& U, Vec3& V) {
    const float s = EscalaDe(carenagem);
    const float a = anguloGraus * math::kDegToRad;
    const Vec3 d =
        Normalizado(carenagem.inverseTransformDirection(wheelie.transformDirection({0, std::cos(a), std::sin(a)})));
    N = -d;
    const Vec3 P = carenagem.inverseTransformPoint(eixoNoMundo) * s;
    W = raio - dot(d, P);
    o = P - d * raio;
    const Vec3 direita = carenagem.inverseTransformDirection(wheelie.right());
    U = Normalizado(direita - N * dot(direita, N));
    V = Normalizado(cross(N, U));
}

bool ParaBarroDanificavel::PontoRaspado(Vec3 ponto) const {
    if (!m_CarenagemTrocada || !carenagem || !m_Moto) return false;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return false;
    Vec3 N, o, U, V;
    float W = 0;
    const Transform& c = *carenagem->transform();
    BaseDoPlano(c, *refs.WheelieTransform, EixoTraseiro(*m_Moto, eixoNoGrau), m_Moto->bikeGeometry.RearWheelRadius,
                AnguloDaCarenagemAgora(), N, W, o, U, V);
    return dot(N, c.inverseTransformPoint(ponto) * EscalaDe(c)) - W > 0;
}

void ParaBarroDanificavel::PrepararRaspada(Material& m, Vec3 frente) const {
    m.setColor(ID_CorDoMiolo, corDoMiolo);
    m.setColor(ID_CorDaEspuma, corDaEspuma);
    m.setFloat(ID_ModoPlano, 1);
    m.setFloat(ID_ForcaDaDobra, 0);
    m.setFloat(ID_DobraAoRaspar, 0);
    m.setFloat(ID_Amassado, 0);
    m.setFloat(ID_Dano, 1);
    m.setVector(ID_EixoDaPonta, {frente.x, frente.y, frente.z, 0});
    m.setColor(ID_CorDaBorda, corDaBorda);
    m.setFloat(ID_ArranhaoForca, forcaDoArranhao);
    m.setColor(ID_CorDoArranhao, corDoArranhao);
    if (texturaDeArranhao) m.setTexture(ID_ArranhaoMap, texturaDeArranhao);
}

bool ParaBarroDanificavel::TabelaDaTampaPresente() const {
    return tampaDaCarenagem.size() > 1 && tampaDaCarenagem.front().w >= 2;
}

bool ParaBarroDanificavel::TrocarCarenagem() {
    const Asset<Shader> shader = ShaderDeDano();
    if (!shader || !m_Moto || !carenagem) return false;
    m_OriginaisDaCarenagem = carenagem->materials();
    const Vec3 frente = Normalizado(carenagem->transform()->inverseTransformDirection(Frente()->forward()));
    std::vector<Asset<Material>> novos;
    for (const Asset<Material>& original : m_OriginaisDaCarenagem) {
        if (!original || !(original->has(ID_BaseMap) || original->has(ID_MainTex))) {
            novos.push_back(original);
            continue;
        }
        const Asset<Material> criado = MaterialDeDano(*original, shader);
        criado->setName(original->name() + " (carenagem raspada)");
        if (original->queue() > 2499) criado->setQueue(original->queue());
        for (const PropertyId& passo : {k_PassoDaSombra, k_PassoDaProfundidade})
            criado->setPassEnabled(passo, original->isPassEnabled(passo));
        float cull = original->has(ID_Cull) ? original->floatValue(ID_Cull) : 2;
        if (original->queue() < 2500 && (tamparBuracos || espumaDoBanco) && !TabelaDaTampaPresente()) cull = 0;
        criado->setCull(cull == 0 ? CullMode::Off : cull == 1 ? CullMode::Front : CullMode::Back);
        criado->setFloat(ID_CullDaFrente, cull);
        criado->setFloat(ID_TamparBuracos, tamparBuracos ? 1 : 0);
        PrepararRaspada(*criado, frente);
        m_CriadosDaCarenagem.push_back(criado);
        if (std::ranges::find(materiaisDoBanco, original) != materiaisDoBanco.end())
            m_CriadosDoBanco.insert(criado.get());
        novos.push_back(criado);
    }
    if (m_CriadosDaCarenagem.empty()) return false;
    EnviarZonaDaEspuma();
    carenagem->setMaterials(std::move(novos));
    m_CarenagemTrocada = true;
    TrocarOutras(shader);
    m_ProximaLascaDaCarenagem = AnguloDaCarenagemAgora() + math::max(grausEntreLascasDaCarenagem, 1.0f);
    return true;
}

void ParaBarroDanificavel::EnviarZonaDaEspuma() {
    if (!m_Moto || !carenagem) return;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return;
    const Transform& c = *carenagem->transform();
    const Transform& pivo = *refs.WheelieTransform;
    const float s = EscalaDe(c);
    const Vec3 cima = Normalizado(c.inverseTransformDirection(pivo.up()));
    const Vec3 frente = Normalizado(c.inverseTransformDirection(pivo.forward()));
    const Vec3 lado = Normalizado(c.inverseTransformDirection(pivo.right()));
    // The seat is measured from the rear axle, as the trick poses read it.
    const Vec3 P = c.inverseTransformPoint(EixoTraseiro(*m_Moto, eixoNoGrau)) * s;
    const Vec3 R = P + frente * bancoAtras + cima * baseDoBancoAtras;
    const Vec3 F = P + frente * bancoNaFrente + cima * baseDoBancoNaFrente;
    Vec3 n = Normalizado(cross(F - R, lado));
    if (dot(n, cima) < 0) n = -n;
    constexpr Vec4 k_Nenhuma{0, 0, 0, 1000000};
    const Vec4 base = espumaDoBanco ? Vec4{n.x, n.y, n.z, dot(n, R)} : k_Nenhuma;
    const Vec4 adiante{frente.x, frente.y, frente.z, dot(frente, P) + (bancoAtras + bancoNaFrente) / 2};
    const Vec4 deLado{lado.x, lado.y, lado.z, dot(lado, P)};
    const Vec4 medidas{math::abs(bancoNaFrente - bancoAtras) / 2, meiaLarguraDoBanco, 0, 0};
    const bool soNoBanco = espumaSoNosMateriaisDoBanco && !materiaisDoBanco.empty();
    for (const Asset<Material>& m : m_CriadosDaCarenagem) {
        m->setVector(ID_EspumaBase, !soNoBanco || m_CriadosDoBanco.contains(m.get()) ? base : k_Nenhuma);
        m->setVector(ID_EspumaFrente, adiante);
        m->setVector(ID_EspumaLado, deLado);
        m->setVector(ID_EspumaMedidas, medidas);
    }
}

void ParaBarroDanificavel::EnviarPlanoDaCarenagem() {
    if (!m_CarenagemTrocada || !m_Moto) return;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return;
    Vec3 N, o, U, V;
    float W = 0;
    BaseDoPlano(*carenagem->transform(), *refs.WheelieTransform, EixoTraseiro(*m_Moto, eixoNoGrau),
                m_Moto->bikeGeometry.RearWheelRadius, AnguloDaCarenagemAgora(), N, W, o, U, V);
    for (const Asset<Material>& m : m_CriadosDaCarenagem) {
        m->setVector(ID_PlanoDoCorte, {N.x, N.y, N.z, W});
        m->setVector(ID_DirecaoDaDobra, {-N.x, -N.y, -N.z, 0});
    }
    EnviarPlanoDasOutras();
}

void ParaBarroDanificavel::DesfazerCarenagem() {
    m_GastoDaCarenagem = 0;
    if (m_CarenagemTrocada && carenagem) carenagem->setMaterials(m_OriginaisDaCarenagem);
    m_CarenagemTrocada = false;
    if (m_Tampa) destroy(m_Tampa.get());
    m_Tampa = nullptr;
    m_AnguloDaTampa = -1;
    m_CriadosDaCarenagem.clear();
    m_CriadosDoBanco.clear();
    DesfazerOutras();
    RecolocarOutras();
    ++VersaoDoQueSeVe;
}

void ParaBarroDanificavel::AtualizarTampa() {
    // Without a measured table the hole stays open and the fairing's inside shows through it.
    if (!(tamparBuracos || espumaDoBanco) || !TabelaDaTampaPresente() || !carenagem || !m_Moto) return;
}

float ParaBarroDanificavel::LarguraDaTampa() const {
    if (!TabelaDaTampaPresente()) return 0.2f;
    return 0.2f;
}

} // namespace KelsaBikeIntegration
