/*
 * Turns garage markers in the scene into upright boxes with a gate, an exit direction and a door
 * point, and tells which vehicles stand inside one. De builds a zone in a fixed order: the box is
 * measured first, the gate is sought from its centre, the gate's side gives the exit, and the exit
 * settles which side of the box is its width. Contem is the one test of being inside, and Veiculos
 * applies it to the centre of each vehicle, so one that only pokes in does not count.
 */
#include "game/vehicles/ZonaDaGaragem.h"

#include "engine/core/Text.h"
#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/world/gates/GenteEVeiculos.h"
#include "game/world/gates/PortaoBasculante.h"

namespace KelsaVeiculos {
namespace {

using KelsaPortoes::GenteEVeiculos;
using KelsaPortoes::PortaoBasculante;

// Metres.
constexpr Vec3 k_CaixaPadrao{7, 3, 7};
constexpr float k_AlturaDoRaio = 0.5f;
constexpr float k_ComprimentoDoRaio = 30;
constexpr float k_AlcanceDoPortao = 12;
constexpr float k_MenorMeia = 0.01f;
constexpr float k_FolgaDaBusca = 0.5f;

/// False when it was there already.
template <class T> bool Incluir(std::vector<Ref<T>>& lista, const Ref<T>& item) {
    if (std::ranges::find(lista, item) != lista.end()) return false;
    lista.push_back(item);
    return true;
}

} // namespace

bool ZonaDaGaragem::EhNomeDeGaragem(std::string_view nome) {
    // Asked of every object in the city, so most are turned away before anything is copied.
    if (!text::contains(nome, "Garagem")) return false;
    const std::string limpo = text::trim(nome);
    // Numbered and copied markers such as "Garagem (1)" and "Garagem(Clone)" pass, while
    // "Garagem2" fits none of the patterns. NomeNaCena must itself contain "Garagem", or the first
    // test turns it away.
    return limpo == NomeNaCena || limpo == "Garagem" || limpo.starts_with("Garagem ") || limpo.starts_with("Garagem(");
}

std::vector<ZonaDaGaragem> ZonaDaGaragem::AcharTodas() {
    // Searched for once and shared by all zones, where De would otherwise search the scene for
    // each.
    const Portoes portoes = Find::all<PortaoBasculante>();
    std::vector<ZonaDaGaragem> zonas;
    const auto cena = KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    for (const Ref<Transform>& t : cena->Todos) {
        if (!t || !EhNomeDeGaragem(t->name()) || !t->object()->activeInHierarchy() ||
            t->getInParent<GaragemDoJogador>())
            continue;
        ZonaDaGaragem zona = De(t, &portoes);
        // The main zone goes to the front, so callers can find it there; the others keep the order
        // of the scan.
        const auto lugar = zona.Principal ? zonas.begin() : zonas.end();
        zonas.insert(lugar, std::move(zona));
    }
    return zonas;
}

std::optional<ZonaDaGaragem> ZonaDaGaragem::Achar() {
    const Ref<SceneObject> marcador = Find::byName(NomeNaCena);
    if (!marcador) return std::nullopt;
    return De(marcador->transform());
}

ZonaDaGaragem ZonaDaGaragem::De(Ref<Transform> t, const Portoes* portoes) {
    ZonaDaGaragem zona;
    zona.Objeto = t;
    zona.Nome = text::trim(t->name());
    zona.Principal = zona.Nome == NomeNaCena;
    zona.MedirACaixa();
    // Only the yaw is kept, so a tilted marker still gives an upright box.
    zona.Rotacao = Quat::euler(0, t->eulerAngles().y, 0);
    zona.AcharOPortao(portoes ? *portoes : Find::all<PortaoBasculante>());
    zona.Saida = zona.DirecaoDaSaida().flat().normalized();
    zona.Lado = cross(Vec3::up(), zona.Saida).normalized();

    // Lado is horizontal and at right angles to the exit, so the local axis it mostly follows is
    // the one the width runs along; absEach makes its sign irrelevant. With no rotation and half
    // sizes of 3 in x and 5 in z, an exit along z gives a half width of 3 and a half depth of 5,
    // and the door 5 m from the centre. An exit along x swaps the two.
    const Vec3 ladoLocal = absEach(zona.Rotacao.inverse() * zona.Lado);
    const bool larguraEmX = ladoLocal.x > ladoLocal.z;
    zona.MeiaLargura = larguraEmX ? zona.Meia.x : zona.Meia.z;
    zona.MeiaProfundidade = larguraEmX ? zona.Meia.z : zona.Meia.x;
    zona.Porta = zona.Centro + zona.Saida * zona.MeiaProfundidade;
    return zona;
}

// A box collider on the marker defines the zone, and is disabled once read so that it does not act
// as a solid body in the city. Without one, a default box stands on the floor below the marker.
// The ray starts 0.5 m above it and runs 30 m, so a floor up to 29.5 m below is found; failing
// that, the box stands at the marker's own height.
void ZonaDaGaragem::MedirACaixa() {
    if (const Ref<BoxCollider> caixa = Objeto->get<BoxCollider>()) {
        Centro = Objeto->transformPoint(caixa->center());
        Meia = absEach(Objeto->worldScale() * caixa->size()) / 2;
        caixa->setEnabled(false);
        return;
    }
    const auto chao = Physics::raycast(Objeto->position() + Vec3::up() * k_AlturaDoRaio, Vec3::down(),
                                       k_ComprimentoDoRaio, Physics::kDefaultMask, Triggers::Ignore);
    Meia = k_CaixaPadrao / 2;
    Centro = (chao ? chao->point : Objeto->position()) + Vec3::up() * Meia.y;
}

void ZonaDaGaragem::AcharOPortao(const Portoes& portoes) {
    // The limit shrinks to the nearest gate so far. A gate exactly 12 m away is out of reach, and
    // of two equally near the first is kept. Portao stays unset when none is close enough.
    float menor = k_AlcanceDoPortao;
    for (const Ref<PortaoBasculante>& portao : portoes) {
        const float distancia = distance(portao->transform()->position(), Centro);
        if (distancia >= menor) continue;
        menor = distancia;
        Portao = portao;
    }
}

Vec3 ZonaDaGaragem::DirecaoDaSaida() const {
    // The marker faces into the garage.
    if (!Portao) return -Objeto->forward();
    const Vec3 local = Rotacao.inverse() * (Portao->transform()->position() - Centro);
    // Each offset is divided by the half size of its axis, so a long garage does not bias the
    // choice. With half sizes of 3 in x and 6 in z and the gate at 2.5 and 4, x wins with 0.83
    // against 0.67, though 4 is the larger offset. The minimum keeps a flat box from dividing by
    // zero.
    const bool peloX =
        math::abs(local.x) / math::max(Meia.x, k_MenorMeia) > math::abs(local.z) / math::max(Meia.z, k_MenorMeia);
    return Rotacao * (peloX ? Vec3::right() * math::sign(local.x) : Vec3::forward() * math::sign(local.z));
}

// Measured in the box's own axes, with the borders included. The slack widens only the height,
// both above and below.
bool ZonaDaGaragem::Contem(Vec3 ponto, float folgaVertical) const {
    const Vec3 local = absEach(Rotacao.inverse() * (ponto - Centro));
    return local.x <= Meia.x && local.z <= Meia.z && local.y <= Meia.y + folgaVertical;
}

// Returns how many vehicles inside are not the player's and, when given a list, refills it with
// those that are.
int ZonaDaGaragem::Veiculos(std::vector<Ref<VeiculoDaGaragem>>* meus) const {
    if (meus) meus->clear();
    m_Vistos.clear();
    const std::span<Ref<Collider>> achados = *GenteEVeiculos::Buffer;
    // The search reaches 0.5 m beyond the box on each side, and Contem then decides by the centre.
    // In a box with a half size of 3.5, a vehicle centred 3.7 from the middle is found here but
    // not counted.
    const int quantos = Physics::overlap(Probe::box(Centro, Meia + Vec3::one() * k_FolgaDaBusca, Rotacao), achados,
                                         GenteEVeiculos::ComTrafego(), Triggers::Ignore);
    int outros = 0;
    for (const Ref<Collider>& colisor : achados.first(quantos)) {
        const Ref<RigidBody> corpo = colisor->body();
        // A body can have several colliders, so it is remembered at its first one and skipped at
        // the rest; otherwise one car would be counted repeatedly. People are skipped too.
        if (!corpo || !Incluir(m_Vistos, corpo) || corpo->getInParent<onfoot::CharacterMotor>()) continue;
        const Ref<VeiculoDaGaragem> meu = corpo->getInParent<VeiculoDaGaragem>();
        if (!Contem(meu ? meu->Centro() : corpo->worldCenterOfMass())) continue;
        if (!meu)
            ++outros;
        else if (meus)
            Incluir(*meus, meu);
    }
    if (!meus) return outros;
    // Those whose colliders are on other layers.
    for (const Ref<VeiculoDaGaragem>& meu : VeiculoDaGaragem::Todos())
        if (Contem(meu->Centro())) Incluir(*meus, meu);
    return outros;
}

} // namespace KelsaVeiculos
