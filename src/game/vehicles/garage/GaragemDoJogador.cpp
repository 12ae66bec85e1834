// The garage's life in the city: its zones, the first vehicle, and what is saved.

#include "game/vehicles/GaragemDoJogador.h"

#include "engine/core/Json.h"
#include "engine/platform/Settings.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/CasasDoJogador.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/world/gates/PortaoBasculante.h"

namespace KelsaVeiculos {
namespace {

using KelsaEconomia::CasasDoJogador;
using KelsaPortoes::PortaoBasculante;

constexpr std::string_view k_Chave = "KelsaVeiculos.garagem";
constexpr float k_SalvarACada = 3;
constexpr float k_OlharACada = 0.2f;
constexpr float k_PertoDaGaragemDaMansao = 6; ///< Metres.

Static<Ref<GaragemDoJogador>> s_Instancia;
Static<Ref<SceneObject>> s_Atual;

/// The gates' objection while this garage holds it; it knows its garage, so that only that one takes it back.
struct ObjecaoDaGaragem {
    Ref<GaragemDoJogador> Garagem;

    // An objection whose garage is gone lets the gate close.
    Recusa operator()(Ref<PortaoBasculante> portao) const {
        return Garagem ? Garagem->ImpedirOPortao(portao) : std::nullopt;
    }
};

bool MoraNaMansao() {
    return CasasDoJogador::Principal() == CasasDoJogador::Casa::Mansao;
}

bool DirigeAlgumCarro() {
    return std::ranges::any_of(Frota::Vekt(), [](const Ref<Vekt_CarController>& carro) {
        const auto ponte = carro->get<KelsaCarIntegration::VektDriveSource>();
        // Cars without the bridge component count as not driven.
        return ponte && ponte->Dirigindo();
    });
}

/// Where it was left inside a garage, else its place in the catalogue.
Pose Planejar(const CatalogoDeVeiculos::Veiculo& v, const GaragemDoJogador::Estado& estado) {
    const auto salvo = std::ranges::find(estado.itens, v.Id, &GaragemDoJogador::Salvo::id);
    if (salvo == estado.itens.end()) return {v.Posicao, v.Rotacao};
    // Only the heading is restored, so a vehicle saved while leaning comes back upright.
    return {salvo->pos, Quat::euler(0, salvo->yaw, 0)};
}

} // namespace

void GaragemDoJogador::Salvo::fields(JsonFields& field) {
    field("id", id);
    field("pos", pos);
    field("yaw", yaw);
}

void GaragemDoJogador::Estado::fields(JsonFields& field) {
    field("itens", itens);
    field("escolhaAplicada", escolhaAplicada);
}

Ref<GaragemDoJogador> GaragemDoJogador::Instancia() {
    return *s_Instancia;
}

Ref<SceneObject> GaragemDoJogador::Atual() {
    // One that was just stored is inactive until it is destroyed.
    return *s_Atual && s_Atual->activeSelf() ? *s_Atual : nullptr;
}

// Fills only an empty place: the current vehicle keeps it while it is active, however many others
// are fetched.
void GaragemDoJogador::TornarAtualSeNaoHa(Ref<SceneObject> veiculo) {
    if (!Atual()) *s_Atual = veiculo;
}

void GaragemDoJogador::Reiniciar() {
    *s_Instancia = nullptr;
    *s_Atual = nullptr;
}

// On foot means not driving in any of the four ways known here: a garage vehicle, the jet, the
// ladder's drive source, or a car with the bridge.
bool GaragemDoJogador::JogadorAPe() {
    return !VeiculoDaGaragem::AlgumPilotado() && !KelsaJet::PilotoDoJet::Pilotando() &&
           !KelsaEletricista::EscadaDriveSource::Ativa() && !DirigeAlgumCarro();
}

void GaragemDoJogador::onCreate() {
    *s_Instancia = this;
    m_Catalogo = CatalogoDeVeiculos::Carregar();
    AcharAsZonas();
    // The zones are found even when no vehicle is to be spawned, as fetching and storing need them
    // too.
    if (!m_Spawnar) return;
    if (!m_Catalogo)
        return Log::warning(
            "[Garagem] Nao achei Resources/Veiculos/CatalogoDeVeiculos: rode Tools/Veiculos/Instalar garagem.");
    PrepararOEscolhido();
}

void GaragemDoJogador::AcharAsZonas() {
    m_Zonas = ZonaDaGaragem::AcharTodas();
    // m_Zona, m_ZonaDaCasaPadrao and m_ZonaDaMansao all point into m_Zonas, so the vector must not
    // change without setting them again.
    m_Zona = m_Zonas.empty() ? nullptr : &m_Zonas.front();
    // Only the first zone is looked at, so the main one has to lead the list. Map garages alone
    // leave this null.
    m_ZonaDaCasaPadrao = m_Zona && m_Zona->Principal ? m_Zona : nullptr;
    if (m_ZonaDaCasaPadrao) return;
    Log::warning("[Garagem] Nao achei o 'GaragemPoint' na cena{}",
                 m_Zona ? " (so as garagens do mapa)." : ": a garagem fica desligada (os veiculos nascem na vaga).");
}

// Needs the catalogue, which onCreate has checked. The vehicle is created under an inactive
// parent, so it stays asleep until onStart has settled where it belongs.
void GaragemDoJogador::PrepararOEscolhido() {
    const Veiculo* escolhido = m_Catalogo->Escolhido();
    const bool vaiNascer = escolhido && PosseDeVeiculos::PodeUsar(escolhido);
    // Kept even when the vehicle may not be used; Salvar writes it with the list.
    m_EscolhaAplicada = escolhido ? escolhido->Id : "";
    m_Espera = SceneObject::create("Garagem (esperando o Start)", this);
    m_Espera->setActive(false);
    if (!vaiNascer) return;

    const Ref<SceneObject> modelo = CatalogoDeVeiculos::CarregarModelo(escolhido->Id);
    if (!modelo)
        return Log::warning("[Garagem] Nao achei o modelo '{}' do veiculo '{}'.",
                            CatalogoDeVeiculos::ModeloDe(escolhido->Id), escolhido->Id);
    m_Nascendo = Nascer(*escolhido, modelo, Planejar(*escolhido, Ler()), m_Espera);
}

Ref<SceneObject> GaragemDoJogador::Nascer(const Veiculo& v, Ref<SceneObject> modelo, const Pose& lugar,
                                          const SceneEntity* pai) {
    const Ref<SceneObject> veiculo = clone(modelo, lugar.position, lugar.rotation, pai);
    // The name has to be the catalogue id: LevarParaAMansao finds the entry by it.
    veiculo->setName(v.Id);
    veiculo->add<VeiculoDaGaragem>()->Preencher(v.Id, modelo);
    return veiculo;
}

// The order matters. The vehicle is moved to the mansion while m_Nascendo still holds it, Acordar
// then takes it out of the waiting parent, and only after that is the parent destroyed; otherwise
// the vehicle would go with it.
void GaragemDoJogador::onStart() {
    if (m_Nascendo && MoraNaMansao()) LevarParaAMansao();
    if (m_Nascendo) Acordar();
    destroy(m_Espera);
    if (m_Zona) {
        m_Painel = PainelDaGaragem::Criar(this);
        *PortaoBasculante::ImpedirFechar = ObjecaoDaGaragem{this};
    }
    startRoutine(ReaplicarControles(nullptr));
    // Until here onUpdate, onPause and onQuit do nothing, so a save cannot overwrite the stored
    // garage before its vehicle is back in the world.
    m_Pronto = true;
    Salvar();
}

void GaragemDoJogador::LevarParaAMansao() {
    const ZonaDaGaragem* zona = ZonaDaMansao();
    if (!zona)
        return Log::warning("[Garagem] a mansao e a casa principal, mas nao achei o ponto 'Garagem' do patio dela.");
    const Veiculo* v = m_Catalogo->Achar(m_Nascendo->name());
    // A vehicle saved inside the mansion's garage stays exactly where it was left.
    if (!v || zona->Contem(m_Nascendo->transform()->position())) return;
    // The side is chosen by where the player will appear at the mansion, not by where he stands
    // now. With no free spot the vehicle keeps the pose it had.
    const Vec3 jogador = CasasDoJogador::Nascer(CasasDoJogador::Casa::Mansao).position;
    if (const std::optional<Pose> lugar = LugarParaNascer(*zona, *v, jogador))
        m_Nascendo->transform()->setPose(lugar->position, lugar->rotation);
}

void GaragemDoJogador::Acordar() {
    // Emptied in the same step, so m_Nascendo holds a vehicle only while it waits.
    const Ref<SceneObject> veiculo = std::exchange(m_Nascendo, nullptr);
    veiculo->moveToScene(object()->scene());
    TornarAtualSeNaoHa(veiculo);
}

Routine GaragemDoJogador::ReaplicarControles(Ref<SceneObject> veiculo) {
    // Waits one physics step before the settings are applied. Null stands for the overload that
    // takes no vehicle.
    co_await physicsStep();
    if (veiculo)
        KelsaUI::ConfiguracoesControles::Reaplicar(veiculo);
    else
        KelsaUI::ConfiguracoesControles::Reaplicar();
}

void GaragemDoJogador::onUpdate() {
    if (!m_Pronto) return;
    if (m_Zona && Time::unscaledNow() >= m_ProximaOlhada) {
        m_ProximaOlhada = Time::unscaledNow() + k_OlharACada;
        // JogadorDentro comes first because it also updates m_Zona, which must happen even when he
        // is driving.
        if (m_Painel) m_Painel->JogadorNaGaragem(JogadorDentro() && JogadorAPe());
    }
    if (Time::unscaledNow() >= m_ProximoSalvar) Salvar();
}

void GaragemDoJogador::onPause(bool pausado) {
    if (pausado && m_Pronto) Salvar();
}

void GaragemDoJogador::onQuit() {
    if (m_Pronto) Salvar();
}

void GaragemDoJogador::onDestroy() {
    const auto* objecao = PortaoBasculante::ImpedirFechar.target<ObjecaoDaGaragem>();
    // Another garage may have put its own objection there in the meantime; that one must stay.
    if (objecao && objecao->Garagem == Ref<GaragemDoJogador>(this)) PortaoBasculante::ZerarImpedimento();
    if (s_Instancia.get() == this) *s_Instancia = nullptr;
}

void GaragemDoJogador::Salvar() {
    // Set before anything else, so a save made for another reason also puts off the next regular
    // one by 3 seconds.
    m_ProximoSalvar = Time::unscaledNow() + k_SalvarACada;
    if (!m_Catalogo) return;
    Estado estado{{}, m_EscolhaAplicada};
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos()) {
        if (estado.itens.size() == Maximo) break;
        // Only what stands inside a garage is kept. A vehicle left in the street has no entry, so
        // Planejar sends it to its place in the catalogue.
        if (!ZonaQueContem(veiculo->Centro()) || KelsaXJ6::RegistroDaXJ6::Furtada(veiculo->Id())) continue;
        const Ref<Transform> raiz = veiculo->transform();
        estado.itens.push_back({veiculo->Id(), raiz->position(), raiz->eulerAngles().y});
    }
    const std::string texto = json::write(estado);
    // The regular save mostly finds nothing changed; comparing the text spares the write to disk.
    if (texto == Settings::getString(k_Chave)) return;
    Settings::setString(k_Chave, texto);
    Settings::save();
}

// Never fails: with nothing saved, or text that cannot be read, it gives an empty state.
GaragemDoJogador::Estado GaragemDoJogador::Ler() {
    const std::string texto = Settings::getString(k_Chave);
    if (texto.empty()) return {};
    Result<Estado> lido = json::read<Estado>(texto);
    if (!lido) {
        Log::warning("[Garagem] garagem salva ilegivel, cada veiculo volta ao seu lugar: {}", lido.error());
        return {};
    }
    // A field of the wrong kind reads as empty, which would put the vehicles back in their places without a word.
    const Result<Json> bruto = Json::parse(texto);
    // The state just read is written out again and compared field by field with the saved text. If
    // `itens` held the number 5 it would come back as an empty list, and the difference is logged.
    // What could be read is still returned.
    const Json relido = json::toValue(*lido);
    if (bruto && bruto->isObject())
        for (const JsonMember& campo : bruto->members())
            if (relido[campo.name].write() != campo.value.write())
                Log::warning("[Garagem] o campo {} da garagem salva nao deu para ler ({}): fica {}.", campo.name,
                             campo.value.write(), relido[campo.name].write());
    return *lido;
}

std::string GaragemDoJogador::NomeDe(std::string_view id) const {
    const Veiculo* v = m_Catalogo ? m_Catalogo->Achar(id) : nullptr;
    return v ? v->Nome : std::string(id);
}

const ZonaDaGaragem* GaragemDoJogador::ZonaPrincipal() {
    // The call to ZonaDaMansao has to come first, since it is what fills m_ZonaDaMansao. A mansion
    // without a zone falls back to the default house.
    return MoraNaMansao() && ZonaDaMansao() ? m_ZonaDaMansao : m_ZonaDaCasaPadrao;
}

const ZonaDaGaragem* GaragemDoJogador::ZonaDaMansao() {
    // Searches once, on the first call, and remembers a failure too, so later calls return null
    // without looking again.
    if (std::exchange(m_ProcurouMansao, true)) return m_ZonaDaMansao;
    // Serves as both limit and best so far: zones at 7, 5 and 3 m give the one at 3, and one at 6
    // m or more is never taken.
    float menor = k_PertoDaGaragemDaMansao;
    for (const ZonaDaGaragem& zona : m_Zonas) {
        if (zona.Principal || !zona.Objeto) continue;
        const float distancia = distance(zona.Objeto->position(), CasasDoJogador::GaragemDaMansao);
        if (distancia >= menor) continue;
        menor = distancia;
        m_ZonaDaMansao = &zona;
    }
    return m_ZonaDaMansao;
}

// Where zones overlap, the first in the list wins.
const ZonaDaGaragem* GaragemDoJogador::ZonaQueContem(Vec3 ponto) const {
    for (const ZonaDaGaragem& zona : m_Zonas)
        if (zona.Contem(ponto)) return &zona;
    return nullptr;
}

int GaragemDoJogador::NaGaragem(std::vector<Ref<VeiculoDaGaragem>>* meus) const {
    return m_Zona ? m_Zona->Veiculos(meus) : 0;
}

bool GaragemDoJogador::JogadorDentro() {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    const ZonaDaGaragem* zona = jogador ? ZonaQueContem(jogador->position()) : nullptr;
    // Not cleared when he leaves, so the last garage he entered stays the one in use.
    if (zona) m_Zona = zona;
    return zona != nullptr;
}

Recusa GaragemDoJogador::ImpedirOPortao(Ref<PortaoBasculante> portao) const {
    const auto zona = std::ranges::find(m_Zonas, portao, &ZonaDaGaragem::Portao);
    // A zone without a gate would match a null `portao`, so null is ruled out before the result is
    // used.
    if (!portao || zona == m_Zonas.end() || zona->Veiculos(nullptr) == 0) return std::nullopt;
    return "TIRE O VEÍCULO DE TRABALHO DA GARAGEM PARA FECHAR O PORTÃO.";
}

} // namespace KelsaVeiculos
