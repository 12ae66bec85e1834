#include "engine/render/Camera.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/Blitz.h"
#include "game/police/CameraDaApreensao.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PainelDaBlitz.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/PoseDeRendicao.h"
#include "game/police/TelaDaViatura.h"

namespace ZavivuvAzuv {

bool Captura::Prendendo() {
    return false;
}

bool CameraDaViatura::EntrarSegurando() {
    return false;
}

bool CameraDaViatura::Trocar() {
    return false;
}

bool PoseDeRendicao::Ativa() const {
    return false;
}

bool Captura::NoPreto() {
    return false;
}

bool CameraDaViatura::Ativa() {
    return false;
}

void CameraDaViatura::Sair(std::string_view motivo, bool devolverPrimeiraPessoa) {}

const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& PoliceChaseForKqoVehicleAI::Ativas() {
    static const std::vector<Ref<PoliceChaseForKqoVehicleAI>> nenhum;
    return nenhum;
}

const std::vector<Ref<MotoDaPolicia>>& MotoDaPolicia::Todas() {
    static const std::vector<Ref<MotoDaPolicia>> nenhum;
    return nenhum;
}

Ref<RigidBody> MotoDaPolicia::Corpo() const {
    return nullptr;
}

MotoDaPolicia::Modo MotoDaPolicia::ModoAtual() const {
    return Modo::Patrulha;
}

} // namespace ZavivuvAzuv

namespace KelsaBlitz {

bool Blitz::TravaOVeiculo() {
    return false;
}

bool CameraDaApreensao::Ativa() {
    return false;
}

} // namespace KelsaBlitz

namespace ZavivuvAzuv {

Ref<Camera> CameraDaViatura::CameraNaTela() {
    return nullptr;
}

bool CoordenadorDaPolicia::Perseguindo() {
    return false;
}

Ref<Behaviour> CoordenadorDaPolicia::Helicoptero() {
    return nullptr;
}

Ref<Behaviour> PoliceChaseForKqoVehicleAI::Motorista() const {
    return nullptr;
}

bool PoliceChaseForKqoVehicleAI::Procurando() const {
    return false;
}

int OpcoesDoJogo::EstoquePorModelo(int modelos) {
    return 3;
}

Ref<Camera> CameraDaViatura::DaTela() {
    return Camera::main();
}

int NivelDeProcura::Estrelas() {
    return 0;
}

bool PainelDaBlitz::Aberto() {
    return false;
}

bool TelaDaViatura::Aberta() const {
    return false;
}

} // namespace ZavivuvAzuv

int ZavivuvAzuv::OpcoesDoJogo::TetoDeCarros() {
    return CarrosDoTrafego.back();
}

namespace KelsaAutoEscola {

Ref<AutoEscolaManager> AutoEscolaManager::Instancia() {
    return nullptr;
}

bool AutoEscolaManager::UsandoOCarro() const {
    return false;
}

} // namespace KelsaAutoEscola
