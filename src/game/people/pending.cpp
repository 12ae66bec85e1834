#include "game/people/GerenteDoUberMoto.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/PerfilDoMotorista.h"

namespace KelsaUber {

bool GerenteDoUberMoto::TravaAMoto() {
    return false;
}

bool GerenteDoUberMoto::BloqueiaMontar(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto) {
    return false;
}

bool GerenteDoUberMoto::SeguraADescida(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto) {
    return false;
}

bool GerenteDoUberMoto::GarupaOcupada(Ref<KelsaBikeIntegration::LqmBikeDriveSource>) {
    return false;
}

bool GerenteDoUberMoto::Habilitado() {
    return false;
}

bool GerenteDoUberMoto::AindaPorVir() {
    return true;
}

bool GerenteDoUberMoto::PodeFicarOnline(std::string& recusa) const {
    return false;
}

std::string GerenteDoUberMoto::Instrucao() const {
    return {};
}

float GerenteDoUberMoto::DuracaoDaOferta() const {
    return 25;
}

float GerenteDoUberMoto::SegundosDaOferta() const {
    return 0;
}

std::string GerenteDoUberMoto::UltimaRecusa() const {
    return {};
}

std::string GerenteDoUberMoto::UltimoReporte() const {
    return {};
}

float GerenteDoUberMoto::UltimaRecusaEm() const {
    return -100;
}

void GerenteDoUberMoto::FicarOnline() {}

void GerenteDoUberMoto::FicarOffline() {}

void GerenteDoUberMoto::Aceitar() {}

void GerenteDoUberMoto::Recusar() {}

void GerenteDoUberMoto::CancelarPeloMotorista() {}

void GerenteDoUberMoto::AvisarApreensao() {}

bool PerfilDoMotorista::TemNota() {
    return false;
}

float PerfilDoMotorista::Media() {
    return 5;
}

std::string PerfilDoMotorista::TextoDaNota() {
    return "NOVO";
}

float PerfilDoMotorista::FatorDaNota() {
    return 1;
}

int PerfilDoMotorista::Sequencia() {
    return 0;
}

float PerfilDoMotorista::BonusDaProxima() {
    return 0.06f;
}

int64_t PerfilDoMotorista::HojeCentavos() {
    return 0;
}

int PerfilDoMotorista::HojeCorridas() {
    return 0;
}

int PerfilDoMotorista::Canceladas() {
    return 0;
}

float PerfilDoMotorista::TaxaDeAceitacao() {
    return 1;
}

} // namespace KelsaUber

namespace KelsaParceiro {

bool ParceiroDoJogador::EhOParceiro(const KelsaUber::PassageiroDeMoto*) {
    return false;
}

Ref<Behaviour> ParceiroDoJogador::Corpo() {
    return nullptr;
}

Ref<ParceiroDoJogador> ParceiroDoJogador::Instancia() {
    return *s_Instancia;
}

bool ParceiroDoJogador::AindaPorVir() {
    return true;
}

std::string ParceiroDoJogador::Skin() {
    return Instancia() ? Instancia()->m_Skin : std::string();
}

std::string ParceiroDoJogador::NomeDe(const std::string& skin) {
    return skin;
}

std::string ParceiroDoJogador::Situacao() {
    return Skin().empty() ? std::string() : Instancia()->m_Situacao;
}

std::vector<std::string> ParceiroDoJogador::Candidatos() {
    return Instancia() ? Instancia()->m_Candidatos : std::vector<std::string>();
}

std::string ParceiroDoJogador::Chamar(const std::string& skin) {
    if (!Instancia()) return "Entre na cidade primeiro.";
    if (Instancia()->m_Skin != skin) {
        Instancia()->m_Skin = skin;
        Mudou.raise();
    }
    return {};
}

void ParceiroDoJogador::Dispensar() {
    if (!Instancia() || Instancia()->m_Skin.empty()) return;
    Instancia()->m_Skin.clear();
    Mudou.raise();
}

bool ParceiroDoJogador::GarupaOcupada(Ref<KelsaBikeIntegration::LqmBikeDriveSource>) {
    return false;
}

} // namespace KelsaParceiro
