#include "game/bike/tuning/AplicadorDoMolejo.h"
#include "game/bike/tuning/AppMolejo.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/EscapeDoZevova.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/bike/tuning/RemapDaMoto.h"

#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/economy/Carteira.h"
#include "game/phone/apps/music/AppSpotfile.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaBikeIntegration {

// AplicadorDoMolejo: until the applier is built, the ridden bike stands for the paired one, no rider is written and
// no kick is given.
bool AplicadorDoMolejo::TemMoto() {
    return bool(LqmBikeDriveSource::Montada());
}

std::string AplicadorDoMolejo::NomeDaPareada() {
    const Ref<LqmBikeDriveSource> moto = LqmBikeDriveSource::Montada();
    return moto ? KelsaZevova::ModuloZevova::NomeDaMoto(KelsaZevova::ModuloZevova::Id(moto)) : "";
}

Ref<Brivo_Pro::BikerAnimationController> AplicadorDoMolejo::BonecoPareado() {
    return nullptr;
}

void AplicadorDoMolejo::AplicarAgora() {}

void AplicadorDoMolejo::Sacudir(Vec3) {}

bool Dinamometro::NoDinamometro() {
    return false;
}

} // namespace KelsaBikeIntegration

namespace KelsaZevova {

void EscapeDoZevova::Estourar(Asset<SoundClip> clipe, float volume, float tom, float fogo, float atrasoDoFogo,
                              float azul) {}

} // namespace KelsaZevova

namespace KelsaCelular {

// AppMolejo: until the body spring's app is built, it only installs the apps before it.
void AppMolejo::Instalar() {
    AppSpotfile::Instalar();
}

// BarraDoMolejo: no bar is ever made until it is built.
Ref<BarraDoMolejo> BarraDoMolejo::Instancia() {
    return nullptr;
}

bool BarraDoMolejo::Ativa() const {
    return false;
}

void BarraDoMolejo::Esconder() {}

} // namespace KelsaCelular

namespace KelsaZevova {

// The module's service answers from what it holds in memory, which nothing fills until it is built: no bike takes
// the module, none has it bought, and so the workshop offers no purchase.

std::string ModuloZevova::Id(Ponte p) {
    if (!p) return {};
    if (const Ref<KelsaVadarez::PecasDaMoto> pecas = p->get<KelsaVadarez::PecasDaMoto>()) return pecas->Id();
    std::string nome = p->object()->name();
    if (const std::size_t clone = nome.find("(Clone)"); clone != std::string::npos && clone > 0) nome.resize(clone);
    return text::trim(nome);
}

std::string ModuloZevova::NomeDaMoto(std::string_view id) {
    if (const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar())
        if (const auto* veiculo = catalogo->Achar(id); veiculo && !veiculo->Nome.empty()) return veiculo->Nome;
    return std::string(id);
}

bool ModuloZevova::DaGaragem(Ponte p) {
    return p && p->getInParent<KelsaVeiculos::VeiculoDaGaragem>(Inactive::Include);
}

bool ModuloZevova::Alugada(std::string_view id) {
    if (id.empty()) return false;
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    const auto* veiculo = catalogo ? catalogo->Achar(id) : nullptr;
    return veiculo && KelsaVeiculos::PosseDeVeiculos::Alugado(veiculo);
}

bool ModuloZevova::Compativel(Ponte p) {
    return p && s_Configs.contains(Id(p));
}

bool ModuloZevova::Comprado(std::string_view id) {
    const auto achado = s_Comprado.find(id);
    return achado != s_Comprado.end() && achado->second;
}

bool ModuloZevova::Instalado(std::string_view id) {
    const auto achado = s_Configs.find(id);
    return Comprado(id) && achado != s_Configs.end() && achado->second.Instalado;
}

std::optional<std::string> ModuloZevova::AjusteParaExportar(Ponte p) {
    const std::string id = Id(p);
    if (!Comprado(id) || !s_Configs.contains(id)) return std::nullopt;
    return fmt::format(R"({{"Versao":1,"Instalado":{}}})", (*s_Configs)[id].Instalado);
}

bool ModuloZevova::AppDisponivel() {
    return *s_Pareada && Instalado(Id(*s_Pareada));
}

bool ModuloZevova::Comprar(Ponte p, std::string& erro) {
    using KelsaEconomia::Carteira;
    erro.clear();
    const std::string id = Id(p);
    if (!DaGaragem(p)) {
        erro = "O MÓDULO SÓ PODE SER INSTALADO NAS MOTOS DA SUA GARAGEM.";
        return false;
    }
    if (!Compativel(p)) {
        erro = "ESTA MOTO NÃO ACEITA O MÓDULO.";
        return false;
    }
    if (Comprado(id)) {
        Instalar(p);
        return true;
    }
    if (!Carteira::Debitar(PrecoEmCentavos, "Compra: Módulo Zevova (" + NomeDaMoto(id) + ")",
                           KelsaEconomia::TipoDeLancamento::Compra)) {
        erro = "SALDO INSUFICIENTE: FALTAM " + Carteira::Formatar(PrecoEmCentavos - Carteira::Centavos());
        return false;
    }
    (*s_Comprado)[id] = true;
    (*s_Configs)[id].Instalado = true;
    Parear(p);
    AoMudar.raise(id);
    return true;
}

void ModuloZevova::Instalar(Ponte p) {
    const std::string id = Id(p);
    if (!Comprado(id)) return;
    (*s_Configs)[id].Instalado = true;
    Parear(p);
    AoMudar.raise(id);
}

void ModuloZevova::Remover(Ponte p) {
    const std::string id = Id(p);
    const auto achado = s_Configs.find(id);
    if (achado == s_Configs.end() || !achado->second.Instalado) return;
    achado->second.Instalado = false;
    AoMudar.raise(id);
}

bool ModuloZevova::ImportarAjuste(Ponte p, std::string_view json, std::string& erro) {
    erro.clear();
    const std::string id = Id(p);
    if (!Comprado(id))
        erro = "Compre o módulo Zevova para usar o ajuste.";
    else if (json.empty())
        erro = "O arquivo não tem ajuste do módulo.";
    else if (!s_Configs.contains(id))
        erro = "Ajuste do módulo indisponível.";
    if (!erro.empty()) return false;
    AoMudar.raise(id);
    return true;
}

void ModuloZevova::Parear(Ponte p) {
    *s_Pareada = p;
}

void ModuloZevova::Zerar() {
    s_Configs.clear();
    s_Comprado.clear();
    *s_Pareada = nullptr;
}

} // namespace KelsaZevova

namespace KelsaBikeIntegration {

// Until the dyno is built nothing is remapped or stored, so a bike runs on its factory values times whatever a broken
// engine takes from them.

std::string RemapDaMoto::Nome(Moto moto) {
    if (!moto) return {};
    if (const Ref<KelsaVadarez::PecasDaMoto> pecas = moto->getInChildren<KelsaVadarez::PecasDaMoto>(Inactive::Include);
        pecas && !pecas->Id().empty())
        return pecas->Id();
    std::string nome = moto->object()->name();
    if (const std::size_t clone = nome.find("(Clone)"); clone != std::string::npos && clone > 0) {
        nome.resize(clone);
        return text::trim(nome);
    }
    return nome;
}

DadosDoDinamometro RemapDaMoto::Carregar(std::string_view) {
    return {};
}

RemapDaMoto::DeFabrica RemapDaMoto::Fabrica(Moto moto) {
    if (!moto) return {};
    const auto achado = s_Fabrica.find(moto);
    if (achado != s_Fabrica.end()) return achado->second;
    const DeFabrica valores{moto->bikeSettings.acceleration, moto->bikeSettings.maxSpeed};
    s_Fabrica.emplace(moto, valores);
    return valores;
}

void RemapDaMoto::Aplicar(Moto moto, bool remapada) {
    if (!moto) return;
    const DeFabrica f = Fabrica(moto);
    moto->bikeSettings.acceleration = (remapada ? 1 + Ganho : 1) * f.Aceleracao * MotorEstragado::FatorDeForca(moto);
    moto->bikeSettings.maxSpeed =
        (remapada ? 1 + GanhoDeVelocidade : 1) * f.VelocidadeMaxima * MotorEstragado::FatorDeVelocidade(moto);
}

void RemapDaMoto::NoBoot() {
    s_Fabrica.clear();
}

} // namespace KelsaBikeIntegration
