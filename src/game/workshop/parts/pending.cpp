/*
 * Finds a bike's parts by id and works out the id of the bike itself. Both Peca() overloads go
 * through Procurar(), and OpcaoAtual() builds on them. The other functions give fixed, neutral
 * answers: loading returns an empty configuration and the life-cycle hooks do nothing.
 */
#include "game/workshop/FrentesDaMt.h"
#include "game/workshop/PainelVorniskDaR1250.h"
#include "game/workshop/TexturasDaVadarez.h"
#include "game/workshop/parts/ConfiguracaoDaMoto.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaVadarez {

void PecasDaMoto::onCreate() {}
void PecasDaMoto::onEnable() {}
void PecasDaMoto::onDisable() {}
void PecasDaMoto::onStart() {}
void PecasDaMoto::onDestroy() {}

// The object's name stands in when IdDaMoto is empty, so two such bikes with equal names count as
// the same bike.
std::string PecasDaMoto::Id() const {
    return IdDaMoto.empty() ? object()->name() : IdDaMoto;
}

PecaDaMoto* PecasDaMoto::Peca(std::string_view id) {
    return Procurar(Pecas, id);
}

const PecaDaMoto* PecasDaMoto::Peca(std::string_view id) const {
    return Procurar(Pecas, id);
}

// The first match wins. The pointer goes into the vector itself and dies if the list is resized.
PecaDaMoto* PecasDaMoto::Procurar(std::vector<PecaDaMoto>& lista, std::string_view id) {
    for (PecaDaMoto& peca : lista)
        if (peca.Id == id) return &peca;
    return nullptr;
}

const PecaDaMoto* PecasDaMoto::Procurar(const std::vector<PecaDaMoto>& lista, std::string_view id) {
    for (const PecaDaMoto& peca : lista)
        if (peca.Id == id) return &peca;
    return nullptr;
}

const OpcaoDaPeca* PecasDaMoto::OpcaoAtual(std::string_view idDaPeca) {
    const PecaDaMoto* peca = Peca(idDaPeca);
    // A part with models answers with its first one; an unknown part or one without models gives
    // null.
    return peca && !peca->Opcoes.empty() ? &peca->Opcoes.front() : nullptr;
}

ConfiguracaoDaMoto ConfiguracaoDaMoto::Carregar(std::string_view idDaMoto) {
    return {};
}

const PinturaDaPeca* ConfiguracaoDaMoto::Achar(std::string_view idDaPeca) const {
    return nullptr;
}

void FrentesDaMt::onStart() {}
void FrentesDaMt::onLateUpdate() {}

// The view points into the first entry of Frentes, so it must not outlive that entry.
std::string_view FrentesDaMt::Ativa() const {
    return Frentes.empty() ? std::string_view() : std::string_view(Frentes.front().Id);
}

const FrentesDaMt::Frente* FrentesDaMt::FrenteAtiva() const {
    return Frentes.empty() ? nullptr : &Frentes.front();
}

void FrentesDaMt::AoMudarOpcao(Ref<PecasDaMoto> pecas, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) {}

bool PainelVorniskDaR1250::TentarObter(Ref<SceneObject> moto, Ref<Transform>& painel) {
    return false;
}

Vec4 TexturasDaVadarez::GanhoPara(Color cor, const Asset<Texture>& textura, float teto) {
    // Colour in linear space with alpha forced to 1; the texture and the ceiling do not enter into
    // it.
    return cor.toLinear().withAlpha(1).rgba();
}

Asset<Texture> TexturasDaVadarez::Gerada(int acabamento) {
    return nullptr;
}

} // namespace KelsaVadarez

namespace KelsaVadarez {

// Asked for by the picture store's release before the parts component lands.
const std::vector<Ref<PecasDaMoto>>& PecasDaMoto::Todas() {
    static const std::vector<Ref<PecasDaMoto>> nenhuma;
    return nenhuma;
}

ConfiguracaoDaMoto& PecasDaMoto::Config() {
    // One object for the whole program: an edit through one bike shows in all of them.
    static ConfiguracaoDaMoto fabrica;
    return fabrica;
}

} // namespace KelsaVadarez
