/*
 * Tells where the player is and whether he is on foot, from references it keeps between calls.
 * `Jogador` and `APe` ask `Procurar` to fill in whichever are empty, and the position and distance
 * queries go through `Jogador` first. Searches are spaced out, so a lost reference can stay null
 * for a while.
 */
#include "game/jobs/dispatch/EstadoDoJogador.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/PilotoDoJet.h"

namespace KelsaDelivery {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;

constexpr float k_IntervaloDeProcura = 2;

} // namespace

EstadoDoJogador::EstadoDoJogador(Ref<Transform> jogador, Ref<LqmBikeDriveSource> moto)
    : m_Jogador(jogador), m_Moto(moto) {
    Procurar(true);
}

Ref<Transform> EstadoDoJogador::Jogador() {
    // A body that was switched off is dropped, so that the search can pick up the active one.
    if (m_Jogador && !m_Jogador->object()->activeInHierarchy()) m_Jogador = nullptr;
    if (!m_Jogador) Procurar(false);
    return m_Jogador;
}

Vec3 EstadoDoJogador::Posicao() {
    return Existe() ? m_Jogador->position() : Vec3();
}

float EstadoDoJogador::DistanciaAte(Vec3 ponto) {
    // `Existe` has just refreshed `m_Jogador`, so it can be read directly. Infinity makes any
    // "near enough" test fail when there is no player.
    return Existe() ? distance(m_Jogador->position().xz(), ponto.xz()) : math::kInfinity;
}

bool EstadoDoJogador::APe() {
    if (!m_Moto || !m_Carro || !m_Gerente) Procurar(false);
    if (KelsaEletricista::EscadaDriveSource::s_Ativa || KelsaJet::PilotoDoJet::Pilotando()) return false;
    // Any bike counts, not only the known one: he may have taken one that is not from his garage.
    const auto montada = [](const Ref<LqmBikeDriveSource>& moto) { return moto && moto->Montado(); };
    if (montada(m_Moto) || std::ranges::any_of(LqmBikeDriveSource::Ativas(), montada)) return false;
    if (KelsaVeiculos::VeiculoDaGaragem::AlgumPilotado()) return false;
    // A manager or car that was not found counts as not driving.
    return !(m_Gerente && m_Gerente->activePlayerVehicle) && !(m_Carro && m_Carro->Dirigindo());
}

void EstadoDoJogador::Procurar(bool agora) {
    // Unscaled time keeps the search going while game time is stopped. `agora` skips the wait but
    // still starts the next one.
    if (!agora && Time::unscaledNow() < m_ProximaProcura) return;
    m_ProximaProcura = Time::unscaledNow() + k_IntervaloDeProcura;
    if (!m_Jogador) m_Jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!m_Moto && !LqmBikeDriveSource::Ativas().empty()) m_Moto = LqmBikeDriveSource::Ativas().front();
    // Inactive objects are included, so a car that is switched off is found too.
    if (!m_Carro) m_Carro = Find::first<KelsaCarIntegration::VektDriveSource>(Inactive::Include);
    if (!m_Gerente) m_Gerente = Find::first<Vekt_SceneManager>();
}

} // namespace KelsaDelivery
