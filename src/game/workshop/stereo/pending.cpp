#include "engine/audio/SoundSource.h"
#include "engine/platform/Files.h"
#include "game/workshop/stereo/AjusteDoSom.h"
#include "game/workshop/stereo/AltoFalante.h"
#include "game/workshop/stereo/BatidaDeTeste.h"
#include "game/workshop/stereo/BibliotecaDeMusicas.h"
#include "game/workshop/stereo/GraveDaCaixa.h"
#include "game/workshop/stereo/MontagemDoSom.h"
#include "game/workshop/stereo/SeletorDeAudio.h"
#include "game/workshop/stereo/SomAutomotivo.h"
#include "game/workshop/stereo/TampaQueTreme.h"

namespace KelsaSomAutomotivo {

float AjusteDoSom::Volume() {
    return 1;
}
void AjusteDoSom::SetVolume(float) {}
float AjusteDoSom::Grave() {
    return 0;
}
void AjusteDoSom::SetGrave(float) {}
float AjusteDoSom::Agudo() {
    return 0;
}
void AjusteDoSom::SetAgudo(float) {}
bool AjusteDoSom::MinhasMusicas() {
    return false;
}
void AjusteDoSom::SetMinhasMusicas(bool) {}
void AjusteDoSom::Salvar() {}
void AjusteDoSom::Reiniciar() {}

namespace {
Static<std::vector<std::shared_ptr<BibliotecaDeMusicas::Faixa>>> s_Faixas;
Static<std::vector<Asset<SoundClip>>> s_Prontas;
} // namespace

std::string BibliotecaDeMusicas::Pasta() {
    return Files::dataPath("Spotfile");
}
std::string BibliotecaDeMusicas::CaminhoDaLista() {
    return Pasta() + "/biblioteca.json";
}
const std::vector<std::shared_ptr<BibliotecaDeMusicas::Faixa>>& BibliotecaDeMusicas::Faixas() {
    return *s_Faixas;
}
const std::vector<Asset<SoundClip>>& BibliotecaDeMusicas::Prontas() {
    return *s_Prontas;
}
void BibliotecaDeMusicas::Carregar(std::shared_ptr<Faixa>, Resposta resposta) {
    resposta("sem faixa");
}
void BibliotecaDeMusicas::Importar(const std::string&, const std::string&, Resposta resposta) {
    resposta("Arquivo não encontrado.");
}
void BibliotecaDeMusicas::AdicionarLink(const std::string&, Resposta resposta) {
    resposta("SISTEMA NÃO INSTALADO");
}
void BibliotecaDeMusicas::Remover(std::shared_ptr<Faixa>) {}
void BibliotecaDeMusicas::Reiniciar() {}

bool SeletorDeAudio::Disponivel() {
    return true;
}
void SeletorDeAudio::Escolher(Resposta resposta) {
    resposta("", "", "");
}

SomAutomotivo::SomAutomotivo(const SomAutomotivo& outro) = default;
void SomAutomotivo::onCreate() {
    m_Fonte = getOrAdd<SoundSource>();
}
void SomAutomotivo::onEnable() {}
void SomAutomotivo::onStart() {}
void SomAutomotivo::onUpdate() {}
void SomAutomotivo::onDisable() {}
void SomAutomotivo::onParentChanged() {}
Ref<SceneObject> SomAutomotivo::VeiculoDe(Ref<SceneObject>) {
    return nullptr;
}
Ref<SomAutomotivo> SomAutomotivo::DoVeiculo(Ref<SceneObject> veiculo) {
    if (!veiculo) return nullptr;
    for (const Ref<SomAutomotivo>& som : Find::all<SomAutomotivo>())
        if (som->m_Veiculo == veiculo) return som;
    return nullptr;
}
Ref<SomAutomotivo> SomAutomotivo::MaisPerto(Vec3 ponto, float raio) {
    Ref<SomAutomotivo> perto;
    float menor = raio * raio;
    for (const Ref<SomAutomotivo>& som : Find::all<SomAutomotivo>()) {
        const float quadrado = (som->transform()->position() - ponto).lengthSquared();
        if (quadrado > menor) continue;
        menor = quadrado;
        perto = som;
    }
    return perto;
}
bool SomAutomotivo::JogadorLigouORadio() {
    return false;
}
void SomAutomotivo::SetJogadorLigouORadio(bool) {}
void SomAutomotivo::NoBootDoRadio() {}
void SomAutomotivo::Zerar() {}
Ref<SomAutomotivo> SomAutomotivo::Principal() {
    return this;
}
bool SomAutomotivo::Ligado() {
    return m_RadioProprio.Ligado;
}
void SomAutomotivo::Ligar() {
    m_RadioProprio.Ligado = true;
}
void SomAutomotivo::Desligar() {
    m_RadioProprio.Ligado = false;
}
void SomAutomotivo::Alternar() {
    m_RadioProprio.Ligado = !m_RadioProprio.Ligado;
}
void SomAutomotivo::Proxima() {
    Ligar();
}
void SomAutomotivo::Anterior() {
    Ligar();
}
bool SomAutomotivo::TocarFaixa(Asset<SoundClip> clipe) {
    if (!clipe || std::ranges::find(m_Musicas, clipe) == m_Musicas.end()) return false;
    m_RadioProprio.Faixa = clipe;
    m_RadioProprio.Ligado = true;
    m_Fonte->setClip(std::move(clipe));
    m_Fonte->play();
    return true;
}
void SomAutomotivo::RecomecarALista() {}
const std::vector<Asset<SoundClip>>& SomAutomotivo::Lista() {
    return m_Musicas;
}
Asset<SoundClip> SomAutomotivo::FaixaAtual() {
    return m_RadioProprio.Ligado ? m_RadioProprio.Faixa : nullptr;
}
Asset<SoundClip> SomAutomotivo::FaixaNoRadio() {
    return m_RadioProprio.Faixa;
}
float SomAutomotivo::TempoDaFaixa() {
    return m_Fonte ? m_Fonte->time() : 0;
}
float SomAutomotivo::Grave() {
    return 0;
}
void SomAutomotivo::SetVolume(float volume) {
    m_Volume = math::clamp01(volume);
}
void SomAutomotivo::SetAlcance(float metros) {
    m_Alcance = std::max(metros, 5.0f);
}
void SomAutomotivo::SetSensibilidade(float s) {
    m_Sensibilidade = std::clamp(s, 0.1f, 4.0f);
}

Asset<MusicasDoSomAutomotivo> MusicasDoSomAutomotivo::Padrao() {
    return nullptr;
}
void MusicasDoSomAutomotivo::Zerar() {}

void AltoFalante::onCreate() {}
void AltoFalante::onEnable() {}
void AltoFalante::onDisable() {}
void AltoFalante::onLateUpdate() {}
void AltoFalante::onParentChanged() {}
void AltoFalante::SetIntensidade(float i) {
    m_Intensidade = std::clamp(i, 0.0f, 3.0f);
}
bool AltoFalante::CapturarRepouso() {
    return false;
}
float AltoFalante::MedirProfundidade(Ref<Transform>) {
    return 0;
}
float AltoFalante::Tremida() {
    return 1;
}

Ref<TampaQueTreme> TampaQueTreme::Garantir(Ref<SceneObject> veiculo) {
    return veiculo ? veiculo->getOrAdd<TampaQueTreme>() : nullptr;
}
void TampaQueTreme::onLateUpdate() {}
void TampaQueTreme::onDisable() {}

Asset<SoundClip> BatidaDeTeste::Clip() {
    return nullptr;
}
bool BatidaDeTeste::Eh(const Asset<SoundClip>&) {
    return false;
}
void BatidaDeTeste::Zerar() {}
std::vector<float> BatidaDeTeste::Gerar() {
    return {};
}

} // namespace KelsaSomAutomotivo

namespace KelsaVadarez {

class GraveDaCaixa::Processador {};
GraveDaCaixa::GraveDaCaixa(const GraveDaCaixa& outro) = default;
void GraveDaCaixa::onCreate() {}
void GraveDaCaixa::onEnable() {}
void GraveDaCaixa::onDisable() {}
void GraveDaCaixa::Configurar(float graveDb, float frequenciaDoGrave, float agudoDb, float corte) {
    m_GraveDb = graveDb;
    m_FrequenciaDoGrave = frequenciaDoGrave;
    m_AgudoDb = agudoDb;
    m_Corte = corte;
}
std::shared_ptr<const GraveDaCaixa::Coeficientes> GraveDaCaixa::Atuais() const {
    return nullptr;
}
void GraveDaCaixa::Processar(std::span<float>, int) {}
std::array<float, 5> GraveDaCaixa::Prateleira(bool, float, float, int) {
    return {1, 0, 0, 0, 0};
}
std::array<float, 5> GraveDaCaixa::PassaAlta(float, int) {
    return {1, 0, 0, 0, 0};
}
float GraveDaCaixa::Limitar(float x) {
    return x;
}

Ref<MontagemDoSom> MontagemDoSom::Criar(Ref<SceneObject>) {
    return nullptr;
}
MontagemDoSom::Encaixe MontagemDoSom::Avaliar(const ConfigDoSom*, const PortaMalas* porta) {
    return porta ? Encaixe::Vazio : Encaixe::SemPortaMalas;
}
void MontagemDoSom::NoBoot() {}
void MontagemDoSom::onCreate() {}
MontagemDoSom::Encaixe MontagemDoSom::Montar(const ConfigDoSom* som, const PortaMalas* porta) {
    return m_Situacao = Avaliar(som, porta);
}
float MontagemDoSom::GraveDb() const {
    return 0;
}

} // namespace KelsaVadarez
