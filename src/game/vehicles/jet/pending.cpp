#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/vehicles/jet/SomDoJet.h"
#include "game/vehicles/jet/SprayDoJet.h"

namespace KelsaJet {

int CarretinhaDoJet::LadoDeFora(const Transform& moto, Vec3 direita) {
    return 0;
}

bool CarretinhaDoJet::ForaDaCacamba(Vec3 ponto) {
    return true;
}

float CarretinhaDoJet::FolgaParaFora(Vec3 ponto, Vec3 fora, float margem) {
    return 0;
}

bool CarretinhaDoJet::NaCanaleta(const Transform& moto) {
    return false;
}

bool CarretinhaDoJet::Engatada() const {
    return false;
}

void CarretinhaDoJet::Soltar() {}

bool CarretinhaDoJet::Montar() {
    return false;
}

Ref<Transform> CarretinhaDoJet::Raiz() const {
    return nullptr;
}

Ref<Transform> CarretinhaDoJet::Quadro() const {
    return nullptr;
}

Ref<KelsaReboque::CarretinhaAvulsa> CarretinhaDoJet::Reboque() const {
    return nullptr;
}

Ref<JetSki> CarretinhaDoJet::Jet() const {
    return nullptr;
}

bool CarretinhaDoJet::RampaAberta() const {
    return false;
}

float CarretinhaDoJet::Abertura() const {
    return 0;
}

float CarretinhaDoJet::Inclinacao() const {
    return 0;
}

float CarretinhaDoJet::TraseiraZ() const {
    return 0;
}

float CarretinhaDoJet::PisoY() const {
    return 0;
}

float CarretinhaDoJet::FrenteZ() const {
    return 0;
}

Vec3 CarretinhaDoJet::JetLocalPos() const {
    return {};
}

Quat CarretinhaDoJet::JetLocalRot() const {
    return Quat::identity();
}

bool CarretinhaDoJet::Parada() const {
    return false;
}

std::optional<std::string_view> CarretinhaDoJet::PorQueNaoMexeNaRampa() const {
    return std::string_view();
}

void CarretinhaDoJet::AlternarRampa() {}

void CarretinhaDoJet::AtualizarMassa() {}

void CarretinhaDoJet::JetNaVaga() {}

bool CarretinhaDoJet::ChaoEmbaixo(Vec3 ponto, float& altura) {
    altura = ponto.y - 1;
    static std::array<RayHit, 12> toques;
    const int quantos =
        Physics::raycastAll(ponto + Vec3(0, 1.5f, 0), Vec3::down(), toques, 6, AguaDoMar::Solido, Triggers::Ignore);
    for (const RayHit& toque : std::span(toques).first(size_t(quantos))) {
        if (!toque.collider || toque.collider->body()) continue;
        altura = toque.point.y;
        return true;
    }
    return false;
}

float CarretinhaDoJet::DistanciaDaTraseira(Vec3 ponto) const {
    return math::kMaxFloat;
}

int CarretinhaDoJet::MotosPresas() const {
    return 0;
}

bool CarretinhaDoJet::TirandoMoto() const {
    return false;
}

bool CarretinhaDoJet::PodeTirarMoto(std::string& motivo) const {
    motivo.clear();
    return false;
}

bool CarretinhaDoJet::TirarMoto(Vec3 ponto) {
    return false;
}

Ref<JetSki> JetSki::Criar(Ref<Transform> no, Ref<CarretinhaDoJet> carretinha) {
    return nullptr;
}

void SomDoJet::Baque(float forca) {}

void SomDoJet::Guincho(bool ligado) {}

Ref<SprayDoJet> SprayDoJet::Criar(Ref<JetSki> jet, Vec3 bico, float proaZ) {
    return nullptr;
}

void SprayDoJet::Baque(float forca) {}

bool PilotoDoJet::Pilotando() {
    return false;
}

std::optional<std::string> PilotoDoJet::PorQueNaoSobe(Ref<JetSki> jet) {
    return std::string();
}

bool PilotoDoJet::Subir(Ref<JetSki> jet) {
    return false;
}

Ref<SceneObject> ProdutoDoJet::ModeloDaVitrine(Asset<ReceitaDoJet> receita) {
    return nullptr;
}

bool ProdutoDoJet::NasceAoEntrar() {
    return false;
}

Asset<ReceitaDoJet> ProdutoDoJet::Receita() {
    return nullptr;
}

Ref<PilotoDoJet> PilotoDoJet::Atual() {
    return nullptr;
}

void PilotoDoJet::TrocarCamera() {}

} // namespace KelsaJet
