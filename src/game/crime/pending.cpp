#include "game/crime/AppDoDrone.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/phone/apps/AppParceiro.h"

// Each block answers as the real class does when idle, until its owner's files replace it.

namespace KelsaXJ6 {

// The player lock, the scripted walk and the cash machine.

bool MissaoDaXJ6::Interagindo() {
    const Ref<MissaoDaXJ6> missao = Instancia();
    return missao && missao->m_InputEm;
}

void MissaoDaXJ6::onLateUpdate() {}
void MissaoDaXJ6::Travar(bool) {}
void MissaoDaXJ6::Destravar() {}
bool MissaoDaXJ6::EstaAPe(Ref<SceneObject> jogador) const {
    return jogador != nullptr;
}
bool MissaoDaXJ6::IniciarCaminhada(Vec3, Quat) {
    return false;
}
void MissaoDaXJ6::AtualizarCaminhada() {}
void MissaoDaXJ6::PararCaminhada() {}
void MissaoDaXJ6::CancelarCaminhada() {}
Vec3 MissaoDaXJ6::NoChaoDoMecanico(Vec3 p) const {
    return p;
}
bool MissaoDaXJ6::AproximarDoCaixa(Ref<CaixaEletronico>) {
    return false;
}
void MissaoDaXJ6::ComecarInteracao(Vec3) {}
void MissaoDaXJ6::AtualizarPlantio(float) {}
void MissaoDaXJ6::TerminarInteracao() {}
Quat MissaoDaXJ6::GiroDoTrecho() const {
    return m_RotacaoFixa;
}

// The bike to steal.

const std::vector<LugaresDaXJ6::Vaga>& MissaoDaXJ6::Pontos() {
    if (!m_Pontos) m_Pontos.emplace();
    return *m_Pontos;
}
void MissaoDaXJ6::NascerMoto() {}
void MissaoDaXJ6::AtualizarMotoParada(Vec3) {}
void MissaoDaXJ6::CriarMotoParada(bool) {}
void MissaoDaXJ6::GuardarMotoParada() {}
Ref<SceneObject> MissaoDaXJ6::ReusarMotoGuardada(Vec3, float) {
    return nullptr;
}
bool MissaoDaXJ6::SoltarMotoGuardada() {
    return false;
}
Ref<SceneObject> MissaoDaXJ6::GarantirMotoParada() {
    return nullptr;
}
Ref<SceneObject> MissaoDaXJ6::MontarMoto(Ref<SceneObject>, Vec3, float, bool) {
    return nullptr;
}
Ref<SceneObject> MissaoDaXJ6::NovaMoto(Vec3, float, bool) {
    return nullptr;
}
bool MissaoDaXJ6::VisivelNaCamera(Ref<SceneObject>) {
    return false;
}

// The police call.

bool MissaoDaXJ6::PoliciaPronta() const {
    return false;
}
bool MissaoDaXJ6::AcionarPolicia(bool) {
    return false;
}
int MissaoDaXJ6::PorViaturasPendentes(Vec3, int) {
    return 0;
}
void MissaoDaXJ6::AtualizarViaturasPendentes(Vec3) {}
float MissaoDaXJ6::DistanciaDaPolicia(Vec3) const {
    return std::numeric_limits<float>::infinity();
}

// The lock-pick.

void MissaoDaXJ6::IniciarMicha() {}
bool MissaoDaXJ6::IrAteAIgnicao() {
    return false;
}
void MissaoDaXJ6::ComecarMicha() {}
void MissaoDaXJ6::Clicar() {}
void MissaoDaXJ6::DesistirDoT() {}
void MissaoDaXJ6::ErrouTres() {}
void MissaoDaXJ6::AoGirarOT() {}
Vec3 MissaoDaXJ6::PontoDaIgnicao(Ref<SceneObject>) const {
    return {};
}
Vec3 MissaoDaXJ6::EixoDoMiolo(Ref<SceneObject>) const {
    return Vec3::forward();
}
bool MissaoDaXJ6::MioloDoPointT(Ref<SceneObject>, Vec3&, Vec3&) const {
    return false;
}
Ref<Transform> MissaoDaXJ6::GuidaoDe(Ref<SceneObject>) const {
    return nullptr;
}
Ref<Transform> MissaoDaXJ6::AcharFilho(Ref<Transform>, std::string_view) {
    return nullptr;
}
Vec3 MissaoDaXJ6::LugarParaOT(Ref<SceneObject>, int, Vec3 ignicao, Vec3) const {
    return ignicao;
}
void MissaoDaXJ6::FecharClose() {}

// The chop shop.

void MissaoDaXJ6::AoDesmanchar() {}
void MissaoDaXJ6::PorNaBancada(Ref<KelsaVeiculos::VeiculoDaGaragem>) {}
void MissaoDaXJ6::AtualizarDesmanche(Ref<SceneObject>) {}
bool MissaoDaXJ6::SegurandoDesmanche() const {
    return false;
}
void MissaoDaXJ6::ComecarASegurar(Ref<SceneObject>) {}
void MissaoDaXJ6::ComecarCorte() {}
void MissaoDaXJ6::AvancarCorte() {}
void MissaoDaXJ6::PararDeSegurar() {}
void MissaoDaXJ6::FimDoCorte() {}
void MissaoDaXJ6::InterromperDesmanche() {}
void MissaoDaXJ6::PararAgachamento() {}
void MissaoDaXJ6::TerminarBateria() {}
bool MissaoDaXJ6::LugarDeTrabalho(Vec3&, Quat&) {
    return false;
}
float MissaoDaXJ6::LarguraDaMoto(Vec3, Vec3, Vec3, float) {
    return 0;
}
bool MissaoDaXJ6::LugarDoMecanicoLivre(Vec3) const {
    return false;
}
Vec3 MissaoDaXJ6::AlvoDaVez() const {
    return {};
}
Vec3 MissaoDaXJ6::PontoDaVez() const {
    return {};
}
Vec3 MissaoDaXJ6::ContatoDaVez() const {
    return {};
}
std::string_view MissaoDaXJ6::TextoDaVez() {
    return {};
}
float MissaoDaXJ6::ProgressoDaVez() const {
    return 0;
}
Ref<DesmancheDaXJ6> MissaoDaXJ6::ModeloDesmanche(std::string_view) {
    return nullptr;
}
void MissaoDaXJ6::ExecutarDesmanche() {}
std::optional<std::string> MissaoDaXJ6::VenderPecas(bool) {
    return std::string("NÃO FOI POSSÍVEL VENDER AS PEÇAS");
}
void MissaoDaXJ6::SoltarDesmanche() {}
void MissaoDaXJ6::PainelDesmanche() {}
void MissaoDaXJ6::EsperarDescer() {
    m_Descendo = false;
}
void MissaoDaXJ6::RestaurarDesmanche() {}
Ref<KelsaVeiculos::VeiculoDaGaragem> MissaoDaXJ6::AcharSuaMoto() const {
    return nullptr;
}
Ref<KelsaVeiculos::VeiculoDaGaragem> MissaoDaXJ6::AcharVeiculoProprio() const {
    return nullptr;
}
bool MissaoDaXJ6::BancadaEmUso(Vec3&, float&) {
    return false;
}
bool MissaoDaXJ6::ComecarCaminhada() {
    return false;
}

} // namespace KelsaXJ6

namespace KelsaDrone {

Ref<ControleDoDrone> ControleDoDrone::Atual() {
    return nullptr;
}

// Until the drone is built its app has no screen: it only keeps the icons that follow it in their places.
void AppDoDrone::Instalar() {
    KelsaCelular::AppParceiro::Instalar();
}

} // namespace KelsaDrone

namespace KelsaBloqueador {

bool CloseDoBloqueador::Ativo() {
    return false;
}

} // namespace KelsaBloqueador


// The black market's screen, until the black market is built: nothing opens, so the seller's action closes at once.
#include "game/crime/MercadoDoMotoca.h"

namespace KelsaXJ6 {

bool MercadoDoMotoca::Aberto() const {
    return false;
}

void MercadoDoMotoca::Mostrar(Callback<> fechar) {
    fechar();
}

void MercadoDoMotoca::Fechar() {}

} // namespace KelsaXJ6
