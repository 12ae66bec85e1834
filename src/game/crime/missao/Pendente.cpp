/*
 * Gives the mission's members bodies that leave it idle: events and frames do nothing, and text
 * queries answer with empty views. Passo.cpp, Roubo.cpp, Inicio.cpp and MissaoDaXJ6.cpp define
 * these same members, and C++ allows one definition of each in a program, so these bodies can only
 * be linked in place of those, not beside them.
 */
#include "game/crime/MissaoDaXJ6.h"

// The frame step, the start and the arrest events, answering as an idle mission until they are whole.
namespace KelsaXJ6 {

bool MissaoDaXJ6::MercadoAberto() const {
    return false;
}
bool MissaoDaXJ6::PreparadaNaCena() const {
    return false;
}
// This and TemAcaoNaTarja answer from the real members instead of a fixed value.
bool MissaoDaXJ6::PertoDoVendedor(Vec3 posicao, float distancia) const {
    return m_Vendedor && distance(posicao, m_Vendedor->transform()->position()) < distancia;
}
bool MissaoDaXJ6::TemAcaoNaTarja() const {
    return !m_Rotulo.empty();
}
void MissaoDaXJ6::Fechar() {}
void MissaoDaXJ6::Falhar(std::string, bool) {}
void MissaoDaXJ6::CriarVendedor() {}
void MissaoDaXJ6::Loja() {}
void MissaoDaXJ6::AtualizarContexto() {}
void MissaoDaXJ6::AtualizarPartida() {}
void MissaoDaXJ6::ChamarPoliciaNoFim(std::string) {}
void MissaoDaXJ6::ConcluirRoubo() {}
void MissaoDaXJ6::EscreverHud() {}
void MissaoDaXJ6::Aviso(std::string_view, bool) {}
std::string_view MissaoDaXJ6::PorCento(int) {
    return {};
}
void MissaoDaXJ6::MontarNomes() {}
std::string_view MissaoDaXJ6::DetalheDoCorte(int, int) {
    return {};
}
std::string_view MissaoDaXJ6::FraseDoRoubo(int) {
    return {};
}
void MissaoDaXJ6::AoPrender() {}
void MissaoDaXJ6::AoSoltar() {}
void MissaoDaXJ6::AoLevar(Ref<KelsaVeiculos::VeiculoDaGaragem>) {}
Routine MissaoDaXJ6::MontarSozinho() {
    // The co_return makes the body a coroutine, one that ends without waiting.
    co_return;
}
void MissaoDaXJ6::onEnable() {}
Routine MissaoDaXJ6::onStart() {
    co_return;
}
void MissaoDaXJ6::onUpdate() {}
void MissaoDaXJ6::onDisable() {}

} // namespace KelsaXJ6
