// The guard's return from the sea, and its watch over the bikes that nobody rides.
#include "game/bike/falls/GuardaDoLimbo.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/falls/limbo/Texto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/VeiculoNoRespawn.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/TelaDoJet.h"

namespace KelsaBikeIntegration {
namespace {

using KelsaJet::AguaDoMar;
using limbo::Um;

constexpr float k_JanelaDaMoto = 20;
// The fourth rescue within k_JanelaDaMoto seconds of the first makes ConferirMoto give up on that
// bike for a while.
constexpr int k_SalvamentosDaMoto = 4;
constexpr float k_DescansoDaMoto = 60;
constexpr float k_RaioDaMoto = 400;

} // namespace

// Zero also stands for no sea, a point more than k_PertoDoNivel above its level, and a point
// outside it, so a high bridge over the water reads as dry.
float GuardaDoLimbo::AguaEm(Vec3 p) const {
    if (!AguaDoMar::Existe() || p.y > AguaDoMar::Nivel() + k_PertoDoNivel || !AguaDoMar::NoMar(p)) return 0;
    return AguaDoMar::Profundidade(p);
}

bool GuardaDoLimbo::DentroDoMar(Vec3 p, Modo modo, float& agua) const {
    agua = AguaEm(p);
    return agua > (modo == Modo::Moto ? k_AguaNaMoto : k_AguaNoCarro);
}

// Uses the same gate as AguaEm, so high or inland points pass without a look at the bottom. Inside
// the sea the bottom must be found and stand at least k_AcimaDoMar above the level.
bool GuardaDoLimbo::TerraFirme(Vec3 p) const {
    if (!AguaDoMar::Existe() || p.y > AguaDoMar::Nivel() + k_PertoDoNivel || !AguaDoMar::NoMar(p)) return true;
    float fundo = 0;
    return AguaDoMar::Fundo(p, fundo) && fundo >= AguaDoMar::Nivel() + k_AcimaDoMar;
}

bool GuardaDoLimbo::EscolherTerra(Vec3 de, Ponto& volta) const {
    for (int i = 0; i < m_QuantosPontos; ++i) {
        // Walks the ring from newest to oldest. Adding k_Pontos keeps the left side of % from
        // going negative: in a ring of 8 with the newest at 1, i = 3 gives (1 - 3 + 8) % 8 = 6.
        const Ponto& ponto = m_Pontos[(m_MaisNovo - i + k_Pontos) % k_Pontos];
        if ((ponto.Onde - de).flat().lengthSquared() < k_TerraLonge * k_TerraLonge) continue;
        if (!TerraFirme(ponto.Onde)) continue;
        volta = ponto;
        return true;
    }
    return false;
}

Routine GuardaDoLimbo::VoltarDoMar(Modo modo, Ref<SceneObject> jogador, Ref<Transform> corpo, Ref<RigidBody> rigido,
                                   Ref<KelsaCarIntegration::VektDriveSource> carro, Vec3 p, float agua) {
    // While this is set ConferirJogador stops observing, so no second return and no fall rescue of
    // the player starts during the fade.
    m_VoltandoDoMar = true;
    ++limbo::VoltasDoMar();
    // Copied because ConferirJogador clears m_MotoDoJogador at every check, and checks go on while
    // this routine waits.
    const Ref<LqmBikeDriveSource> moto = m_MotoDoJogador;
    const std::string nota = modo == Modo::Moto ? GarupaDe(moto) : CarretinhasDe(carro);
    {
        Routine escurecer = KelsaJet::TelaDoJet::Escurecer(0.45f);
        co_await escurecer;
    }
    // The player may leave the vehicle during the fade, so it is moved only if he still rides or
    // drives it. Otherwise the steps after this block still clear the screen and the flags.
    const bool segue =
        jogador && corpo &&
        (modo == Modo::Moto ? moto && moto->Piloto() == jogador && moto->Montado() : carro && carro->Dirigindo());
    if (segue) {
        const Vec3 c = corpo->position();
        Ponto volta;
        const char* rotulo = nullptr;
        if (EscolherTerra(c, volta))
            rotulo = ", no ultimo ponto seco";
        else if (RuaMaisPerto(c, corpo.get(), volta))
            rotulo = ", na rua mais perto";
        if (!rotulo) {
            Registrar(fmt::format("[Limbo] {} entrou no mar em {} e nao ha terra seca nem rua para voltar: fica onde "
                                  "esta.",
                                  NomeDoJogador(), Um(p)),
                      jogador.get(), true, false);
        } else {
            const Vec3 ate = (volta.Onde - c).flat();
            // Turns the vehicle from the water towards the land: an offset of (5, 0, 5) gives 45
            // degrees, measured from +Z towards +X. Within 1 m the direction means little, so the
            // point's stored heading is used.
            const float rumo = ate.lengthSquared() > 1 ? std::atan2(ate.x, ate.z) * math::kRadToDeg : volta.Rumo;
            const Vec3 antes = corpo->position();
            if (modo == Modo::Carro) {
                const std::optional<KelsaVeiculos::VeiculoNoRespawn> registro =
                    KelsaVeiculos::VeiculoNoRespawn::DoJogador(jogador);
                if (registro && registro->Carro) {
                    registro->MoverCarro(jogador, m_Locomocao, volta.Onde, Quat::angleAxis(rumo, Vec3::up()));
                } else {
                    MoverCorpo(*corpo, rigido.get(), volta.Onde + Vec3::up() * 0.6f);
                    corpo->setRotation(Quat::angleAxis(rumo, Vec3::up()));
                }
            } else {
                MoverMoto(moto, *corpo, rigido.get(), volta.Onde + Vec3::up() * alturaDeRecolocar, rumo);
            }
            Physics::sync();
            AvisarCameras(corpo.get(), corpo->position() - antes);
            Registrar(fmt::format("[Limbo] {}{}{}: entrou no mar ({:.2f} m de agua em {}); fade e de volta para a "
                                  "terra em {}{} (volta do mar {}).",
                                  NomeDoJogador(), modo == Modo::Carro ? " de carro" : " de moto", nota, agua, Um(p),
                                  Um(volta.Onde), rotulo, limbo::VoltasDoMar()),
                      jogador.get(), false, false);
        }
    }
    const float ate = Time::unscaledNow() + 0.3f;
    while (Time::unscaledNow() < ate) co_await nextFrame();
    {
        Routine clarear = KelsaJet::TelaDoJet::Clarear(0.6f);
        co_await clarear;
    }
    // Without this reset the next check could compare with the position in the water, take the
    // jump for another system's move and forget the safe points.
    m_TemAnterior = false;
    m_NoArDesde = -1;
    m_VoltandoDoMar = false;
}

bool GuardaDoLimbo::HaChaoAbaixo(Vec3 p, const Transform* moto) {
    const std::span<RayHit> toques = limbo::Toques();
    const int quantos =
        Physics::raycastAll(p + Vec3::up() * 0.2f, Vec3::down(), toques, k_RaioDaMoto, Layers::kAll, Triggers::Ignore);
    for (const RayHit& toque : toques.first(quantos))
        if (toque.collider && !toque.collider->transform()->isChildOf(moto)) return true;
    // A full buffer may have left hits out, so it counts as ground and the bike is not moved.
    return quantos == int(toques.size());
}

void GuardaDoLimbo::ConferirMoto(LqmBikeDriveSource& ponte) {
    const Ref<Brivo_Pro::BrivoBikeController> moto = ponte.Controlador();
    Transform& corpo = *moto->transform();
    const Ref<RigidBody> rigido = moto->bikeReferences.BikeRb;
    const auto [achada, nova] = m_Fichas.try_emplace(moto);
    Ficha& ficha = achada->second;
    // The position at the first check is the reference height until the bike has touched ground
    // once.
    if (nova) ficha.Inicial = corpo.position();

    const float agora = Time::now();
    if (ficha.Desistiu) {
        if (agora - ficha.PrimeiroSalvamento < k_DescansoDaMoto) return;
        ficha.Desistiu = false;
        ficha.Salvamentos = 0;
    }
    if (moto->bikeIsGrounded) {
        ficha.UltimoChao = corpo.position();
        ficha.TemChao = true;
        ficha.SemChaoDesde = -1;
        return;
    }
    if (ficha.SemChaoDesde < 0) {
        ficha.SemChaoDesde = agora;
        return;
    }
    if (agora - ficha.SemChaoDesde < tempoNoAr) return;

    const Vec3 referencia = ficha.TemChao ? ficha.UltimoChao : ficha.Inicial;
    const Vec3 onde = corpo.position();
    const float queda = referencia.y - onde.y;
    const float vy = rigido ? rigido->velocity().y : 0;
    // A rescue needs a deep enough drop, a vertical speed no higher than quedaQueSalva and nothing
    // but the bike itself below. The ray comes last, so it is cast only when the two cheap tests
    // pass.
    if (queda < profundidadeDeLimbo || vy > quedaQueSalva || HaChaoAbaixo(onde, &corpo)) return;
    std::string teto;
    // A drop short of k_QuedaForaDoMapa needs map overhead as further proof that the bike is under
    // the world; a deeper one is proof enough.
    if (queda < k_QuedaForaDoMapa && !MapaPorCima(onde, &corpo, nullptr, teto)) return;

    // Rescues at 0, 6, 12 and 18 s share one window and reach the limit; one at 21 s would open a
    // new window and count as the first.
    if (ficha.Salvamentos == 0 || agora - ficha.PrimeiroSalvamento > k_JanelaDaMoto) {
        ficha.Salvamentos = 0;
        ficha.PrimeiroSalvamento = agora;
    }
    ++ficha.Salvamentos;
    const Vec3 alvo = referencia + Vec3::up() * alturaDeRecolocar;
    MoverCorpo(corpo, rigido.get(), alvo);
    ficha.SemChaoDesde = -1;
    Registrar(fmt::format("[KelsaBike] LIMBO: {} caiu {:.1f} m abaixo do {} (vy {:.1f} m/s, em {}); recolocada em {} "
                          "({}/{})",
                          moto->object()->name(), queda, ficha.TemChao ? "ultimo chao" : "ponto onde nasceu", vy,
                          Um(onde), Um(alvo), ficha.Salvamentos, k_SalvamentosDaMoto),
              moto.get(), true, false);
    if (ficha.Salvamentos >= k_SalvamentosDaMoto) {
        ficha.Desistiu = true;
        // Ties the figures written out in the message to the constants, so changing either one
        // stops the build until the text is changed too.
        static_assert(k_SalvamentosDaMoto == 4 && k_JanelaDaMoto == 20, "the line below names them");
        Registrar(fmt::format("[KelsaBike] LIMBO: {} caiu 4 vezes em 20 s a partir de {}: esse ponto nao tem chao. Por "
                              "1 min nao salvo mais esta moto.",
                              moto->object()->name(), Um(referencia)),
                  moto.get(), false, true);
    }
}

} // namespace KelsaBikeIntegration
