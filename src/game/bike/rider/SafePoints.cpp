// Finds where a rider who gets off, or gets up, can stand: on real ground, inside nothing, and on this side of walls.

#include "game/bike/falls/GuardaDoLimbo.h"
#include "game/bike/rider/Comum.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace KelsaBikeIntegration {
namespace {

/// Layers 8-12, 15-17, 26, 30 and 31: vehicles and people.
constexpr LayerMask k_NaoEChaoDaSaida = 0xC4039F00;
constexpr LayerMask k_CamadasDaMoto =
    Layers::bit(LqmBikeDriveSource::k_BlockerLayer) | Layers::bit(LqmBikeDriveSource::k_SolidLayer);
// Ground may lie up to 0.9 above the point asked for, or 0.6 below it.
constexpr float k_SaidaChaoAcima = 0.9f;
constexpr float k_SaidaChaoAbaixo = 0.6f;
constexpr float k_NormalDeChaoFirme = 0.64f; ///< About 50 degrees.
constexpr float k_AlturaDoTronco = 0.9f;
// Seconds for which VigiarSaidaDaMoto keeps watch after he is put down.
constexpr float k_RedeDaSaida = 3;
// How far from the fallen body, in plan, he may be made to get up.
constexpr float k_TomboNoMaximo = 3.5f;
constexpr float k_LongeDoBanco = 1;

/// Outward from the flank (x) and along the bike (y), nearest first.
constexpr Vec2 s_DesviosDaSaida[] = {
    {0.2, 0},    {0, -0.3},   {0, 0.3},   {0.2, 0.3},   {0.2, -0.3}, {0.45, 0},  {0.45, -0.3}, {0.45, 0.3}, {0, 0.6},
    {0, -0.6},   {0.2, -0.6}, {0.2, 0.6}, {0.45, -0.6}, {0.45, 0.6}, {0.8, 0},   {0.8, 0.3},   {0.8, -0.3}, {0.8, 0.6},
    {0.8, -0.6}, {0, -1},     {0, 1},     {0.2, 1},     {0.2, -1},   {0.45, -1}, {0.45, 1},    {0.8, -1},   {0.8, 1}};
// Behind and ahead of the seat, for when neither side has room.
constexpr float k_AoLongoDaMoto[] = {-1.5f, 1.7f, -1.9f, 2.1f};
constexpr float k_ForaDaCarretinha[] = {0.45f, 0.65f, 0.85f, 1.1f, 1.4f};
constexpr float k_AoLongoNaCarretinha[] = {0, -0.4f, 0.4f, -0.8f, 0.8f};
constexpr float k_RaiosDoTombo[] = {0.5f, 1, 1.6f, 2.4f, 3.2f};
constexpr float k_AngulosDoTombo[] = {0, 45, -45, 90, -90, 135, -135, 180};

using Toques = std::array<RayHit, 16>;

/// Where any rider was last put down safely.
Static<std::optional<Vec3>> s_UltimaSaida;

// Something physics can push around. Kinematic bodies and plain scenery count as firm.
bool Solto(const RayHit& toque) {
    return toque.body && !toque.body->isKinematic();
}

/// No more than a step and a gentle slope above or below.
bool NoMesmoNivel(Vec3 a, Vec3 b) {
    // Points 2 apart in plan may differ by 1.07 in height (0.72 + 0.35); one straight above the
    // other, by only 0.35.
    return math::abs(a.y - b.y) <= DistanciaNoPlano(a, b) * 0.36f + 0.35f;
}

bool PertoDoCorpo(Vec3 ponto, Vec3 corpo) {
    return DistanciaNoPlano(ponto, corpo) <= k_TomboNoMaximo;
}

/// Whether every find is harmless. A full buffer may hide one that is not.
template <class Achados, class Teste> bool SoInofensivos(const Achados& achados, int quantos, Teste inofensivo) {
    return quantos < int(achados.size()) && std::all_of(achados.begin(), achados.begin() + quantos, inofensivo);
}

} // namespace

// What he may not stand inside. The layer of the shells is added, so that another bike blocks him
// too; this one is filtered out by EDaMoto.
LayerMask LqmBikeDriveSource::MascaraSolidaDaSaida(Personagem personagem) {
    const Ref<CharacterMotor> locomocao = personagem ? personagem->get<CharacterMotor>() : nullptr;
    return locomocao ? locomocao->solidLayers() | Layers::bit(k_SolidLayer) : Physics::kDefaultMask;
}

// Vehicles and people are taken out here, so their tops are no ground, yet they can still block
// through MascaraSolidaDaSaida.
LayerMask LqmBikeDriveSource::MascaraDoChaoDaSaida(Personagem personagem) {
    return MascaraSolidaDaSaida(personagem) & ~k_NaoEChaoDaSaida;
}

// Both tests are needed: a collider may hang under the bike without sharing its body, or share the
// body from elsewhere.
bool LqmBikeDriveSource::EDaMoto(const Collider& colisor) const {
    return (m_Rigidbody && colisor.body() == m_Rigidbody) || colisor.transform()->isChildOf(transform());
}

bool LqmBikeDriveSource::EDaMotoOuDoPersonagem(const Collider& colisor, Personagem personagem) const {
    return EDaMoto(colisor) || (personagem && colisor.transform()->isChildOf(personagem->transform()));
}

/// The hits come nearest first. Loose things are no ground.
std::optional<RayHit> LqmBikeDriveSource::MaisPertoValido(std::span<const RayHit> toques, Personagem personagem) const {
    // A hit at distance zero lies at the probe's own start and tells nothing about the ground
    // below.
    for (const RayHit& toque : toques)
        if (toque.distance > 0 && !EDaMotoOuDoPersonagem(*toque.collider, personagem) && !Solto(toque)) return toque;
    return std::nullopt;
}

std::optional<RayHit> LqmBikeDriveSource::ChaoFirmeAbaixo(Vec3 de, float alcance, Personagem personagem) const {
    Toques toques;
    const int quantos =
        Physics::raycastAll(de, Vec3::down(), toques, alcance, MascaraDoChaoDaSaida(personagem), Triggers::Ignore);
    return MaisPertoValido(std::span(toques).first(quantos), personagem);
}

// For a point at height 5, the ray runs from 5.9 down to 4.4.
std::optional<Vec3> LqmBikeDriveSource::ChaoDoPersonagem(Vec3 ponto, Personagem personagem) const {
    constexpr float k_Alcance = k_SaidaChaoAcima + k_SaidaChaoAbaixo;
    const Vec3 de = Acima(ponto, k_SaidaChaoAcima);
    std::optional<RayHit> chao = ChaoFirmeAbaixo(de, k_Alcance, personagem);
    if (!chao) {
        // The ray may have gone down a crack.
        Toques toques;
        const int quantos = Physics::sweepAll(Probe::sphere(de, 0.15f), Vec3::down(), toques, k_Alcance,
                                              MascaraDoChaoDaSaida(personagem), Triggers::Ignore);
        chao = MaisPertoValido(std::span(toques).first(quantos), personagem);
    }
    // If the nearest ground is too steep the point is refused; nothing beneath it is tried.
    return chao && chao->normal.y >= k_NormalDeChaoFirme ? std::optional(chao->point) : std::nullopt;
}

// Returns the ground found near `ponto`, not `ponto` itself, and only if a standing body fits
// there. The first check overlooks the bike and the person; unless `encostadoNaMoto` is set, a
// second one makes sure that his torso is not inside the bike.
std::optional<Vec3> LqmBikeDriveSource::PontoDeSaidaSeguro(Vec3 ponto, Personagem personagem,
                                                           bool encostadoNaMoto) const {
    const std::optional<Vec3> chao = ChaoDoPersonagem(ponto, personagem);
    if (!chao) return std::nullopt;
    std::array<Ref<Collider>, 32> achados;
    const int emVolta = Physics::overlap(CorpoEmPe(*chao), achados, MascaraSolidaDaSaida(personagem), Triggers::Ignore);
    if (!SoInofensivos(achados, emVolta,
                       [&](const auto& colisor) { return EDaMotoOuDoPersonagem(*colisor, personagem); }))
        return std::nullopt;
    if (encostadoNaMoto) return chao;

    // Kept off the ground, so that low parts of the bike beside his feet do not rule the point
    // out.
    const Probe tronco = Probe::capsule(Acima(*chao, 0.6f), Acima(*chao, 1.5f), 0.3f);
    const int noTronco = Physics::overlap(tronco, achados, k_CamadasDaMoto, Triggers::Ignore);
    // The rider's shell fills the space over the seat and not the bike's own body, so it is let
    // through.
    const auto foraDaMoto = [&](const auto& colisor) { return !EDaMoto(*colisor) || colisor == m_Cascas.doPiloto; };
    return SoInofensivos(achados, noTronco, foraDaMoto) ? chao : std::nullopt;
}

// Unlike in PontoDoTomboServe, loose things block the way here as well.
bool LqmBikeDriveSource::LinhaLivre(Vec3 de, Vec3 ate, Personagem personagem) const {
    // Too short to give the sweep a direction.
    if (distance(de, ate) < 0.01f) return true;
    Toques toques;
    const int quantos = Physics::sweepAll(Probe::sphere(de, 0.2f), ate - de, toques, distance(de, ate),
                                          MascaraSolidaDaSaida(personagem), Triggers::Ignore);
    return SoInofensivos(toques, quantos,
                         [&](const RayHit& toque) { return EDaMotoOuDoPersonagem(*toque.collider, personagem); });
}

// Accepts a place only if he can stand there, it is about level with `raiz`, and nothing firm lies
// between the two at torso height. The last test keeps him from getting up on the far side of a
// wall.
std::optional<Vec3> LqmBikeDriveSource::PontoDoTomboServe(Vec3 ponto, Vec3 raiz, Personagem personagem) const {
    const std::optional<Vec3> chao = PontoDeSaidaSeguro(ponto, personagem, false);
    if (!chao || !NoMesmoNivel(*chao, raiz)) return std::nullopt;
    if (distance(*chao, raiz) < 0.01f) return chao;
    Toques toques;
    const int quantos = Physics::raycastAll(Acima(raiz, k_AlturaDoTronco), *chao - raiz, toques, distance(*chao, raiz),
                                            MascaraSolidaDaSaida(personagem), Triggers::Ignore);
    const auto naoTapa = [&](const RayHit& toque) {
        // A loose thing in between is no wall, so it does not spoil the place.
        return EDaMotoOuDoPersonagem(*toque.collider, personagem) || Solto(toque);
    };
    return SoInofensivos(toques, quantos, naoTapa) ? chao : std::nullopt;
}

/// `ponto` itself, else in rings around the body starting away from the bike, else anywhere near that is known.
std::optional<Vec3> LqmBikeDriveSource::PontoSeguroDoTombo(Personagem personagem, Vec3 raiz, Vec3 corpo,
                                                           Vec3 ponto) const {
    if (const std::optional<Vec3> chao = PontoDoTomboServe(ponto, raiz, personagem)) return chao;
    const Vec3 daMoto = (corpo - transform()->position()).flat();
    // A body right on top of the bike gives no direction, so the search starts behind the bike.
    const Vec3 paraFora = daMoto.length() > 0.01f ? daMoto.normalized() : -BikeFlatForward();
    // The inner ring is used up before the next one, and in each ring the angles spread from
    // straight outward to both sides, so he is moved as little as possible and towards the bike
    // last.
    for (const float raio : k_RaiosDoTombo) {
        for (const float angulo : k_AngulosDoTombo) {
            const Vec3 candidato = corpo + Quat::angleAxis(angulo, Vec3::up()) * paraFora * raio;
            if (const std::optional<Vec3> chao = PontoDoTomboServe(candidato, raiz, personagem)) return chao;
        }
    }
    // The dot product tells which side of the bike the body is on: negative is the left, and that
    // side is tried first.
    if (const auto livre = PontoLivrePerto(personagem, dot(EixosNoPlano().direita, daMoto) < 0 ? -1 : 1)) {
        // Tested again, because PontoLivrePerto accepts places right against the bike, and
        // measures from the seat, not from the body.
        const std::optional<Vec3> chao = PontoDeSaidaSeguro(livre->ponto, personagem, false);
        if (chao && PertoDoCorpo(*chao, corpo)) return chao;
    }
    return UltimoPontoSeguro(personagem, corpo, k_TomboNoMaximo);
}

// The level and line tests of PontoLivrePerto and the offsets of its search are all taken from
// this point.
Vec3 LqmBikeDriveSource::CentroDaSaida() const {
    return GroundUnder(BancoDeReferencia(), transform()->position().y);
}

float LqmBikeDriveSource::DistanciaDoFlanco() {
    const float deLado = math::abs(s_QuadrilDaPostura.x);
    // A hip offset outside 0.2 to 1 is not believed: 0.3 is used as it is, 0 becomes 0.42.
    return deLado > 0.2f && deLado < 1 ? deLado : 0.42f;
}

// `lado` is 1 for the right and -1 for the left. Nothing is checked here, so the place may be
// blocked.
Vec3 LqmBikeDriveSource::FlancoNominal(int lado) const {
    return CentroDaSaida() + EixosNoPlano().direita * (DistanciaDoFlanco() * lado);
}

std::optional<Vec3> LqmBikeDriveSource::FlancoSeguro(int lado, Personagem personagem) const {
    // He stands against the bike at the mount point, so touching it is allowed here.
    return MountSideClear(lado, personagem) ? PontoDeSaidaSeguro(MountPointGround(lado), personagem, true)
                                            : std::nullopt;
}

// Tries the whole table on the preferred side, then on the other, and only then the places in line
// with the bike. The first that serves is returned with its side.
std::optional<LqmBikeDriveSource::PontoDeLado> LqmBikeDriveSource::PontoLivrePerto(Personagem personagem,
                                                                                   int ladoPreferido) const {
    if (!personagem) return std::nullopt;
    const Vec3 centro = CentroDaSaida();
    const Eixos eixos = EixosNoPlano();
    const auto servir = [&](float deLado, float aoLongo, bool encostado) -> std::optional<Vec3> {
        const Vec3 candidato = centro + eixos.direita * deLado + eixos.frente * aoLongo;
        const std::optional<Vec3> chao = PontoDeSaidaSeguro(candidato, personagem, encostado);
        // The line starts over the seat at torso height, so a place with room to stand is still
        // refused when a wall parts it from the bike.
        const bool serve = chao && NoMesmoNivel(*chao, centro) &&
                           LinhaLivre(Acima(centro, k_AlturaDoTronco), Acima(*chao, k_AlturaDoTronco), personagem);
        return serve ? chao : std::nullopt;
    };
    for (const int lado : {ladoPreferido, -ladoPreferido}) {
        for (const Vec2 desvio : s_DesviosDaSaida) {
            // Of the table, only {0, -0.3} and {0, 0.3} pass; farther along or out, his torso must
            // be clear of the bike.
            const bool noFlanco = desvio.x < 0.01f && math::abs(desvio.y) < 0.35f;
            if (const auto chao = servir((DistanciaDoFlanco() + desvio.x) * lado, desvio.y, noFlanco))
                return PontoDeLado{*chao, lado};
        }
    }
    for (const float aoLongo : k_AoLongoDaMoto)
        if (const auto chao = servir(0, aoLongo, false)) return PontoDeLado{*chao, ladoPreferido};
    return std::nullopt;
}

// Falls back on places known from before. The first that still holds wins, not the nearest, and
// `s_UltimaSaida` comes last. Each is tested again, as something may stand there by now.
std::optional<Vec3> LqmBikeDriveSource::UltimoPontoSeguro(Personagem personagem, std::optional<Vec3> centro,
                                                          float maximo) const {
    if (!personagem) return std::nullopt;
    constexpr size_t k_PontosDoGuarda = 8;
    // One slot more than GuardaDoLimbo is given, so that `s_UltimaSaida` fits even when it fills
    // its share.
    std::array<Vec3, k_PontosDoGuarda + 1> conhecidos;
    int quantos = GuardaDoLimbo::PontosSeguros(std::span(conhecidos).first(k_PontosDoGuarda));
    if (s_UltimaSaida) conhecidos[quantos++] = s_UltimaSaida.value();

    const Vec3 banco = CentroDaSaida();
    for (const Vec3& ponto : std::span(conhecidos).first(quantos)) {
        // Places close to the seat are passed over. The upper limit is measured from `centro` if
        // given, else from the seat.
        if (DistanciaNoPlano(ponto, banco) < k_LongeDoBanco || DistanciaNoPlano(ponto, centro.value_or(banco)) > maximo)
            continue;
        if (const std::optional<Vec3> chao = PontoDeSaidaSeguro(ponto, personagem, false)) return chao;
    }
    return std::nullopt;
}

// Arms a way off to the outer side and returns true, or returns false with nothing armed when
// there is no outer side or no place serves. With the default flank of 0.42, the first try lies
// 0.87 from the seat.
bool LqmBikeDriveSource::SaidaDaCarretinha(Personagem personagem) {
    using KelsaJet::CarretinhaDoJet;
    const Eixos eixos = EixosNoPlano();
    const int lado = CarretinhaDoJet::LadoDeFora(*transform(), eixos.direita);
    if (lado == 0) return false;
    const Vec3 flanco = FlancoNominal(lado);
    for (const float paraFora : k_ForaDaCarretinha) {
        for (const float aoLongo : k_AoLongoNaCarretinha) {
            const Vec3 candidato = flanco + eixos.direita * (paraFora * lado) + eixos.frente * aoLongo;
            if (!CarretinhaDoJet::ForaDaCacamba(candidato)) continue;
            const std::optional<Vec3> chao = PontoDeSaidaSeguro(candidato, personagem, false);
            // The ground found can be at another height than the candidate, so it must pass the
            // same test.
            if (!chao || !CarretinhaDoJet::ForaDaCacamba(*chao)) continue;
            ArmarSaidaLonge({*chao, lado});
            return true;
        }
    }
    return false;
}

// Kept in the bike's own space, so it moves along with the bike, whereas `longeMundo` stays put in
// the world.
void LqmBikeDriveSource::ArmarSaidaPerto(Vec3 ponto) {
    m_Saida.pertoLocal = transform()->inverseTransformPoint(ponto);
}

void LqmBikeDriveSource::ArmarSaidaLonge(PontoDeLado saida) {
    m_ExitSide = saida.lado;
    m_Saida.longeMundo = saida.ponto;
    // The clip still needs somewhere to end, and a withdrawn mount point is left wherever it last was.
    const Ref<Transform> ponto = MountPoint(saida.lado);
    if (!ponto || !ponto->object()->activeSelf()) ArmarSaidaPerto(FlancoNominal(saida.lado));
}

/// Puts him there, and watches for a while that he does not drop through.
void LqmBikeDriveSource::ArmarRedeDaSaida(CharacterMotor& locomocao, const Pose& lugar, bool seguro) {
    locomocao.setPlatform(nullptr);
    locomocao.place(lugar.position, lugar.rotation, k_SemCortar);
    // An unsure place is not remembered, because UltimoPontoSeguro offers this one to any later
    // rider.
    if (seguro) s_UltimaSaida = lugar.position;
    // VigiarSaidaDaMoto reads this, and brings him back to `lugar` if he falls through.
    m_Rede = {&locomocao, lugar, Time::now() + k_RedeDaSaida};
}

} // namespace KelsaBikeIntegration
