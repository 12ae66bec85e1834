/*
 * Gives one button two actions: letting go after a short press moves to the next view, and holding
 * it for two seconds calls CameraDaViatura once, with the finger still down. A flag shared by both
 * makes the release after a long hold do nothing more.
 */
#include "game/controls/BotaoDeCamera.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/cameras/CamerasDaMoto.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/CarroDoJogador.h"
#include "game/police/CameraDaViatura.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/jet/PilotoDoJet.h"

namespace KelsaControles {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaJet::PilotoDoJet;
using ZavivuvAzuv::CameraDaViatura;

constexpr float k_ApertoLongo = 2;

Static<Ref<BotaoDeCamera>> s_Instancia;

} // namespace

void BotaoDeCamera::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Botao de Camera", CriarSozinho);
}

void BotaoDeCamera::onUpdate() {
    if (!m_Botao && HoraDeTentar())
        m_Botao = BotaoDoVeiculo("Botao CAMERAS",
                                 Placement::at(anchor::kTopRight, anchor::kCenter, {-86.5f, -188}, {87, 68}), "camera");
    if (!m_Botao) return;

    const bool mostrar = LqmBikeDriveSource::Montada() || PilotoDoJet::Pilotando() || CarroDoJogador();
    m_Botao->object()->setActive(mostrar);
    if (!mostrar || Time::scale() <= 0) {
        // While hidden or paused, the flag lasts as long as the button is held, so a long hold
        // that spans a pause does not act twice.
        if (!m_Botao->Apertado()) m_LongoJaAgiu = false;
        return;
    }

    if (!m_LongoJaAgiu && m_Botao->TempoSegurando() >= k_ApertoLongo) {
        m_LongoJaAgiu = true;
        CameraDaViatura::EntrarSegurando();
    }
    // The flag is read and cleared just on a release, which readies it for the next press.
    if (m_Botao->ConsumirOSolto() && !std::exchange(m_LongoJaAgiu, false)) ProximaVista();
}

// The first match wins: CameraDaViatura, then the jet, the bike and the car.
void BotaoDeCamera::ProximaVista() {
    if (CameraDaViatura::Trocar()) return;
    if (const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual())
        piloto->TrocarCamera();
    else if (LqmBikeDriveSource::Montada())
        KelsaBikeIntegration::CamerasDaMoto::ProximaDaMotoAtiva();
    else if (const Ref<Vekt_SceneManager> gerente = KelsaVeiculos::Frota::GerenteVkt();
             gerente && gerente->activePlayerVehicle)
        gerente->ChangeCamera();
}

} // namespace KelsaControles
