#pragma once

#include "game/economy/panels/PainelDeCompra.h"

namespace KelsaEconomia {

/// Sells the mansion, and afterwards asks whether to move in.
class PainelDaMansao : public PainelDeCompra {
public:
    static bool Aberto();
    static void Zerar();

    void AbrirCompra() { Abrir(false); }
    void AbrirPronto() { Abrir(true); }
    void Fechar();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    Ref<Picture> NovaPagina(std::string nome, std::string_view selo);
    void MontarCompra();
    void MontarPronto();
    void Abrir(bool pronto);
    void MostrarCompra();
    void Comprar();
    void TornarPrincipal();
    void AgoraNao();
    void Avisar(std::string_view texto);

    Ref<SceneObject> m_PaginaCompra, m_PaginaPronto;
    Ref<Label> m_Preco, m_Saldo, m_Falta, m_Aviso;
    Botao m_Comprar;
    bool m_Confirmando = false; ///< The buy button waits for its second tap.
    float m_ConfirmarAte = 0;
    float m_AvisoAte = 0;
};

} // namespace KelsaEconomia
