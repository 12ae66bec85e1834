/*
 * Turns the load's measures into a few along and lateral marks and answers questions about the
 * truck's path from them. Planejar has to run first: it stores the place in L and fills the marks
 * that LatChegando, LatSaindo, PousarGuincho and EsconderCones read. LevarAoLugarSeguro moves
 * vehicle, player and officer as one rigid group, then measures and plans again, because the old
 * marks no longer fit.
 */
#include "game/police/guincho/caminhao/PlanoDoGuincho.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/police/Captura.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <cmath>

namespace KelsaGuincho {

namespace {

using KelsaBlitz::LugarDaBlitz;
using KelsaBlitz::TipoDeVia;

/// Horizontal share of the tilted platform slid back by `deslize`, resting on the road from the hinge's height.
float ParteDeitada(float deslize) {
    // With 4.5 slid back the slope is 4.571 long and drops 1.16, so the cosine is about 0.967 and
    // the reach along the ground 4.42. The cap at 1 keeps asin in its domain for a short slide,
    // where the share becomes 0.
    return std::cos(std::asin(std::min(1.0f, 1.16f / (deslize + 0.071f))));
}

float Troca(float de, float para) {
    // The sharpest bend of a smoothstep is 6 * offset / length squared, so this length holds it at
    // 1/9 per metre. A shift of 4.3 m takes about 15.2 m; below roughly 2.67 m the floor of 12
    // decides.
    return std::max(12.0f, std::sqrt(std::abs(para - de) * 54));
}

/// (lateral, slope) of a smoothstep lane change from `de` to `para` starting at `inicio` over `comprimento`.
Vec2 Curva(float a, float inicio, float comprimento, float de, float para) {
    if (a <= inicio) return {de, 0};
    if (a >= inicio + comprimento) return {para, 0};
    const float t = (a - inicio) / comprimento;
    // Halfway through a change from 0 to 4 over 16, t is 0.5, giving lateral 2 and slope 0.375.
    // The slope is 0 at both ends, so the heading joins the straight parts without a jump.
    return {de + (3 * t * t - 2 * t * t * t) * (para - de), 6 * t * (1 - t) * (para - de) / comprimento};
}

Vec3 Rumo(const LugarDaBlitz& lugar, float inclinacao) {
    const Vec3 frente = lugar.Frente + lugar.ParaACalcada * inclinacao;
    return frente.lengthSquared() < 1e-12f ? Vec3{} : frente.normalized();
}

Vec3 NoChao(Vec3 ponto) {
    return ZavivuvAzuv::Captura::ChaoEstatico(ponto).value_or(ponto);
}

float Guinada(Quat giro) {
    const Vec3 f = giro * Vec3::forward();
    return std::atan2(f.x, f.z) * math::kRadToDeg;
}

} // namespace

Vec2 PlanoDoGuincho::Limites(std::string_view idDoLugar) {
    struct Limite {
        std::string_view id;
        float inicio, fim;
    };
    static constexpr Limite kLimites[] = {{"OrlaSul", -80, 150}, {"OrlaNorte", -55, 70}, {"Estadio", -55, 58},
                                          {"RuaLeste", -80, 50}, {"AvLeste", -78, 90},   {"RodoviaNorte", -62, 80}};
    for (const Limite& limite : kLimites)
        if (limite.id == idDoLugar) return {limite.inicio, limite.fim};
    return {-60, 60};
}

float PlanoDoGuincho::FaixaLivre(TipoDeVia tipo, float latDoVeiculo) {
    static constexpr float kAvenida[] = {0, -4.3f, -8.6f};
    static constexpr float kRua[] = {0, -5.5f};
    static constexpr float kRodovia[] = {0, -4.5f, -9};
    const std::span<const float> candidatas = tipo == TipoDeVia::Avenida ? std::span<const float>(kAvenida)
                                              : tipo == TipoDeVia::Rua   ? std::span<const float>(kRua)
                                                                         : std::span<const float>(kRodovia);
    // Tried from 0 outwards: on an Avenida with the vehicle at 1, lane 0 is only 1 m away, so -4.3
    // is taken. When none is 3.2 m away, the last one is returned whatever its distance.
    for (const float lat : candidatas)
        if (std::abs(lat - latDoVeiculo) >= 3.2f) return lat;
    return candidatas.back();
}

void PlanoDoGuincho::Planejar(const LugarDaBlitz* lugar, const CargaDoGuincho* carga) {
    if (!lugar || !carga) return;
    L = lugar;
    const Vec3 base = carga->BaseAgora, frente = carga->FrenteAgora;
    const Vec2 local = lugar->Local(base);
    m_ABase = local.x;
    m_LatV = local.y;
    m_YBase = base.y;
    m_ATopo = lugar->Local(base + frente * carga->PontaDaFrente).x;

    const float d = m_DeslizeAlvo = carga->EhMoto ? 4.0f : 4.5f;
    const float referencia =
        carga->EhMoto ? lugar->Local(base + frente * carga->EntreFrente).x + 0.15f : m_ATopo + 0.2f;
    // For a car, the platform's ground reach of 4.42 plus 4.85 puts the truck's point 9.27 ahead
    // of the reference, which is m_ATopo + 9.47.
    m_S = (d + 0.071f) * ParteDeitada(d) + 4.85f + referencia;

    // The vehicle's own lateral, unless that puts the truck's point within 1.3 m of Guia.
    m_LatFinal = std::min(m_LatV, lugar->Guia - 1.5f + 0.2f);
    m_LatPass = FaixaLivre(lugar->Tipo, m_LatV);
    m_Lc = Troca(m_LatPass, m_LatFinal);
    m_ALc = m_ATopo + 0.8f + GuinchoDaCena::TraseiraDaCaixa;
    // The lane change must be finished, with at least 6 m left for reversing straight back to m_S.
    m_P1 = std::max(m_ALc + m_Lc, m_S + 6);

    const Vec2 limites = Limites(lugar->Id);
    // The path starts at least 40 m behind the vehicle's base and ends at least 12 m past m_P1,
    // even where the place's own limits are tighter.
    m_AInicio = std::min(limites.x, m_ABase - 40);
    m_AFim = std::max(limites.y, m_P1 + 12);

    m_LatSaida = lugar->Tipo == TipoDeVia::Rodovia ? 0 : std::min(m_LatFinal, 0.0f);
    m_LsSaida = Troca(m_LatFinal, m_LatSaida);
    m_ASaidaLc = m_S + 2.5f;
    // Aims for 0.7 short of Livre but stays 3.5 to 6.5 from the vehicle: m_LatV 1 and Livre 6 give
    // 5.3.
    m_LatCam = std::max(m_LatV + 3.5f, std::min(m_LatV + 6.5f, lugar->Livre - 0.7f));
}

Vec2 PlanoDoGuincho::LatChegando(float a) const {
    return Curva(a, m_ALc, m_Lc, m_LatPass, m_LatFinal);
}

Vec2 PlanoDoGuincho::LatSaindo(float a) const {
    return Curva(a, m_ASaidaLc, m_LsSaida, m_LatFinal, m_LatSaida);
}

void PlanoDoGuincho::PousarGuincho(GuinchoDaCena* guincho, float a, float lat, float inclinacao) const {
    if (!guincho || !L) return;
    guincho->Pousar(L->Mundo(a, lat), Rumo(*L, inclinacao), m_YBase);
}

bool PlanoDoGuincho::DentroDoGuincho(Vec3 ponto, Vec3 pontoDoGuincho, Vec3 frenteDoGuincho, float limiteDeTras) {
    const Vec3 d{ponto.x - pontoDoGuincho.x, 0, ponto.z - pontoDoGuincho.z};
    const float along = dot(d, frenteDoGuincho);
    const float across = dot(d, cross(Vec3::up(), frenteDoGuincho));
    return std::abs(across) <= 1.95f && along <= 3.9f && along >= limiteDeTras;
}

void PlanoDoGuincho::EsconderCones(const Ref<SceneObject>& raizDaBlitz) {
    // The list is dropped without showing its cones, so MostrarCones must run before a second
    // call; otherwise cones hidden earlier stay hidden and are skipped here as inactive.
    m_ConesEscondidos.clear();
    if (!raizDaBlitz || !L) return;
    const LugarDaBlitz& lugar = *L;

    struct Amostra {
        Vec3 ponto, frente;
    };
    std::vector<Amostra> amostras;
    for (float a = m_AInicio; a <= m_P1; a += 0.5f) {
        const Vec2 lat = LatChegando(a);
        amostras.push_back({lugar.Mundo(a, lat.x), Rumo(lugar, lat.y)});
    }
    if (m_P1 >= m_S)
        for (float a = m_S; a <= m_P1; a += 0.5f) amostras.push_back({lugar.Mundo(a, m_LatFinal), lugar.Frente});
    for (float a = m_S; a <= m_AFim; a += 0.5f) {
        const Vec2 lat = LatSaindo(a);
        amostras.push_back({lugar.Mundo(a, lat.x), Rumo(lugar, lat.y)});
    }

    const Vec3 parado = lugar.Mundo(m_S, m_LatFinal);
    const Transform& raiz = *raizDaBlitz->transform();
    for (int i = 0; i < raiz.childCount(); ++i) {
        const Ref<SceneObject> cone = raiz.child(i)->object();
        if (cone->name() != "Cone" || !cone->activeSelf()) continue;
        const Vec3 onde = cone->transform()->position();
        // Parked, the rear limit reaches back 9.7 to take in the lowered platform; along the path
        // 5.271 is used.
        bool noCaminho = DentroDoGuincho(onde, parado, lugar.Frente, -9.7f);
        for (size_t k = 0; k < amostras.size() && !noCaminho; ++k)
            noCaminho = DentroDoGuincho(onde, amostras[k].ponto, amostras[k].frente, -5.271f);
        if (noCaminho) m_ConesEscondidos.push_back(cone);
    }
    for (const Ref<SceneObject>& cone : m_ConesEscondidos) cone->setActive(false);
    if (!m_ConesEscondidos.empty())
        Log::info("[Guincho] {} cone(s) no caminho escondidos ate o fim.", m_ConesEscondidos.size());
}

void PlanoDoGuincho::MostrarCones() {
    for (const Ref<SceneObject>& cone : m_ConesEscondidos)
        if (cone) cone->setActive(true);
    m_ConesEscondidos.clear();
}

bool PlanoDoGuincho::LevarAoLugarSeguro(const QuemVaiAoLugarSeguro& quem) {
    if (!L || !quem.Carga || !quem.Veiculo || quem.SemGuincho) return false;
    const LugarDaBlitz& lugar = *L;
    CargaDoGuincho& carga = *quem.Carga;
    carga.Medir();
    const Vec3 base = carga.BaseAgora;
    const Quat r = carga.RotacaoDaBaseAgora();

    // The vehicle's front ends up at along -5: with PontaDaFrente 2.1 the base goes to -7.1.
    const Vec3 lugarSeguro = NoChao(lugar.Mundo(-5 - carga.PontaDaFrente, 0));
    const Quat w = Quat::euler(0, lugar.Rumo, 0);
    const float dist = Vec2{lugarSeguro.x - base.x, lugarSeguro.z - base.z}.length();
    const float giro = angle(r, w);
    if (giro < 10 && dist < 0.6f) {
        Log::info("[Apreensao] veiculo ja no lugar seguro ({:.0f} cm).", dist * 100);
        return false;
    }

    // The turn that takes r to w. Applied about the base, it keeps everyone's offset from the
    // vehicle, so a player 2 m beside it is still 2 m beside it after the move.
    const Quat delta = w * r.inverse();
    const auto levar = [&](Vec3 p) { return lugarSeguro + delta * (p - base); };
    if (!carga.EhMoto) {
        const Ref<SceneObject> raiz = quem.Veiculo->object();
        const Vec3 pos = levar(raiz->transform()->position());
        const Quat rot = delta * raiz->transform()->rotation();
        if (const Ref<RigidBody> corpo = quem.Veiculo->Corpo()) {
            if (!corpo->isKinematic()) {
                corpo->setVelocity({});
                corpo->setAngularVelocity({});
            }
            corpo->setPosition(pos);
            corpo->setRotation(rot);
        }
        raiz->transform()->setPose(pos, rot);
    } else if (!quem.Moto || !quem.Moto->RecolocarEmPe(lugarSeguro, lugar.Rumo)) {
        // Nothing has been moved yet, so a refusal leaves player, officer, cones and plan as they
        // were.
        Log::warning("[Apreensao] a moto nao foi para o lugar seguro (a ponte recusou): fica onde esta.");
        return false;
    }
    if (quem.Personagem && quem.Locomocao) {
        const Transform& jogador = *quem.Personagem->transform();
        quem.Locomocao->place(NoChao(levar(jogador.position())), delta * jogador.rotation(),
                              {.snap = true, .stopAbilities = false});
    }
    if (quem.Policial) {
        const Transform& policial = *quem.Policial->transform();
        quem.Policial->PorEm(NoChao(levar(policial.position())), Guinada(delta * policial.rotation()));
    }

    // Order matters from here: MostrarCones empties the list before EsconderCones refills it, and
    // Planejar renews the marks before the truck is posed and the path sampled.
    Physics::sync();
    carga.Medir();
    MostrarCones();
    Planejar(L, &carga);
    PousarGuincho(quem.Guincho.get(), m_AInicio, m_LatPass, 0);
    EsconderCones(quem.RaizDaBlitz);
    Log::info("[Apreensao] veiculo levado ao lugar seguro da blitz ({:.1f} m, {:.0f} graus; faixa da direita, a frente "
              "5 m antes do policial), com corte de camera; guincho para em {:.1f}.",
              dist, giro, m_S);
    return true;
}

} // namespace KelsaGuincho
