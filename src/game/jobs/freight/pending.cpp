/*
 * Answers the freight job's questions with fixed values: no depots, no manager, no offer, and a
 * state that is offline. The actions have empty bodies, so calling them changes nothing. The job's
 * record is the exception, being built on request and then kept.
 */
#include "game/jobs/freight/CarretoManager.h"
#include "game/jobs/freight/CarretoTransportadora.h"

namespace KelsaCarreto {

// The empty vector is static because a reference is returned: a plain local would be gone before
// the caller read it.
const std::vector<Ref<CarretoTransportadora>>& CarretoTransportadora::Todas() {
    static const std::vector<Ref<CarretoTransportadora>> vazia;
    return vazia;
}

std::string CarretoTransportadora::Nome() const {
    return name();
}

Vec3 CarretoTransportadora::Posicao() const {
    return transform()->position();
}

bool CarretoEstado::ComCarga(EstadoDoCarreto estado) {
    return false;
}

int CarretoEstado::Etapa(EstadoDoCarreto estado) {
    return -1;
}

std::string CarretoEstado::Instrucao(EstadoDoCarreto estado) {
    return {};
}

std::string CorridaDeCarreto::NomeDaTransportadora() const {
    return "Transportadora";
}

std::string CorridaDeCarreto::EnderecoDaOrigem() const {
    return "-";
}

std::string CorridaDeCarreto::EnderecoDoDestino() const {
    return "-";
}

std::string CorridaDeCarreto::NomeDoCaminhao() const {
    return "Caminhão";
}

float CorridaDeCarreto::MudancaKm() const {
    return 0;
}

std::string CorridaDeCarreto::Pagamento() const {
    return {};
}

// The first call builds the record inside the static optional and later calls return that same
// one, so every caller shares its counts.
KelsaTrabalhos::FichaDeTrabalho& CarretoManager::Ficha() {
    // Its own keys already, so that the phone shows what the job will count.
    static Static<std::optional<KelsaTrabalhos::FichaDeTrabalho>> s_Ficha;
    return s_Ficha ? s_Ficha.value() : s_Ficha.emplace("KelsaCarreto.perfil.");
}

// Null means neither offer nor job, so callers must test the pointer before reading a fare through
// it.
const CorridaDeCarreto* CarretoManager::Frete() const {
    return nullptr;
}

bool CarretoManager::Online() const {
    return false;
}

void CarretoManager::FicarOnline() {}

void CarretoManager::FicarOffline() {}

void CarretoManager::Aceitar() {}

void CarretoManager::Recusar() {}

void CarretoManager::Cancelar() {}

Ref<CarretoManager> CarretoManager::Instancia() {
    return nullptr;
}

EstadoDoCarreto CarretoManager::Estado() const {
    return EstadoDoCarreto::Offline;
}

bool CarretoManager::CaminhaoParado() const {
    return false;
}

bool CarretoManager::PertoDoAlvo() const {
    return false;
}

bool CarretoManager::PodeCarregar() const {
    return false;
}

bool CarretoManager::PodeDescarregar() const {
    return false;
}

void CarretoManager::Carregar() {}

void CarretoManager::Descarregar() {}

} // namespace KelsaCarreto
