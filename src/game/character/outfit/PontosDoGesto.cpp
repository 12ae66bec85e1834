/*
 * Works out where a hand touches a visor, chin bar or goggles and the directions it arrives from.
 * De looks the model's id up in a small table, falls back on Reserva to compute the contact from
 * the part's closed box, then adds approach and finger directions that depend on the part alone.
 * TravaLateral and Palma are separate queries, and no state is kept between calls.
 */
#include "game/character/outfit/PontosDoGesto.h"

#include "game/character/outfit/PecasDoCapacete.h"

#include <limits>

namespace KelsaPersonagem {
namespace {

using Parte = Capacete::Parte;

struct Tabelado {
    std::string_view modelo;
    Parte parte;
    Vec3 contato;
    bool naCasca;
    float alcance;
};

// Fingertip points tuned by hand on the three models the catalogue is built round.
constexpr Tabelado k_Tabela[] = {
    {"AGV", Parte::Viseira, {-0.072f, -0.092f, 0.138f}, false, 1}, // not translated
    {"Force2", Parte::Viseira, {-0.088f, -0.070f, 0.116f}, false, 1},
    {"Force2", Parte::Queixeira, {-0.072f, -0.146f, 0.073f}, false, 1},
    {"Force2", Parte::Oculos, {-0.103f, 0.012f, 0.042f}, true, 1},
    {"LS2", Parte::Viseira, {-0.074f, -0.093f, 0.133f}, false, 1},
    {"LS2", Parte::Queixeira, {-0.070f, -0.145f, 0.068f}, false, 0.55f},
    {"LS2", Parte::Oculos, {-0.103f, -0.033f, 0.062f}, true, 1},
};

std::string_view IdDe(const PecasDoCapacete* pecas) {
    if (!pecas) return {};
    const ModeloDeCapacete* modelo = pecas->ModeloDoCatalogo();
    return modelo ? std::string_view(modelo->Id) : std::string_view();
}

// Removes from v its part along ao. Dividing by the squared length lets ao have any length; a
// practically zero ao returns v unchanged instead of dividing by zero.
Vec3 SemComponente(Vec3 v, Vec3 ao) {
    const float n = ao.lengthSquared();
    return n < std::numeric_limits<float>::min() ? v : v - ao * (dot(v, ao) / n);
}

} // namespace

PontoDoGesto PontosDoGesto::De(const PecasDoCapacete* pecas, Parte parte) {
    PontoDoGesto ponto;
    const std::string_view id = IdDe(pecas);
    bool achou = false;
    if (!id.empty())
        for (const Tabelado& t : k_Tabela)
            if (t.modelo == id && t.parte == parte) {
                ponto.Contato = t.contato;
                ponto.NaCasca = t.naCasca;
                ponto.Alcance = t.alcance;
                achou = true;
                break;
            }
    // On a miss Alcance keeps its default of 1, and Reserva sets NaCasca through the reference.
    if (!achou) ponto.Contato = Reserva(pecas, parte, ponto.NaCasca);
    switch (parte) {
    case Parte::Viseira:
        ponto.AproxAbrir = k_ViseiraAproxAbrir;
        ponto.DedosAbrir = k_ViseiraDedosAbrir;
        ponto.AproxFechar = k_ViseiraAproxFechar;
        ponto.DedosFechar = k_ViseiraDedosFechar;
        break;
    case Parte::Queixeira:
        ponto.AproxAbrir = k_QueixeiraAproxAbrir;
        ponto.DedosAbrir = k_QueixeiraDedosAbrir;
        ponto.AproxFechar = k_QueixeiraAproxFechar;
        ponto.DedosFechar = k_QueixeiraDedosFechar;
        break;
    default:
        ponto.AproxAbrir = ponto.AproxFechar = AproxNaCasca;
        ponto.DedosAbrir = ponto.DedosFechar = DedosNaCasca;
        break;
    }
    return ponto;
}

Vec3 PontosDoGesto::Reserva(const PecasDoCapacete* pecas, Parte parte, bool& naCasca) {
    naCasca = parte == Parte::Oculos;
    const float meia = pecas ? pecas->MeiaLargura() : 0.12f;
    Bounds caixa;
    // Without a box the point scales with the half width: at 0.12 a visor gives (-0.072, -0.09,
    // 0.12).
    if (!pecas || !pecas->CaixaFechada(parte, caixa)) {
        if (parte == Parte::Oculos) return {-meia, 0, 0.05f};
        return {-0.6f * meia, parte == Parte::Queixeira ? -0.14f : -0.09f, 0.12f};
    }
    const Vec3 c = caixa.center, e = caixa.extents;
    const Vec3 h = pecas->DobradicaNoCapacete(parte);
    if (parte == Parte::Oculos) return h + Vec3(c.x - e.x + 0.01f, c.y, c.z + e.z - 0.03f);
    // The box is relative to the hinge, hence the added h. With centre x 0 and extent 0.1 the
    // contact lies 0.07 to the negative side, 12 mm above the lower edge and 2 cm behind the
    // front.
    return h + Vec3(0.7f * (c.x - e.x), c.y - e.y + 0.012f, c.z + e.z - 0.02f);
}

bool PontosDoGesto::TravaLateral(const PecasDoCapacete* pecas, Parte parte, Vec3& ponto) {
    ponto = {};
    // A null pecas yields an empty id and leaves here, so the dereference below needs no check of
    // its own.
    if (IdDe(pecas) != "LS2" || parte != Parte::Queixeira) return false;
    ponto = {-(pecas->MeiaLargura() + 0.003f), -0.005f, 0.01f};
    return true;
}

Vec3 PontosDoGesto::Palma(Vec3 aprox, Vec3 dedos) {
    Vec3 p = SemComponente(-aprox, dedos);
    // An approach parallel to the fingers leaves nothing to normalize, so the right axis stands in
    // for it.
    if (p.lengthSquared() < 1e-8f) p = SemComponente(Vec3::right(), dedos);
    if (p.lengthSquared() > 1e-8f) return p.normalized();
    return Vec3::right();
}

} // namespace KelsaPersonagem
