#include "game/workshop/ImagensDaVadarez.h"

#include "engine/platform/Files.h"
#include "engine/render/Image.h"

// Stand-in bodies: the store answers as an empty one does until its own code lands.

namespace KelsaVadarez {

void IndiceDeImagensDaMoto::Entrada::fields(JsonFields& field) {
    field("Nome", Nome);
    field("Caminho", Caminho);
    field("Moto", Moto);
    field("Molde", Molde);
}

void ImagensDaVadarez::Registrar(const Usuario*) {}
void ImagensDaVadarez::Esquecer(const Usuario*) {}

int ImagensDaVadarez::LadoMaximo() {
    return k_Lado;
}

std::string ImagensDaVadarez::Pasta() {
    return Files::dataPath("ImagensDaVadarez");
}

bool ImagensDaVadarez::PodeImportar() {
    return false;
}

Asset<IndiceDeImagensDaMoto> ImagensDaVadarez::Indice() {
    return nullptr;
}

bool ImagensDaVadarez::EhImportada(std::string_view id) {
    return id.starts_with(k_Importada);
}

bool ImagensDaVadarez::ExisteNoCatalogo(std::string_view) {
    return false;
}

std::vector<ImagemDaVadarez> ImagensDaVadarez::Lista(std::string_view, bool, std::optional<std::string_view>) {
    return {};
}

std::vector<std::string> ImagensDaVadarez::Importadas() {
    return {};
}

std::string ImagensDaVadarez::SecaoDoArquivo(std::string_view) {
    return {};
}

bool ImagensDaVadarez::DaSecao(std::string_view, std::string_view) {
    return false;
}

std::string ImagensDaVadarez::CaminhoDaImportada(std::string_view) {
    return {};
}

std::string ImagensDaVadarez::ArquivoDoAdesivo(std::string_view caminho) {
    return std::string(caminho) + ".adesivo" + Files::extensionOf(caminho);
}

void ImagensDaVadarez::Importar(AoImportar fim, std::string_view) {
    if (fim) fim({}, "sem galeria neste aparelho");
}

std::optional<std::string> ImagensDaVadarez::Guardar(const std::string&, std::string& erro, std::string_view) {
    erro = "Só dá para usar imagem PNG ou JPG.";
    return std::nullopt;
}

std::optional<std::string> ImagensDaVadarez::GuardarBytes(std::span<const std::uint8_t>, std::string& erro,
                                                          std::string_view, bool) {
    erro = "Só dá para usar imagem PNG ou JPG.";
    return std::nullopt;
}

std::optional<std::string> ImagensDaVadarez::GuardarPronta(std::span<const std::uint8_t>, std::string_view) {
    return std::nullopt;
}

void ImagensDaVadarez::ApagarTemporaria(const std::string&) {}

Status ImagensDaVadarez::Gravar(const std::string& caminho, std::span<const std::uint8_t> bytes) {
    return Files::writeBytes(caminho, bytes);
}

void ImagensDaVadarez::Carregar(std::string_view, AoCarregar fim) {
    if (fim) fim(nullptr);
}

void ImagensDaVadarez::CarregarAdesivo(std::string_view, AoCarregar fim) {
    if (fim) fim(nullptr);
}

Asset<Texture> ImagensDaVadarez::AdesivoPronto(std::string_view) {
    return nullptr;
}

Asset<Texture> ImagensDaVadarez::Miniatura(std::string_view) {
    return nullptr;
}

void ImagensDaVadarez::Liberar() {}
void ImagensDaVadarez::LiberarDepois() {}

bool ImagensDaVadarez::Apagar(std::string_view) {
    return false;
}

std::optional<ImagensDaVadarez::Bytes> ImagensDaVadarez::BytesParaExportar(std::string_view) {
    return std::nullopt;
}

std::string ImagensDaVadarez::Resumo(std::span<const std::uint8_t>) {
    return std::string(16, '0');
}

int ImagensDaVadarez::OrientacaoDoExif(std::span<const std::uint8_t>) {
    return 1;
}

Image ImagensDaVadarez::Orientar(const Image& imagem, int) {
    return imagem;
}

Image ImagensDaVadarez::Reduzir(const Image& imagem, int) {
    return imagem;
}

bool ImagensDaVadarez::TemTransparencia(const Image&) {
    return false;
}

void ImagensDaVadarez::PreencherTransparente(Image&) {}
void ImagensDaVadarez::AchatarNoBranco(Image&) {}

std::optional<std::string> ImagensDaVadarez::GrandeDemais(std::span<const std::uint8_t>) {
    return std::nullopt;
}

void ImagensDaVadarez::NoBoot() {}

} // namespace KelsaVadarez
