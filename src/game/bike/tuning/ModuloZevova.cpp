/*
 * Sells, fits, tunes and stores a module for each bike, keyed by the bike's id. Purchases and
 * settings are read from Settings on first use and kept in static caches; Config hands out the
 * cached object itself, so commands change it in place and then write it with Guardar. Salvar also
 * raises AoMudar, while SalvarJa saves to disk and clears s_Sujo, the mark Gravar looks at.
 * EscreverPipoco carries a pop mode on to the dyno record and the limiter, and Parear tracks the
 * current bike and announces a change.
 */
#include "game/bike/tuning/ModuloZevova.h"

#include "engine/platform/Settings.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/RemapDaMoto.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <cmath>

namespace KelsaZevova {

using KelsaBikeIntegration::CorteDeGiro;
using KelsaBikeIntegration::LqmBikeEngineSound;
using KelsaBikeIntegration::RemapDaMoto;

namespace {

std::string Chave(std::string_view prefixo, std::string_view id) {
    return std::string(prefixo) + std::string(id);
}

// Asks the drive source for its controller first, and falls back to one on the same object.
Ref<Brivo_Pro::BrivoBikeController> Controlador(ModuloZevova::Ponte p) {
    if (!p) return nullptr;
    if (const Ref<Brivo_Pro::BrivoBikeController> moto = p->Controlador()) return moto;
    return p->get<Brivo_Pro::BrivoBikeController>();
}

int Inteiro(float valor) {
    return int(std::nearbyint(double(valor)));
}

} // namespace

// ---- Queries ----------------------------------------------------------------------------------------------------

std::string ModuloZevova::Id(Ponte p) {
    return p ? RemapDaMoto::Nome(Controlador(p)) : std::string();
}

std::string ModuloZevova::NomeDaMoto(std::string_view id) {
    if (const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar())
        if (const auto* veiculo = catalogo->Achar(id); veiculo && !veiculo->Nome.empty()) return veiculo->Nome;
    return std::string(id);
}

bool ModuloZevova::DaGaragem(Ponte p) {
    // Inactive::Include lets a garage vehicle that is switched off still count as the parent.
    return p && p->getInParent<KelsaVeiculos::VeiculoDaGaragem>(Inactive::Include);
}

bool ModuloZevova::Alugada(std::string_view id) {
    if (id.empty()) return false;
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    const auto* veiculo = catalogo ? catalogo->Achar(id) : nullptr;
    return veiculo && KelsaVeiculos::PosseDeVeiculos::Alugado(veiculo);
}

bool ModuloZevova::Compativel(Ponte p) {
    if (!p) return false;
    const Ref<CorteDeGiro> corte = p->get<CorteDeGiro>();
    return corte && corte->enabled() && corte->ponteira && p->get<LqmBikeEngineSound>();
}

bool ModuloZevova::Comprado(std::string_view id) {
    if (id.empty()) return false;
    // A "not bought" answer is cached too, so Comprar must update this map as well as the stored
    // value.
    if (const auto achado = s_Comprado.find(id); achado != s_Comprado.end()) return achado->second;
    const bool comprado = Settings::getInt(Chave(k_Comprado, id), 0) == 1;
    s_Comprado.emplace(std::string(id), comprado);
    return comprado;
}

bool ModuloZevova::Instalado(std::string_view id) {
    if (!Comprado(id)) return false;
    const Ajuste ajuste = Config(id);
    return ajuste && ajuste->Instalado;
}

// Stricter than the check by id: the bike must also stand under a garage vehicle and have the
// parts Compativel asks for.
bool ModuloZevova::Instalado(Ponte p) {
    return DaGaragem(p) && Compativel(p) && Instalado(std::string_view(Id(p)));
}

// Null means an empty id or nothing stored, and is not cached, so a later call looks again.
// Otherwise callers share one object, and a change made through it is seen by the rest.
ModuloZevova::Ajuste ModuloZevova::Config(std::string_view id) {
    if (id.empty()) return nullptr;
    if (const auto achado = s_Configs.find(id); achado != s_Configs.end()) return achado->second;
    const std::string chave = Chave(k_Config, id);
    if (!Settings::has(chave)) return nullptr;
    auto ajuste = std::make_shared<ConfigDoZevova>();
    const Result<Json> lido = Json::parse(Settings::getString(chave));
    // A text that reads but holds no record (a number, a list) is as unreadable as a broken one; a null is empty.
    const std::string erro = !lido                                  ? lido.error()
                             : !lido->isObject() && !lido->isNull() ? std::string("expected a JSON object")
                                                                    : std::string();
    if (!erro.empty())
        Log::warning("[Zevova] o ajuste salvo da moto {} nao deu para ler ({}): volta o padrao RUA, a compra continua.",
                     id, erro);
    if (lido && lido->isObject()) {
        json::fromValue(*lido, *ajuste);
        // A field of the wrong kind keeps its default, and the others stay as they were stored: say which went.
        const Json relido = json::toValue(*ajuste);
        for (const JsonMember& campo : lido->members())
            if (relido[campo.name].write() != campo.value.write())
                Log::warning("[Zevova] o campo {} do ajuste salvo da moto {} nao deu para ler ({}): fica {}.",
                             campo.name, id, campo.value.write(), relido[campo.name].write());
    } else {
        // Left unfitted, so the next check fits the street setting; the purchase is not touched.
        ajuste->Instalado = Comprado(id);
    }
    // Cached even when the text could not be read, so the warnings are not repeated on later
    // calls.
    s_Configs.emplace(std::string(id), ajuste);
    return ajuste;
}

// Fields whose source component is absent keep the defaults of NumerosDaMoto; the limiter's three
// figures need the engine sound as well.
NumerosDaMoto ModuloZevova::Numeros(Ponte p) {
    NumerosDaMoto n;
    if (!p) return n;
    const Ref<LqmBikeEngineSound> som = p->get<LqmBikeEngineSound>();
    if (som) n.Idle = Inteiro(som->IdleRpm());
    if (const Ref<CorteDeGiro> corte = p->get<CorteDeGiro>(); corte && som) {
        n.Fabrica = Inteiro(corte->FabricaArredondada());
        n.Maximo = Inteiro(corte->LimiteMaximoDoZevova());
        n.MinimoDoCorte = Inteiro(corte->LimiteMinimoDoZevova());
    }
    if (const Ref<Brivo_Pro::BrivoBikeController> moto = Controlador(p)) {
        // A top speed given in km/h comes back a hair short from metres per second (130 as 129.99999), which
        // must not cost it a whole step of 5.
        const double kmh = double(RemapDaMoto::VelocidadeDeFabrica(moto)) * 3.6;
        // 129.99999 / 5 is 25.999998, and the small addition lifts it past 26, giving 130. A true
        // 128 still falls to 125, and the result is at least 25.
        n.KmhMaximo = std::max(25, 5 * int(std::floor(kmh / 5 + 1e-4)));
    }
    return n;
}

// The answer is 1, which leaves a multiplied power unchanged, whenever there is no bike, no drive
// source or no fitted module.
float ModuloZevova::FatorDePotencia(Ref<Brivo_Pro::BrivoBikeController> moto) {
    if (!moto) return 1;
    const Ponte p = moto->get<KelsaBikeIntegration::LqmBikeDriveSource>();
    if (!p || !Instalado(p)) return 1;
    const Ajuste ajuste = Config(Id(p));
    return ajuste ? ajuste->FatorDePotencia() : 1;
}

float ModuloZevova::BatidasPorSegundo(Ref<CorteDeGiro> c, int histerese) {
    // Without a limiter these fixed rates stand in, so an estimate can still be given; the
    // hysteresis is raised to at least 1 below.
    const float queda = c ? c->quedaEmPontoMorto : 12000;
    const float subida = c ? c->subidaEmPontoMorto : 24000;
    return ConfigDoZevova::Batidas(float(std::max(1, histerese)), queda, subida, CorteDeGiro::PlatoDoCorte,
                                   CorteDeGiro::k_BatidaMaisLenta, CorteDeGiro::k_BatidaMaisRapida);
}

std::optional<std::string> ModuloZevova::AjusteParaExportar(Ponte p) {
    // Asks for the purchase, not the fitting: a removed module can still be exported.
    const std::string id = Id(p);
    if (!Comprado(id)) return std::nullopt;
    const Ajuste ajuste = Config(id);
    if (!ajuste) return std::nullopt;
    return ajuste->Texto();
}

ModuloZevova::Ponte ModuloZevova::Pareada() {
    return *s_Pareada ? *s_Pareada : Ponte();
}

bool ModuloZevova::AppDisponivel() {
    const Ponte p = Pareada();
    return p && Instalado(p);
}

bool ModuloZevova::Novidade() {
    // A negative value means not read yet; after that, 0 or 1 answers without going to Settings.
    if (s_Novidade < 0) s_Novidade = Settings::getInt(k_Novo, 0) == 1 ? 1 : 0;
    return s_Novidade == 1;
}

// Leaves the change marked in s_Sujo; reaching the disk is up to a later SalvarJa or Gravar.
void ModuloZevova::Novidade(bool novidade) {
    if (Novidade() == novidade) return;
    s_Novidade = novidade ? 1 : 0;
    Settings::setInt(k_Novo, s_Novidade);
    s_Sujo = true;
}

// ---- Commands ---------------------------------------------------------------------------------------------------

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
    // A module already paid for is fitted again without a charge.
    if (Comprado(id)) {
        Instalar(p);
        return true;
    }
    const std::string nome = NomeDaMoto(id);
    {
        // The payment and what it pays for reach the disk together, or neither does.
        const Settings::OneSave junto;
        // A refused payment returns before the purchase, the settings or the pop mode are touched.
        if (!Carteira::Debitar(PrecoEmCentavos, "Compra: Módulo Zevova (" + nome + ")",
                               KelsaEconomia::TipoDeLancamento::Compra)) {
            erro = "SALDO INSUFICIENTE: FALTAM " + Carteira::Formatar(PrecoEmCentavos - Carteira::Centavos());
            return false;
        }
        Settings::setInt(Chave(k_Comprado, id), 1);
        (*s_Comprado)[id] = true;
        auto ajuste = std::make_shared<ConfigDoZevova>(ConfigDoZevova::Padrao(Numeros(p)));
        // Must be read before EscreverPipoco replaces the mode in the dyno record, since Remover
        // puts this value back.
        ajuste->PipocoDeAntes = RemapDaMoto::Carregar(id).Pipoco;
        ajuste->Instalado = true;
        (*s_Configs)[id] = ajuste;
        EscreverPipoco(p, ajuste->ModoDosPops);
        Novidade(true);
        Guardar(id);
    }
    SalvarJa();
    Log::info("[Zevova] comprado {} ({}) por {}.", id, nome, Carteira::Formatar(PrecoEmCentavos));
    // Listeners are told last, when the purchase, the settings and the pairing are already in
    // place.
    Parear(p);
    AoMudar.raise(id);
    return true;
}

void ModuloZevova::Instalar(Ponte p) {
    const std::string id = Id(p);
    if (!Comprado(id)) return;
    Ajuste ajuste = Config(id);
    if (!ajuste) {
        ajuste = std::make_shared<ConfigDoZevova>(ConfigDoZevova::Padrao(Numeros(p)));
        (*s_Configs)[id] = ajuste;
    }
    // The bike's figures may differ from those the setting was stored with, so it is validated
    // against the current ones.
    ajuste->Validar(Numeros(p));
    // Only on the way from removed to fitted: on a module already in place, the record holds the
    // module's own mode, and saving that would lose the earlier one.
    if (!ajuste->Instalado) ajuste->PipocoDeAntes = RemapDaMoto::Carregar(id).Pipoco;
    ajuste->Instalado = true;
    EscreverPipoco(p, ajuste->ModoDosPops);
    Novidade(true);
    Guardar(id);
    SalvarJa();
    Log::info("[Zevova] instalado {}.", id);
    Parear(p);
    AoMudar.raise(id);
}

void ModuloZevova::Remover(Ponte p) {
    const std::string id = Id(p);
    const Ajuste ajuste = Config(id);
    if (!ajuste || !ajuste->Instalado) return;
    // Cleared before the pop mode is written, so an answer from the dyno stops at the Instalado
    // check in PipocoMudouNoDinamometro and ModoDosPops is kept for the next fitting. The purchase
    // stays too.
    ajuste->Instalado = false;
    EscreverPipoco(p, ajuste->PipocoDeAntes);
    Guardar(id);
    SalvarJa();
    Log::info("[Zevova] removido {} (o pipoco volta ao modo de antes).", id);
    AoMudar.raise(id);
}

// Pop modes belong in DefinirModoDosPops: nothing here writes the dyno record or the limiter.
void ModuloZevova::Alterar(Ponte p, const std::function<void(ConfigDoZevova&)>& mudanca) {
    if (!mudanca) return;
    const std::string id = Id(p);
    const Ajuste ajuste = Config(id);
    if (!ajuste) return;
    const std::string antes = ajuste->Texto();
    mudanca(*ajuste);
    // Limits come before the comparison, so a value pushed past its range and clamped back to
    // where it was counts as no change and the preset keeps its name.
    ajuste->Limitar(Numeros(p));
    if (ajuste->Texto() == antes) return;
    ajuste->Preset = int(PresetDoZevova::Personalizado);
    Salvar(id);
}

void ModuloZevova::AplicarPreset(Ponte p, int preset) {
    const std::string id = Id(p);
    const Ajuste ajuste = Config(id);
    if (!ajuste) return;
    ajuste->AplicarPreset(preset, Numeros(p));
    EscreverPipoco(p, ajuste->ModoDosPops);
    Salvar(id);
}

void ModuloZevova::RestaurarPadrao(Ponte p) {
    AplicarPreset(p, int(PresetDoZevova::Rua));
}

void ModuloZevova::DefinirModoDosPops(Ponte p, int modo) {
    const std::string id = Id(p);
    const Ajuste ajuste = Config(id);
    if (!ajuste) return;
    modo = std::clamp(modo, 0, 2);
    if (modo == ajuste->ModoDosPops) return;
    // Set before EscreverPipoco, so that when the dyno answers back with this mode,
    // PipocoMudouNoDinamometro finds it equal and returns.
    ajuste->ModoDosPops = modo;
    ajuste->Preset = int(PresetDoZevova::Personalizado);
    EscreverPipoco(p, modo);
    Salvar(id);
}

// The dyno already holds the new mode, so this stores it without EscreverPipoco, which would send
// it back there. A true Instalado also guarantees that Config is not null.
void ModuloZevova::PipocoMudouNoDinamometro(std::string_view id, int modo) {
    if (!Instalado(id)) return;
    const Ajuste ajuste = Config(id);
    if (modo == ajuste->ModoDosPops) return;
    ajuste->Preset = int(PresetDoZevova::Personalizado);
    ajuste->ModoDosPops = std::clamp(modo, 0, 2);
    Salvar(id);
}

void ModuloZevova::EscreverPipoco(Ponte p, int modo) {
    modo = std::clamp(modo, 0, 2);
    const std::string id = Id(p);
    // The module's setting, the dyno record and the limiter name one pop mode; the dyno measuring this bike keeps
    // its own record and answers back.
    if (const Ref<KelsaBikeIntegration::Dinamometro> dino = KelsaBikeIntegration::Dinamometro::Instancia();
        dino && !id.empty() && dino->NomeDaMoto() == id) {
        dino->TrocarPipoco(modo);
    } else {
        // Loads the whole record to change one field, so the bike's other dyno data survives the
        // save.
        KelsaBikeIntegration::DadosDoDinamometro dados = RemapDaMoto::Carregar(id);
        dados.Pipoco = modo;
        RemapDaMoto::Salvar(id, dados);
    }
    if (const Ref<CorteDeGiro> corte = p ? p->get<CorteDeGiro>() : nullptr)
        corte->pipoco = CorteDeGiro::ModoDePipoco(modo);
}

bool ModuloZevova::ImportarAjuste(Ponte p, std::string_view json, std::string& erro) {
    erro.clear();
    const std::string id = Id(p);
    const Ajuste ajuste = Comprado(id) ? Config(id) : nullptr;
    if (!Comprado(id))
        erro = "Compre o módulo Zevova para usar o ajuste.";
    else if (json.empty())
        erro = "O arquivo não tem ajuste do módulo.";
    else if (!ajuste)
        erro = "Ajuste do módulo indisponível.";
    if (!erro.empty()) return false;

    // Reading writes straight into the shared object, and a failure midway could leave it half
    // changed; this copy undoes that.
    const ConfigDoZevova copia = *ajuste;
    if (const Status lido = json::read(json, *ajuste); !lido) {
        *ajuste = copia;
        erro = "O ajuste do arquivo está estragado (" + lido.error() + ").";
        return false;
    }
    // The file never buys, fits or removes, nor says what the bike popped before.
    ajuste->Versao = copia.Versao;
    ajuste->Instalado = copia.Instalado;
    ajuste->Preset = std::clamp(ajuste->Preset, -1, 3);
    ajuste->ModoDosPops = std::clamp(ajuste->ModoDosPops, 0, 2);
    ajuste->PipocoDeAntes = copia.PipocoDeAntes;
    ajuste->Validar(Numeros(p));
    // On a removed module the imported mode is just stored; the bike keeps its own pops until
    // Instalar.
    if (ajuste->Instalado) EscreverPipoco(p, ajuste->ModoDosPops);
    Salvar(id);
    SalvarJa();
    Log::info("[Zevova] ajuste importado de um arquivo para {}.", id);
    return true;
}

void ModuloZevova::Parear(Ponte p) {
    // A destroyed bike reads as null but still has its id. Without this test, Parear(nullptr)
    // would look like no change, and AoTrocarAMoto would not be raised.
    const bool destruida = s_Pareada.id() != 0 && !*s_Pareada;
    if (!destruida && p == *s_Pareada) return;
    *s_Pareada = p;
    AoTrocarAMoto.raise();
}

// The destroyed bike gives no notice here, so this has to be called from time to time to announce
// its loss.
void ModuloZevova::ConferirPareada() {
    if (s_Pareada.id() != 0 && !*s_Pareada) Parear(nullptr);
}

// Writes to Settings and marks it unsaved, without an event; false means there was no setting to
// write.
bool ModuloZevova::Guardar(std::string_view id) {
    const Ajuste ajuste = Config(id);
    if (!ajuste) return false;
    Settings::setString(Chave(k_Config, id), ajuste->Texto());
    s_Sujo = true;
    return true;
}

void ModuloZevova::Salvar(std::string_view id) {
    if (Guardar(id)) AoMudar.raise(std::string(id));
}

void ModuloZevova::Gravar() {
    if (s_Sujo) SalvarJa();
}

void ModuloZevova::SalvarJa() {
    // A failed save leaves the mark set, so the next Gravar tries again.
    if (Settings::save()) s_Sujo = false;
}

// Also drops the event listeners, so they must subscribe again afterwards; Settings is left
// untouched, and the caches refill from it.
void ModuloZevova::Zerar() {
    s_Configs.clear();
    s_Comprado.clear();
    *s_Pareada = nullptr;
    AoMudar.clearAll();
    AoTrocarAMoto.clearAll();
    s_Sujo = false;
    s_Novidade = -1;
}

} // namespace KelsaZevova
