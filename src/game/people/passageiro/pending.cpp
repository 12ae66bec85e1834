#include "game/people/passageiro/PassageiroDeMoto.h"

// Stand-ins: the passenger answers as one who was never created and does nothing.

namespace KelsaUber {

Ref<PassageiroDeMoto> PassageiroDeMoto::Criar(const std::string&, Vec3, float) {
    return nullptr;
}

float PassageiroDeMoto::EscalaDoJogador() {
    return 1;
}

void PassageiroDeMoto::ZerarLog() {}

void PassageiroDeMoto::AcenarPor(float) {}
void PassageiroDeMoto::IrAteAMoto(Garupas) {}
void PassageiroDeMoto::Subir() {}
void PassageiroDeMoto::DesistirDeSubir() {}
void PassageiroDeMoto::ExecutarPendente() {}
void PassageiroDeMoto::Descer(int) {}
void PassageiroDeMoto::Prender(Vec3, Quat) {}
void PassageiroDeMoto::Emendar(float) {}
void PassageiroDeMoto::AndarAte(Vec3, float, Callback<>) {}
void PassageiroDeMoto::Desgrudar() {}
void PassageiroDeMoto::Parar() {}
void PassageiroDeMoto::Arrancar() {}
void PassageiroDeMoto::Cair() {}
void PassageiroDeMoto::Sumir() {}

void PassageiroDeMoto::Teleportar(Vec3, float) {}
bool PassageiroDeMoto::SentarNaGarupaNaHora(Garupas) {
    return false;
}
void PassageiroDeMoto::EsquecerAGarupa() {}
void PassageiroDeMoto::SeguirPara(Vec3) {}

PassageiroDeMoto::Moto PassageiroDeMoto::MotoPilotada() const {
    return nullptr;
}
bool PassageiroDeMoto::NoBancoDoPiloto() const {
    return false;
}
bool PassageiroDeMoto::SubindoNoPiloto() const {
    return false;
}
int PassageiroDeMoto::PontoDeSubirNoPiloto(Moto, int lado, Vec3& lugar, float& rumo) {
    lugar = {};
    rumo = 0;
    return lado > 0 ? 1 : -1;
}
bool PassageiroDeMoto::PilotarA(Moto, int) {
    return false;
}
void PassageiroDeMoto::DescerDaPilotagem(Vec3, float, Callback<>) {}
void PassageiroDeMoto::SairDaPilotagemNaHora(Vec3, float) {}

bool PassageiroDeMoto::PorCapacete() {
    return false;
}
bool PassageiroDeMoto::TirarCapacete() {
    return false;
}
void PassageiroDeMoto::GarantirOCapacete() {}
void PassageiroDeMoto::RefazerOCapacete() {}
void PassageiroDeMoto::CapaceteNaHora(bool) {}

int PassageiroDeMoto::LadoLivreParaDescer(int lado) {
    return lado;
}
int PassageiroDeMoto::LadoLivreParaSubir(int lado) {
    return lado;
}
Vec3 PassageiroDeMoto::DestinoLivreParaLonge(Vec3 longe, float distancia) {
    return transform()->position() + longe * distancia;
}
bool PassageiroDeMoto::DaMoto(const Ref<Collider>&) const {
    return false;
}

bool PassageiroDeMoto::Ocupado() const {
    switch (m_Atual) {
    case Modo::Esperando:
    case Modo::IndoAteAMoto:
    case Modo::Saindo:
    case Modo::Parado: return false;
    default: return true;
    }
}
bool PassageiroDeMoto::ComCapacete() const {
    return false;
}
bool PassageiroDeMoto::MexendoNoCapacete() const {
    return false;
}
const char* PassageiroDeMoto::NomeDoModo(Modo modo) {
    static constexpr const char* nomes[] = {"Esperando", "IndoAteAMoto", "Virando",         "PondoCapacete", "Subindo",
                                            "Sentado",   "Descendo",     "TirandoCapacete", "Saindo",        "Parado",
                                            "Caindo",    "Caido",        "Levantando",      "Pilotando"};
    const int i = static_cast<int>(modo);
    return i >= 0 && i < 14 ? nomes[i] : "";
}

void PassageiroDeMoto::onUpdate() {}
void PassageiroDeMoto::onLateUpdate() {}
void PassageiroDeMoto::onPhysicsStep() {}
void PassageiroDeMoto::onDestroy() {}

// The fall, the seated reactions and the limbs.
void PassageiroDeMoto::ZerarQueda() {}
int PassageiroDeMoto::AtualizarAQueda(float) {
    return k_Parado;
}
void PassageiroDeMoto::PorOCorpoNaQueda(float) {}
void PassageiroDeMoto::SegurarAPoseDaMoto() {}
void PassageiroDeMoto::CorrigirNoChao(float) {}
void PassageiroDeMoto::LerAManobra(float) {}
void PassageiroDeMoto::Molejo(float) {}
void PassageiroDeMoto::AplicarMolejo(float) {}
void PassageiroDeMoto::Respirar(float) {}
void PassageiroDeMoto::ManobraTronco(float) {}
void PassageiroDeMoto::OlharSentado(float, float) {}
void PassageiroDeMoto::NaoEntrarNoPiloto(float) {}
void PassageiroDeMoto::SuavizarOsMembros(float) {}
void PassageiroDeMoto::PernasEMaos(float) {}
void PassageiroDeMoto::ManobraMembros(float) {}
void PassageiroDeMoto::LimitarOTornozelo(const Ref<Transform>&, const Ref<Transform>&, const Ref<Transform>&) {}
void PassageiroDeMoto::MedirOPePlano() {}
void PassageiroDeMoto::Gestos() {}
void PassageiroDeMoto::LimitarTrancos(float) {}

} // namespace KelsaUber
