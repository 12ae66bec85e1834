// Stand-ins for the workshop screen while its pages are built: each answers as a screen that never opens. Every
// definition here leaves as its page's own file comes.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/scene/Routine.h"

namespace KelsaVadarez {

// Car pages (CarPages.cpp)
std::string PainelDaVadarez::Centimetros(float metros) {
    // An empty string whatever the measure, so a label made from it shows no text.
    return {};
}
std::string PainelDaVadarez::Graus(float graus) {
    return {};
}
std::string PainelDaVadarez::RotuloDaMedida(std::string_view medida) const {
    return {};
}
std::string PainelDaVadarez::NomeDaCor(Color cor) {
    return {};
}
float PainelDaVadarez::Arredondar(float valor) {
    // For a float the empty braces mean 0, so the result is 0 for every input and not valor
    // itself.
    return {};
}

// Bike pages (BikePages.cpp)
std::string PainelDaVadarez::NomeDaMoto(const PecasDaMoto* moto) {
    return {};
}
std::string PainelDaVadarez::NomeDaMoto(std::string_view idDaMoto) {
    return {};
}
std::string PainelDaVadarez::ValorDaPeca(const PecaDaMoto& peca) {
    return {};
}
std::string PainelDaVadarez::ValorDaPintura(const PecaDaMoto& peca, const PinturaDaPeca& registro) {
    return {};
}
// Answers false and does not write nomeDoModelo, so a caller that reads the name must have given
// it a value beforehand.
bool PainelDaVadarez::PintaAgora(PecasDaMoto& moto, const PecaDaMoto& peca, std::string* nomeDoModelo) {
    return {};
}
// Here the braces make a null pointer, not an empty string: callers must test it before reading
// the name.
const std::string* PainelDaVadarez::ModeloQuePinta(PecasDaMoto& moto, const PecaDaMoto& peca) {
    return {};
}
// A null reference, with placa left as the caller set it. Callers must check the result before
// passing it on to PorCentoGasto, which takes an object and not a pointer.
Ref<KelsaBikeIntegration::ParaBarroDanificavel> PainelDaVadarez::ParaBarroDa(PecasDaMoto& moto, const PecaDaMoto& peca,
                                                                             bool* placa) {
    return {};
}
int PainelDaVadarez::PorCentoGasto(const KelsaBikeIntegration::ParaBarroDanificavel& paraBarro) {
    return {};
}
bool PainelDaVadarez::TirarImagemDeTodas(std::string_view id) {
    return {};
}
// A null sprite is a valid answer for Barra, which then draws its plain grey track.
Asset<Sprite> PainelDaVadarez::Matiz() {
    return {};
}

// Engine module (ModulePages.cpp)
std::string PainelDaVadarez::NomeDoModulo() {
    return {};
}
// Null means that no bridge was found. The methods below that take a ponte receive it as a Ref, so
// the null can travel that far unnoticed.
Ref<KelsaBikeIntegration::LqmBikeDriveSource> PainelDaVadarez::PonteDaMotoAberta() const {
    return {};
}
bool PainelDaVadarez::ZevovaComprado() const {
    return {};
}

// Share files (SharePages.cpp)
std::string PainelDaVadarez::Tamanho(int64_t bytes) {
    // Empty for any size, zero and negative included.
    return {};
}
std::string PainelDaVadarez::Data(std::string_view data) {
    return {};
}
std::string PainelDaVadarez::NomeDoCarroAberto() const {
    return {};
}

// Car pages
void PainelDaVadarez::Principal() {}
// A page method with an empty body adds no row to m_Conteudo, so the page gets no content from it.
void PainelDaVadarez::Rodas() {}
void PainelDaVadarez::Pneus() {}
void PainelDaVadarez::PaginaDoTamanho() {}
void PainelDaVadarez::Suspensao() {}
void PainelDaVadarez::Cambagem() {}
void PainelDaVadarez::Pintura() {}
void PainelDaVadarez::Som() {}
// Neither action is kept or called, and the two flags have no effect.
void PainelDaVadarez::Passo(std::string_view rotulo, std::string_view valor, Acao menos, Acao mais, bool podeMenos,
                            bool podeMais) {}
// Adds no cell to the grid. The row made by Grade keeps the height worked out from its count, so
// the space stays there, empty.
void PainelDaVadarez::Pronto(const Ref<GridLayout>& grade, std::string_view rotulo, float altura) {}
void PainelDaVadarez::ProntaCambagem(const Ref<GridLayout>& grade, std::string_view rotulo, float frente, float tras) {}
void PainelDaVadarez::Medidor() {}
void PainelDaVadarez::Aba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDoSom aba) {}
void PainelDaVadarez::OpcaoDoSom(std::string_view rotulo, bool selecionada, bool cabe, Acao acao) {}
// The function escolher is never called, so the current choice stays as it is.
void PainelDaVadarez::Texturas(int quantas, int atual, const std::function<void(int)>& escolher) {}
// The change comes packed in mudar, which is not run: what the caller put inside it does not
// happen.
void PainelDaVadarez::MudarSom(const std::function<void()>& mudar) {}
void PainelDaVadarez::Testar() {}

// Bike pages
void PainelDaVadarez::MotoPrincipal() {}
void PainelDaVadarez::MotoPeca() {}
void PainelDaVadarez::BlocoDoMotor(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {}
void PainelDaVadarez::ConsertarOMotor(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {}
// The piece and its paint record come by reference so that they can be edited in place; here both
// stay untouched.
void PainelDaVadarez::OpcoesDaPeca(PecaDaMoto& peca, PinturaDaPeca& registro) {}
void PainelDaVadarez::BotaoDaAba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDaPeca aba) {}
void PainelDaVadarez::Imagens(PecaDaMoto& peca, PinturaDaPeca& registro) {}
void PainelDaVadarez::CorPersonalizada(PecaDaMoto& peca, PinturaDaPeca& registro) {}
void PainelDaVadarez::NotaDosDependentes(PecaDaMoto& peca) {}
// False, with the bike unchanged, whatever option is asked for.
bool PainelDaVadarez::EscolherModelo(Ref<PecasDaMoto> moto, const PecaDaMoto& peca, int opcao) {
    return {};
}
void PainelDaVadarez::AvisarTiradas(Ref<PecasDaMoto> moto) {}
void PainelDaVadarez::Importar(const PecaDaMoto& peca) {}

// Engine module and handlebar accessories
void PainelDaVadarez::AjustesDaAntena(PecaDaMoto& peca, PinturaDaPeca& registro) {}
bool PainelDaVadarez::CorPretaOuPrata(PecaDaMoto& peca, PinturaDaPeca& registro) {
    return {};
}
void PainelDaVadarez::ItemDoZevova() {}
std::string PainelDaVadarez::ValorDoZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {
    return {};
}
void PainelDaVadarez::MotoZevova() {}
void PainelDaVadarez::ComprarOZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {}
void PainelDaVadarez::InstalarOZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {}
void PainelDaVadarez::RemoverOZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {}
void PainelDaVadarez::AvisarQueInstalou() {}
void PainelDaVadarez::AvisarZevovaAoSair() {}

// Share files
void PainelDaVadarez::BlocoDoCompartilhar() {}
void PainelDaVadarez::BlocoDoCompartilharCarro() {}
void PainelDaVadarez::ExportarCustomizacao() {}
void PainelDaVadarez::ImportarCustomizacao() {}
void PainelDaVadarez::ExportarCarro() {}
void PainelDaVadarez::ImportarCarro() {}
// Neither the path nor the error text is read, so success and failure end alike: nothing changes
// on the bike.
void PainelDaVadarez::ReceberArquivo(Ref<PecasDaMoto> moto, const std::string& caminho, const std::string& erro,
                                     bool guardado) {}
void PainelDaVadarez::ReceberArquivoDeCarro(Ref<TuningDoCarro> carro, const std::string& caminho,
                                            const std::string& erro) {}
void PainelDaVadarez::OferecerGuardado() {}
void PainelDaVadarez::MotoImportar() {}
void PainelDaVadarez::Escolha(std::string_view rotulo, std::string_view valor, bool ligado, bool habilitado,
                              Acao acao) {}
void PainelDaVadarez::AplicarImportacao() {}
// The package and the bike are taken by value because a coroutine keeps copies of its parameters
// in its own frame. They stay alive for as long as the routine does, even if the caller lets go of
// them; references would not give that.
Routine PainelDaVadarez::Aplicar(std::shared_ptr<PacoteDeCustomizacao> pacote, Ref<PecasDaMoto> moto, bool pintura,
                                 bool pecas, bool adesivos, bool zevova) {
    // This statement is what makes the function a coroutine. Without it the body would be that of
    // an ordinary function that ends without returning its Routine.
    co_return;
}
void PainelDaVadarez::FecharCompartilhar() {}

} // namespace KelsaVadarez
