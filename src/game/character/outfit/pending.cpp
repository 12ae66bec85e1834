#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/GestoDoCapacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PinturasDoCapacete.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace KelsaPersonagem {

// ---- The helmet service and its gesture timing: stands in until built; delete this section when it is, and the file
// with the last one.

namespace {

// Riders start with the helmet on, so that the police have no reason to stop a new player.
Static<bool> s_Posto{true};

} // namespace

bool Capacete::Posto() {
    return s_Posto;
}

void Capacete::Alternar() {
    s_Posto = !s_Posto;
}

bool Capacete::Ocupado() {
    return false;
}

float Capacete::PesoDaMao(Ref<Animator>, int) {
    return 0;
}

// No helmet object is worn until the catalogue comes: the pillion measures the rider's bare head.
bool Capacete::CascoNaCabeca(Vec3& centro, float& raio) {
    centro = {};
    raio = 0;
    return false;
}

void Capacete::TirarTudoNaHora(std::string_view motivo) {
    s_Posto = false;
}

bool Capacete::ParteAberta(Parte parte) {
    return false;
}

// The helmet worn at start covers the cap until the gestures come.
bool Capacete::BoneFora() {
    return s_Posto;
}

GestoDoCapacete::Pesos GestoDoCapacete::PesosPorTirar(float, bool) {
    return {};
}

float GestoDoCapacete::Sino(float u) {
    return std::sin(math::kPi * math::clamp01(u));
}

GestoDoCapacete::Caminho GestoDoCapacete::CaminhoDaMao(float, bool) {
    return {};
}

float GestoDoCapacete::DedosParaTras(float, bool) {
    return 0;
}

void GestoDoCapacete::GuardarBase(const Ref<Animator>&, BaseDosBracos&) {}
void GestoDoCapacete::MaosNoCasco(const Ref<Animator>&, const Mat4&, float, float, float, BaseDosBracos&, float) {}

// ---- The balaclava: stands in until built; delete this section when it is, and the file with the last one.

bool Balaclava::Posta() {
    return false;
}

// ---- The helmet catalogue, its parts and paints: stands in until built; delete this section when it is, and the file
// with the last one.

// The helmet catalogue is still to come: nobody else wears a helmet, silently.

const CatalogoDeCapacetes* CatalogoDeCapacetes::Carregar() {
    return nullptr;
}

const ModeloDeCapacete* CatalogoDeCapacetes::Escolhido() {
    return nullptr;
}

const ModeloDeCapacete* CatalogoDeCapacetes::EscolhidoDe(Dono) {
    return nullptr;
}

std::string CatalogoDeCapacetes::NomeDo(Dono dono) {
    return dono == Dono::Parceiro ? "parceiro" : "piloto";
}

Ref<PecasDoCapacete> PecasDoCapacete::Criar(const ModeloDeCapacete&, Ref<Transform>) {
    return nullptr;
}

float PecasDoCapacete::MeiaLargura() const {
    return 0.14f;
}

const std::string& PecasDoCapacete::Modelo() const {
    static const std::string nenhum;
    return nenhum;
}

const ModeloDeCapacete* PecasDoCapacete::ModeloDoCatalogo() const {
    return nullptr;
}

Vec3 PecasDoCapacete::EscalaDaCorrecao() const {
    return Vec3::one();
}

Vec3 PecasDoCapacete::DeslocamentoDaCorrecao() const {
    return {};
}

Vec3 PecasDoCapacete::DobradicaNoCapacete(Capacete::Parte) const {
    return {};
}

bool PecasDoCapacete::CaixaFechada(Capacete::Parte, Bounds& caixa) const {
    caixa = {};
    return false;
}

const AjusteDaSkin* ModeloDeCapacete::AjusteNaSkin(std::string_view, std::string_view) const {
    return nullptr;
}

void PecasDoCapacete::Pintar(const Asset<Texture>&) {}
void PecasDoCapacete::FecharTudo(bool) {}
bool PecasDoCapacete::Tem(Capacete::Parte) const {
    return false;
}
void PecasDoCapacete::Definir(Capacete::Parte, bool, bool) {}
void PecasDoCapacete::PorNaCamada(int) {}

std::string PinturasDoCapacete::DoJogo(int indice) {
    return indice == 0 ? std::string() : "orig:" + std::to_string(indice);
}

std::string PinturasDoCapacete::PinturaEmUso(DonoDoCapacete, const ModeloDeCapacete&) {
    return {};
}

Asset<Texture> PinturasDoCapacete::Textura(const ModeloDeCapacete& modelo, const std::string&) {
    return modelo.Texturas.empty() ? Asset<Texture>() : modelo.Texturas.front();
}

bool PinturasDoCapacete::EhImportada(std::string_view pintura) {
    return pintura.starts_with("arq:");
}

std::optional<std::vector<uint8_t>> PinturasDoCapacete::BytesDaPintura(std::string_view, std::string_view) {
    return std::nullopt;
}

} // namespace KelsaPersonagem
