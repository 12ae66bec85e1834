/*
 * Keeps one shared set of control preferences, loaded from the settings store on first need, and
 * writes it into the game's objects. Sensitivities in percent become fractions, which pick a point
 * in a range for each steering or camera value. Applying a new set clamps it, pushes it to all
 * cars, bikes and look inputs found, raises the event and saves. Boot and scene loads push again,
 * while a single vehicle takes a shorter path that skips the search and the camera.
 */
#include "game/boot/settings/ConfiguracoesControles.h"

#include "engine/platform/Settings.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Axles.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/vehicles/Frota.h"

namespace KelsaUI {

namespace {

constexpr std::string_view k_Chave = "KelsaUI.Controles.";
constexpr int k_SensibilidadeMaxima = 100;
/// km/h. With a manual gearbox, one shift too many must not throw a moving car into reverse.
constexpr float k_TetoDaReManual = 5;

/// What a value is at the lowest and at the highest sensitivity.
struct Faixa {
    // Inicio may be above Fim, for a value that shrinks as the sensitivity grows.
    float Inicio, Fim;

    float Em(float sensibilidade) const { return math::lerp(Inicio, Fim, sensibilidade); }
};

// Runs downwards: at 65 percent the dead zone is 0.055, at 100 it is 0.02.
constexpr Faixa k_ZonaMortaDoCarro{0.12f, 0.02f};
constexpr Faixa k_RapidezDoCarro{0.5f, 1};
// At 65 percent the wheels turn up to 39.75.
constexpr Faixa k_AnguloDoCarro{30, 45};
constexpr Faixa k_RapidezDaMoto{2.5f, 8};
constexpr Faixa k_AnguloDaMoto{22, 38};
constexpr Faixa k_RapidezNoGrau{8, 22};
// The middle is not a factor of one: 50 percent gives 1.625.
constexpr Faixa k_MultiplicadorDaCamera{0.25f, 3};

// Read directly by the functions that write to objects, so Garantir or Aplicar must have run
// before them.
Static<EstadoControles> s_Atual;
Static<bool> s_Carregado;

std::string Chave(std::string_view nome) {
    return std::string(k_Chave).append(nome);
}

float Fracao(int porcento) {
    return float(porcento) / k_SensibilidadeMaxima;
}

// Stored numbers can be out of range: a steering form of 7 becomes 2, a sensitivity of -5 becomes
// 0. This also keeps the fractions within 0..1.
EstadoControles Sanear(EstadoControles estado) {
    estado.Direcao = math::clamp(estado.Direcao, EstadoControles::k_Setas, EstadoControles::k_Alavanca);
    estado.SensibilidadeDirecao = math::clamp(estado.SensibilidadeDirecao, 0, k_SensibilidadeMaxima);
    estado.SensibilidadeCamera = math::clamp(estado.SensibilidadeCamera, 0, k_SensibilidadeMaxima);
    return estado;
}

// Reads the store once; after that the copy in memory counts. A missing key falls back to its
// default.
void Garantir() {
    if (s_Carregado) return;
    s_Carregado = true;
    const EstadoControles padrao = ConfiguracoesControles::Padrao();
    s_Atual = Sanear({
        .Direcao = Settings::getInt(Chave("direcao"), padrao.Direcao),
        .SensibilidadeDirecao = Settings::getInt(Chave("sensdirecao"), padrao.SensibilidadeDirecao),
        .SensibilidadeCamera = Settings::getInt(Chave("senscamera"), padrao.SensibilidadeCamera),
        .Vibracao = Settings::getBool(Chave("vibracao"), padrao.Vibracao),
        .MarchaAutomatica = Settings::getBool(Chave("marchaauto"), padrao.MarchaAutomatica),
        .MarchaAutomaticaMoto = Settings::getBool(Chave("cambiomoto"), padrao.MarchaAutomaticaMoto),
    });
}

// The keys must match those in Garantir, or a saved choice would come back as its default.
void Salvar() {
    Settings::setInt(Chave("direcao"), s_Atual.Direcao);
    Settings::setInt(Chave("sensdirecao"), s_Atual.SensibilidadeDirecao);
    Settings::setInt(Chave("senscamera"), s_Atual.SensibilidadeCamera);
    Settings::setBool(Chave("vibracao"), s_Atual.Vibracao);
    Settings::setBool(Chave("marchaauto"), s_Atual.MarchaAutomatica);
    Settings::setBool(Chave("cambiomoto"), s_Atual.MarchaAutomaticaMoto);
    Settings::save();
}

// In manual, the minimum respects a car with a stricter limit of its own: 20 becomes 5, but 3
// stays 3. Pushing again changes nothing more.
void EscreverNoCambio(Vekt_Gearbox& cambio) {
    using Tipo = Vekt_Gearbox::TransmissionType;
    cambio.transmissionType = s_Atual.MarchaAutomatica ? Tipo::Automatic : Tipo::Manual;
    if (!s_Atual.MarchaAutomatica)
        cambio.maxSpeedToShiftReverse = math::min(cambio.maxSpeedToShiftReverse, k_TetoDaReManual);
}

void EscreverNoCarro(Ref<Vekt_CarController> carro, float sensibilidade) {
    if (!carro) return;
    if (const Ref<Vekt_Input> entrada = carro->Inputs())
        entrada->steeringDeadzone = k_ZonaMortaDoCarro.Em(sensibilidade);

    const Ref<Vekt_Axles> eixos = carro->AxleManager();
    if (!eixos) return;
    for (const Ref<Vekt_Axle>& eixo : eixos->Axles()) {
        // Axles that do not steer keep their own speed and angle.
        if (!eixo || !eixo->isSteer) continue;
        eixo->steerSpeed = k_RapidezDoCarro.Em(sensibilidade);
        eixo->maxSteerAngle = k_AnguloDoCarro.Em(sensibilidade);
    }
    if (const Ref<Vekt_Gearbox> cambio = carro->Gearbox()) EscreverNoCambio(*cambio);
}

// The values are set outright from the ranges, not scaled from what the bike has, so repeated
// pushes do not add up.
void EscreverNaMoto(Ref<Brivo_Pro::BrivoBikeController> moto, float sensibilidade) {
    if (!moto) return;
    moto->bikeSettings.useLerpTurning = true;
    moto->bikeSettings.turnLerpSpeed = k_RapidezDaMoto.Em(sensibilidade);
    moto->bikeSettings.maxTurnAngle = k_AnguloDaMoto.Em(sensibilidade);
    moto->bikeWheelie.steerResponse = k_RapidezNoGrau.Em(sensibilidade);
}

// Inactive cars are included, so one that is switched on later already has the settings.
void EscreverNosCarros(float sensibilidade) {
    for (const auto& carro : Find::all<Vekt_CarController>(Inactive::Include)) EscreverNoCarro(carro, sensibilidade);
}

void EscreverNasMotos(float sensibilidade) {
    for (const auto& moto : Find::all<Brivo_Pro::BrivoBikeController>(Inactive::Include))
        EscreverNaMoto(moto, sensibilidade);
}

void EscreverNaCamera(float sensibilidade) {
    for (const auto& entrada : Find::all<onfoot::CharacterInput>(Inactive::Include))
        entrada->lookSensitivity = k_MultiplicadorDaCamera.Em(sensibilidade);
}

// Writes to the shared settings asset, so the choice holds for all cars that read it and not for
// one vehicle.
void EscreverOTipoDeDirecao() {
    using Esquema = Vekt_Settings::MobileController;
    const Asset<Vekt_Settings> ajustes = Vekt_Settings::Instance();
    if (!ajustes) return;
    switch (s_Atual.Direcao) {
    case EstadoControles::k_Alavanca: ajustes->mobileController = Esquema::SteeringWheel; break;
    case EstadoControles::k_Analogico: ajustes->mobileController = Esquema::Joystick; break;
    // After the clamp in Sanear, only k_Setas gets here.
    default: ajustes->mobileController = Esquema::TouchScreen;
    }
}

// Cars and bikes share one sensitivity. Vibracao and MarchaAutomaticaMoto are not written to any
// object here; they are read through Atual(), and the event tells listeners to look again.
void Escrever() {
    EscreverNosCarros(Fracao(s_Atual.SensibilidadeDirecao));
    EscreverNasMotos(Fracao(s_Atual.SensibilidadeDirecao));
    EscreverNaCamera(Fracao(s_Atual.SensibilidadeCamera));
    EscreverOTipoDeDirecao();
    ConfiguracoesControles::AoMudar.raise();
}

} // namespace

Static<Event<>> ConfiguracoesControles::AoMudar;

EstadoControles ConfiguracoesControles::Atual() {
    Garantir();
    return s_Atual;
}

void ConfiguracoesControles::Aplicar(EstadoControles estado) {
    s_Atual = Sanear(estado);
    // Set before Escrever raises the event: a listener that calls Atual() would otherwise load the
    // old stored values over the new ones.
    s_Carregado = true;
    Escrever();
    Salvar();
}

void ConfiguracoesControles::Reaplicar() {
    Garantir();
    Escrever();
}

// The vehicle may also be among the live ones and be written twice, which gives the same result.
// The camera is left out, since a vehicle does not change it.
void ConfiguracoesControles::Reaplicar(Ref<SceneObject> veiculo) {
    const float sensibilidade = Fracao(Atual().SensibilidadeDirecao);
    for (const auto& carro : KelsaVeiculos::Frota::Vekt()) EscreverNoCarro(carro, sensibilidade);
    for (const auto& fonte : KelsaBikeIntegration::LqmBikeDriveSource::Ativas())
        if (fonte) EscreverNaMoto(fonte->m_BikeController, sensibilidade);
    if (veiculo) {
        EscreverNoCarro(veiculo->getInChildren<Vekt_CarController>(Inactive::Include), sensibilidade);
        EscreverNaMoto(veiculo->getInChildren<Brivo_Pro::BrivoBikeController>(Inactive::Include), sensibilidade);
    }
    EscreverOTipoDeDirecao();
    AoMudar.raise();
}

// The first push reaches what is already loaded, the handler what comes later. Removing it first
// avoids a double subscription.
void ConfiguracoesControles::NoBoot() {
    Reaplicar();
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
}

// Objects that arrive with a scene carry their own values until this push.
void ConfiguracoesControles::AoCarregarCena(Scene, LoadMode) {
    Reaplicar();
}

} // namespace KelsaUI
