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
    return nullptr;
}

Ref<SomAutomotivo> SomAutomotivo::MaisPerto(Vec3 ponto, float raio) {
    return nullptr;
}

bool SomAutomotivo::Ligado() const {
    return false;
}

Asset<SoundClip> SomAutomotivo::FaixaAtual() const {
    return nullptr;
}

Asset<SoundClip> SomAutomotivo::FaixaNoRadio() const {
    return nullptr;
}

float SomAutomotivo::TempoDaFaixa() const {
    return 0;
}

std::vector<Asset<SoundClip>> SomAutomotivo::Lista() {
    return {};
}

void SomAutomotivo::Alternar() {}

void SomAutomotivo::Proxima() {}

void SomAutomotivo::Anterior() {}

void SomAutomotivo::RecomecarALista() {}

bool SomAutomotivo::TocarFaixa(Asset<SoundClip> clipe) {
    return false;
}

void GraveDaCaixa::Configurar(float graveDb, float frequenciaDoGrave, float agudoDb, float corte) {}

Asset<MusicasDoSomAutomotivo> MusicasDoSomAutomotivo::Padrao() {
    return nullptr;
}

} // namespace KelsaSomAutomotivo
