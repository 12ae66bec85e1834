#include "game/workshop/stereo/AjusteDoSom.h"
#include "game/workshop/stereo/BibliotecaDeMusicas.h"
#include "game/workshop/stereo/SeletorDeAudio.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace KelsaSomAutomotivo {

float AjusteDoSom::Volume() {
    return 1;
}

void AjusteDoSom::SetVolume(float volume) {}

float AjusteDoSom::Grave() {
    return 0;
}

void AjusteDoSom::SetGrave(float db) {}

float AjusteDoSom::Agudo() {
    return 0;
}

void AjusteDoSom::SetAgudo(float db) {}

bool AjusteDoSom::MinhasMusicas() {
    return false;
}

void AjusteDoSom::SetMinhasMusicas(bool minhas) {}

void AjusteDoSom::Salvar() {}

std::vector<std::shared_ptr<BibliotecaDeMusicas::Faixa>> BibliotecaDeMusicas::Faixas() {
    return {};
}

std::vector<std::shared_ptr<BibliotecaDeMusicas::Faixa>> BibliotecaDeMusicas::Prontas() {
    return {};
}

void BibliotecaDeMusicas::Carregar(std::shared_ptr<Faixa> faixa, Resposta resposta) {
    resposta("sem faixa");
}

void BibliotecaDeMusicas::Importar(const std::string& caminho, const std::string& nome, Resposta resposta) {
    resposta("Arquivo não encontrado.");
}

void BibliotecaDeMusicas::AdicionarLink(const std::string& link, Resposta resposta) {
    resposta("SISTEMA NÃO INSTALADO");
}

void BibliotecaDeMusicas::Remover(std::shared_ptr<Faixa> faixa) {}

bool SeletorDeAudio::Disponivel() {
    return true;
}

void SeletorDeAudio::Escolher(Resposta resposta) {
    resposta("", "", "");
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
        menor = quadrado; // The later of two as near wins.
        perto = som;
    }
    return perto;
}

bool SomAutomotivo::Ligado() const {
    return m_Ligado;
}

Asset<SoundClip> SomAutomotivo::FaixaAtual() const {
    return m_Ligado ? m_Faixa : nullptr;
}

Asset<SoundClip> SomAutomotivo::FaixaNoRadio() const {
    return m_Faixa;
}

float SomAutomotivo::TempoDaFaixa() const {
    return m_Faixa ? m_Tempo : 0;
}

std::vector<Asset<SoundClip>> SomAutomotivo::Lista() {
    return m_Musicas;
}

void SomAutomotivo::Alternar() {
    m_Ligado = !m_Ligado;
}

void SomAutomotivo::Proxima() {
    m_Ligado = true;
}

void SomAutomotivo::Anterior() {
    m_Ligado = true;
}

void SomAutomotivo::RecomecarALista() {
    if (!m_Ligado || m_Musicas.empty()) return;
    m_Faixa = m_Musicas.front();
    m_Tempo = 0;
}

bool SomAutomotivo::TocarFaixa(Asset<SoundClip> clipe) {
    if (!clipe || std::ranges::find(m_Musicas, clipe) == m_Musicas.end()) return false;
    m_Faixa = std::move(clipe);
    m_Tempo = 0;
    m_Ligado = true;
    return true;
}

void GraveDaCaixa::Configurar(float graveDb, float frequenciaDoGrave, float agudoDb, float corte) {}

Asset<MusicasDoSomAutomotivo> MusicasDoSomAutomotivo::Padrao() {
    return nullptr;
}

} // namespace KelsaSomAutomotivo
