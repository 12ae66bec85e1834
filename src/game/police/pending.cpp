#include "engine/render/Camera.h"
#include "game/police/Blitz.h"
#include "game/police/CameraDaApreensao.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/GerenteDaBlitz.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PainelDaBlitz.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/PoseDeRendicao.h"
#include "game/police/cars/KqoPoliceSpawnManager.h"
#include "game/police/pursuit/Infracoes.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

namespace ZavivuvAzuv {} // namespace ZavivuvAzuv

namespace KelsaBlitz {

bool Blitz::TravaOVeiculo() {
    return false;
}

bool CameraDaApreensao::Ativa() {
    return false;
}

Ref<GerenteDaBlitz> GerenteDaBlitz::Instancia() {
    return nullptr;
}

void GerenteDaBlitz::MarcarAutoescolaNoGps() {}

} // namespace KelsaBlitz

namespace ZavivuvAzuv {

bool PainelDaBlitz::Aberto() {
    return false;
}

} // namespace ZavivuvAzuv

// The police's own classes, idle until the police are built.
namespace ZavivuvAzuv {

int NivelDeProcura::Estrelas() {
    return 0;
}
float NivelDeProcura::ProgressoDaProxima() {
    return 0;
}
bool NivelDeProcura::Caindo() {
    return false;
}
Ref<NivelDeProcura> NivelDeProcura::Instancia() {
    return nullptr;
}
bool NivelDeProcura::TesteCincoEstrelas() {
    return false;
}
const NivelDeProcura::Perfil& NivelDeProcura::PerfilAtual() {
    return Perfis[1];
}
void NivelDeProcura::Forcar(int estrelas) {}
void NivelDeProcura::BateuNaPolicia(float velocidadeRelativa) {}
void NivelDeProcura::IniciarTeste(int estrelas) {}
void NivelDeProcura::EncerrarTeste() {}
void NivelDeProcura::Definir(int estrelas, std::string_view porque) {}
void NivelDeProcura::Aplicar() {}
void NivelDeProcura::Zerar() {}

Ref<CoordenadorDaPolicia> CoordenadorDaPolicia::Instancia() {
    return nullptr;
}
bool CoordenadorDaPolicia::Perseguindo() {
    return false;
}
float CoordenadorDaPolicia::PerseguicaoDesde() {
    return -1;
}
Ref<Behaviour> CoordenadorDaPolicia::Helicoptero() {
    return nullptr;
}
float CoordenadorDaPolicia::TreguaAte() {
    return -1;
}
bool CoordenadorDaPolicia::EmTregua() {
    return false;
}
bool CoordenadorDaPolicia::PodeAgir() {
    return false;
}
void CoordenadorDaPolicia::ForcarInicio(Vec3 posicao) {}
void CoordenadorDaPolicia::EncerrarPerseguicao(std::string_view porque, float segundosDeTregua) {}
void CoordenadorDaPolicia::Zerar() {}

void RadioDaPolicia::Relatar(Vec3 posicao, std::string_view quem) {}
bool RadioDaPolicia::Vista() {
    return false;
}
bool RadioDaPolicia::VistoAgora() {
    return false;
}
float RadioDaPolicia::SemVerHa() {
    return 1000;
}
void RadioDaPolicia::Iniciar(Vec3 posicao) {}
void RadioDaPolicia::Encerrar() {}
bool RadioDaPolicia::AcertouOAlvo(const RayHit& acerto, Vec3 para, const Transform* alvo,
                                  const RigidBody* veiculoDoAlvo) {
    return false;
}
Ref<RigidBody> RadioDaPolicia::VeiculoDe(const Transform* alvo) {
    return nullptr;
}
void RadioDaPolicia::Zerar() {}
void LogDaPolicia::Info(std::string_view texto, const SceneObject* contexto) {}

void RastroDoJogador::Registrar(Vec3 p) {}
void RastroDoJogador::Limpar() {}
int RastroDoJogador::Quantidade() {
    return 0;
}
Vec3 RastroDoJogador::Ponto(int iDoFim) {
    return {};
}
int RastroDoJogador::CopiarDesde(Vec3 de, float raioJuncao, std::span<Vec3> saida, int inicio, float& comprimento,
                                 bool exigirNavMesh) {
    comprimento = 0;
    return 0;
}
bool RastroDoJogador::AcharLugar(Vec3 jogador, float dMin, float dMax, LayerMask mascara, const SceneObject* ignorar,
                                 Vec3& pos, Quat& rot, Vec3& rumo) {
    return false;
}
bool RastroDoJogador::Serve(const Camera* cam, LayerMask mascara, const SceneObject* ignorar, bool exigirForaDaTela,
                            Vec3& pos, Quat& rot, Vec3 p, Vec3 frente) {
    return false;
}
RastroDoJogador::Contagem RastroDoJogador::UltimaBusca() {
    return {};
}
void RastroDoJogador::Zerar() {}

std::string_view Infracoes::Atual() {
    return {};
}
bool Infracoes::CapacetePadrao() {
    return true;
}

int PatrulhaDaPolicia::Flagrantes() {
    return 0;
}
std::string_view PatrulhaDaPolicia::UltimoFlagrante() {
    return "-";
}
const std::vector<Ref<PatrulhaDaPolicia>>& PatrulhaDaPolicia::Todas() {
    static const std::vector<Ref<PatrulhaDaPolicia>> nenhuma;
    return nenhuma;
}
void PatrulhaDaPolicia::Preparar(Ref<Qzt_TrafficSpawner> spawner) {}
void PatrulhaDaPolicia::Flagrar(std::string_view motivo, Ref<SceneObject> jogador) {}
bool PatrulhaDaPolicia::Enxerga(Vec3 olho, Vec3 alvo, const SceneObject* patrulha, const SceneObject* jogador) {
    return false;
}
void PatrulhaDaPolicia::Zerar() {}
void PatrulhaDaPolicia::onCreate() {}
void PatrulhaDaPolicia::onDestroy() {}
void PatrulhaDaPolicia::onUpdate() {}

bool OpcoesDoJogo::ViaturasLigadas() {
    return true;
}
void OpcoesDoJogo::SetViaturasLigadas(bool ligadas) {}
bool OpcoesDoJogo::ViaturasEscolhidas() {
    return true;
}
bool OpcoesDoJogo::DesligamentoPendente() {
    return false;
}
bool OpcoesDoJogo::EmFuga() {
    return false;
}
int OpcoesDoJogo::Horario() {
    return 0;
}
void OpcoesDoJogo::SetHorario(int valor) {}
int OpcoesDoJogo::Clima() {
    return 0;
}
void OpcoesDoJogo::SetClima(int valor) {}
int OpcoesDoJogo::Trafego() {
    return 2;
}
void OpcoesDoJogo::SetTrafego(int valor) {}
int OpcoesDoJogo::NivelGrafico() {
    return 1;
}
int OpcoesDoJogo::TetoDeCarros() {
    return CarrosDoTrafego.back();
}
int OpcoesDoJogo::EstoquePorModelo(int modelos) {
    return 3;
}
int OpcoesDoJogo::MaximoDoTrafego() {
    return CarrosDoTrafego.back();
}
void OpcoesDoJogo::Aplicar() {}
void OpcoesDoJogo::CancelarPendente() {}
void OpcoesDoJogo::ConcluirPendente(std::string_view porque) {}
void OpcoesDoJogo::NoBoot() {}
void OpcoesDoJogo::Zerar() {}

float Captura::Progresso() {
    return 0;
}
bool Captura::Prendendo() {
    return false;
}
int Captura::Prisoes() {
    return 0;
}
bool Captura::Apreendendo() {
    return false;
}
bool Captura::NoPreto() {
    return false;
}
void Captura::PrenderAgora(std::string_view local) {}
bool Captura::Apreender(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo, Routine cena) {
    return false;
}
void Captura::Soltar() {}
Ref<Transform> Captura::Jogador() {
    return nullptr;
}
Ref<RigidBody> Captura::CorpoDinamico(const Transform* transform) {
    return nullptr;
}
Captura::Situacao Captura::SituacaoDoJogador() {
    return Situacao::APe;
}
std::string Captura::CobrarAMulta(Situacao situacao, std::string_view local) {
    return {};
}
void Captura::Passo(std::string_view nome, const std::function<void()>& acao) {
    acao();
}
Ref<KelsaVeiculos::VeiculoDaGaragem> Captura::VeiculoPilotado() {
    return nullptr;
}
std::string Captura::NomeDoVeiculoPilotado(std::string_view reserva) {
    return std::string(reserva);
}
Ref<KelsaVeiculos::VeiculoDaGaragem> Captura::VeiculoDoJogador(const Transform* jogador, std::string& motivo) const {
    return nullptr;
}
void Captura::AcharPontos() {}
void Captura::LevarAoPatio(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo) {}
void Captura::Zerar() {}
void Captura::onUpdate() {}
void Captura::onDisable() {}
void Captura::onDestroy() {}

bool PoseDeRendicao::Ativa() const {
    return m_Ativa;
}
std::string PoseDeRendicao::Comecar(Ref<SceneObject> personagem, Situacao situacao) {
    return "sem personagem";
}
void PoseDeRendicao::PararNo(const SceneObject* personagem) {}
void PoseDeRendicao::Parar() {}
void PoseDeRendicao::onLateUpdate() {}
void PoseDeRendicao::onDestroy() {}

} // namespace ZavivuvAzuv
