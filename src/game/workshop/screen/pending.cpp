// Stand-ins for the workshop screen while its pages are built: each answers as a screen that never opens. Every
// definition here leaves as its page's own file comes.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/scene/Routine.h"

namespace KelsaVadarez {

// Car pages (CarPages.cpp)
std::string PainelDaVadarez::Centimetros(float metros) {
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
bool PainelDaVadarez::PintaAgora(PecasDaMoto& moto, const PecaDaMoto& peca, std::string* nomeDoModelo) {
    return {};
}
const std::string* PainelDaVadarez::ModeloQuePinta(PecasDaMoto& moto, const PecaDaMoto& peca) {
    return {};
}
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
Asset<Sprite> PainelDaVadarez::Matiz() {
    return {};
}

// Engine module (ModulePages.cpp)
std::string PainelDaVadarez::NomeDoModulo() {
    return {};
}
Ref<KelsaBikeIntegration::LqmBikeDriveSource> PainelDaVadarez::PonteDaMotoAberta() const {
    return {};
}
bool PainelDaVadarez::ZevovaComprado() const {
    return {};
}

// Share files (SharePages.cpp)
std::string PainelDaVadarez::Tamanho(int64_t bytes) {
    return {};
}
std::string PainelDaVadarez::Data(std::string_view data) {
    return {};
}
std::string PainelDaVadarez::NomeDoCarroAberto() const {
    return {};
}

// Stickers (StickerPages.cpp, StickerGestures.cpp, StickerImage.cpp)
bool PainelDaVadarez::NoCarro() const {
    return {};
}
float PainelDaVadarez::TamanhoMaximo() const {
    return {};
}
std::string PainelDaVadarez::TextoFora() const {
    return {};
}
Ref<Behaviour> PainelDaVadarez::Veiculo() const {
    return {};
}
std::string PainelDaVadarez::IdDoVeiculo() const {
    return {};
}
Ref<AdesivosDaMoto> PainelDaVadarez::AdesivosDoVeiculo() const {
    return {};
}
ListaDeAdesivos* PainelDaVadarez::ListaDoVeiculo() const {
    return {};
}
Ref<CameraDaVadarez> PainelDaVadarez::CameraDosAdesivos() const {
    return {};
}
bool PainelDaVadarez::AdesivoOcupado() const {
    return {};
}
void PainelDaVadarez::ReiniciarAdesivos() {}
void PainelDaVadarez::FecharAdesivos() {}
bool PainelDaVadarez::AbrirAVista2D() {
    return {};
}
void PainelDaVadarez::MostrarVista2D() {}
void PainelDaVadarez::DesistirDosAdesivos(std::string_view porque, std::string_view aviso) {}
bool PainelDaVadarez::AdesivosNaVista2D() {
    return {};
}
bool PainelDaVadarez::EscDosAdesivos() {
    return {};
}
bool PainelDaVadarez::MontarPaginaDosAdesivos() {
    return {};
}
void PainelDaVadarez::Selecionar(std::shared_ptr<AdesivoDaMoto> adesivo, bool redesenhar, bool noGesto) {}
void PainelDaVadarez::TrocarVista(VistaDoAdesivo vista) {}
void PainelDaVadarez::ZoomPeloBotao(float fator) {}
void PainelDaVadarez::Refazer(bool agora) {}
void PainelDaVadarez::DescarregarRefazer() {}
void PainelDaVadarez::MudouOAdesivo() {}
void PainelDaVadarez::SincronizarBarras(const AdesivoDaMoto& adesivo) {}
float PainelDaVadarez::TamanhoParaBarra(float tamanho) const {
    return {};
}
float PainelDaVadarez::BarraParaTamanho(float valor) const {
    return {};
}
float PainelDaVadarez::LarguraParaBarra(float fator) {
    return {};
}
float PainelDaVadarez::BarraParaLargura(float valor) {
    return {};
}
float PainelDaVadarez::Normalizar(float graus) {
    return {};
}
void PainelDaVadarez::LigarEditorDeAdesivos(bool ligar) {}
void PainelDaVadarez::AtualizarEditorDeAdesivos() {}
void PainelDaVadarez::TerminarGesto() {}
void PainelDaVadarez::UsarImagem(const std::string& id) {}
void PainelDaVadarez::ImportarAdesivo() {}
Vec2 PainelDaVadarez::PontoParaONovo() const {
    return {};
}

// Car pages
void PainelDaVadarez::Principal() {}
void PainelDaVadarez::Rodas() {}
void PainelDaVadarez::Pneus() {}
void PainelDaVadarez::PaginaDoTamanho() {}
void PainelDaVadarez::Suspensao() {}
void PainelDaVadarez::Cambagem() {}
void PainelDaVadarez::Pintura() {}
void PainelDaVadarez::Som() {}
void PainelDaVadarez::Passo(std::string_view rotulo, std::string_view valor, Acao menos, Acao mais, bool podeMenos,
                            bool podeMais) {}
void PainelDaVadarez::Pronto(const Ref<GridLayout>& grade, std::string_view rotulo, float altura) {}
void PainelDaVadarez::ProntaCambagem(const Ref<GridLayout>& grade, std::string_view rotulo, float frente, float tras) {}
void PainelDaVadarez::Medidor() {}
void PainelDaVadarez::Aba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDoSom aba) {}
void PainelDaVadarez::OpcaoDoSom(std::string_view rotulo, bool selecionada, bool cabe, Acao acao) {}
void PainelDaVadarez::Texturas(int quantas, int atual, const std::function<void(int)>& escolher) {}
void PainelDaVadarez::MudarSom(const std::function<void()>& mudar) {}
void PainelDaVadarez::Testar() {}

// Bike pages
void PainelDaVadarez::MotoPrincipal() {}
void PainelDaVadarez::MotoPeca() {}
void PainelDaVadarez::BlocoDoMotor(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {}
void PainelDaVadarez::ConsertarOMotor(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {}
void PainelDaVadarez::OpcoesDaPeca(PecaDaMoto& peca, PinturaDaPeca& registro) {}
void PainelDaVadarez::BotaoDaAba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDaPeca aba) {}
void PainelDaVadarez::Imagens(PecaDaMoto& peca, PinturaDaPeca& registro) {}
void PainelDaVadarez::CorPersonalizada(PecaDaMoto& peca, PinturaDaPeca& registro) {}
void PainelDaVadarez::NotaDosDependentes(PecaDaMoto& peca) {}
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
void PainelDaVadarez::ReceberArquivo(Ref<PecasDaMoto> moto, const std::string& caminho, const std::string& erro,
                                     bool guardado) {}
void PainelDaVadarez::ReceberArquivoDeCarro(Ref<TuningDoCarro> carro, const std::string& caminho,
                                            const std::string& erro) {}
void PainelDaVadarez::OferecerGuardado() {}
void PainelDaVadarez::MotoImportar() {}
void PainelDaVadarez::Escolha(std::string_view rotulo, std::string_view valor, bool ligado, bool habilitado,
                              Acao acao) {}
void PainelDaVadarez::AplicarImportacao() {}
Routine PainelDaVadarez::Aplicar(std::shared_ptr<PacoteDeCustomizacao> pacote, Ref<PecasDaMoto> moto, bool pintura,
                                 bool pecas, bool adesivos, bool zevova) {
    co_return;
}
void PainelDaVadarez::FecharCompartilhar() {}

// Stickers
void PainelDaVadarez::MotoAdesivos() {}
void PainelDaVadarez::AdesivoSelecionado(const std::shared_ptr<AdesivoDaMoto>& adesivo) {}
void PainelDaVadarez::ItemDosAdesivos() {}
void PainelDaVadarez::MiniaturaDoAdesivo(const Ref<GridLayout>& grade, const std::shared_ptr<AdesivoDaMoto>& adesivo,
                                         bool selecionado, Acao acao) {}
std::string PainelDaVadarez::TextoDoAdesivo(const AdesivoDaMoto& adesivo) {
    return {};
}
void PainelDaVadarez::EscolherPeca(const std::shared_ptr<AdesivoDaMoto>& adesivo, const std::string* chave,
                                   bool debaixo) {}
void PainelDaVadarez::PedirConfirmacao(ConfirmacaoDoAdesivo qual) {}
bool PainelDaVadarez::Confirmando(ConfirmacaoDoAdesivo qual) const {
    return {};
}
void PainelDaVadarez::MotoAdesivoImagem() {}
void PainelDaVadarez::ConstruirEditorDeAdesivos() {}
Ref<UiRect> PainelDaVadarez::Borda(Vec2 ancoraMin, Vec2 ancoraMax, Vec2 cantoMin, Vec2 cantoMax) {
    return {};
}
Ref<UiRect> PainelDaVadarez::Alca(std::string_view nome, Vec2 ancora, Vec2 posicao, Color cor, int papel) {
    return {};
}
void PainelDaVadarez::AoMoverACamera2D() {}
void PainelDaVadarez::PorAMoldura(CameraDaVadarez& cam) {}
void PainelDaVadarez::VigiarBarra(const Ref<Slider>& barra) {}
void PainelDaVadarez::AoTocar(int papel, int fase, const engine::PointerEvent& e) {}
void PainelDaVadarez::Rodinha(CameraDaVadarez& cam, const engine::PointerEvent& e) {}
void PainelDaVadarez::ToqueNaArea(CameraDaVadarez& cam, int fase, const engine::PointerEvent& e) {}
void PainelDaVadarez::ToqueNaAlca(CameraDaVadarez& cam, int papel, int fase, const engine::PointerEvent& e) {}
void PainelDaVadarez::UmDedo(CameraDaVadarez& cam, int dedo, Vec2 tela) {}
void PainelDaVadarez::DoisDedos(CameraDaVadarez& cam) {}
void PainelDaVadarez::Arrastou(CameraDaVadarez& cam, const engine::PointerEvent& e) {}
void PainelDaVadarez::UmDedoContinuando(CameraDaVadarez& cam, int dedo, Vec2 tela) {}
void PainelDaVadarez::Soltou() {}
bool PainelDaVadarez::PegarDoisDedos(Vec2& p0, Vec2& p1) const {
    return {};
}
bool PainelDaVadarez::Dentro(const AdesivoDaMoto& a, Vec2 p, float margem) {
    return {};
}
std::shared_ptr<AdesivoDaMoto> PainelDaVadarez::AdesivoEm(Vec2 p, float margem) const {
    return {};
}
void PainelDaVadarez::Prender(AdesivoDaMoto& a) {}
void PainelDaVadarez::Imantar(AdesivoDaMoto& a) {}

} // namespace KelsaVadarez
