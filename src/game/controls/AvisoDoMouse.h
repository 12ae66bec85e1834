#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class LayoutHint;
class Picture;
class UiGroup;
} // namespace engine

namespace KelsaControles {

/// The pill at the top of the screen that says what F1 does. It shows only on a phone with keyboard and mouse.
class AvisoDoMouse final : public Behaviour {
public:
    static constexpr const char* k_MostraOuEsconde = "MOSTRA OU ESCONDE A SETINHA DO MOUSE";
    static constexpr const char* k_MostraDeVolta = "MOSTRA A SETINHA DO MOUSE";
    static constexpr const char* k_EscondeDeNovo = "ESCONDE A SETINHA DO MOUSE";
    static constexpr const char* k_EmuladorNaoPrende =
        "ESTE EMULADOR NÃO DEIXA ESCONDER A SETINHA. GIRE A CÂMERA ARRASTANDO.";

    /// An empty `tecla` leaves the key's box out. It stays for a second at least.
    static void Mostrar(std::string_view tecla, std::string_view frase, float segundos);
    static bool NaTela();
    static int Mostrados();
    static const std::string& UltimaFrase();
    /// A strip across the top of the game reaches this far down, in units of a 1080-high screen, or 0 once it is
    /// gone: the pill shows below it rather than over its first row.
    static void AbaixoDaFaixa(float fundo);

    void onUpdate();

private:
    static Ref<AvisoDoMouse> Montar();

    void Posicionar();
    /// Where a running exam's banner ends, down from the top in the pill's units; 0 with none.
    float FundoDoExame() const;

    Ref<UiGroup> m_Grupo;
    Ref<Picture> m_Pilula;
    Ref<Label> m_TextoDaTecla;
    Ref<LayoutHint> m_TamanhoDaTecla;
    Ref<Label> m_Frase;
    float m_Inicio = 0; ///< Unscaled times at which the two fades begin.
    float m_Fim = 0;
};

} // namespace KelsaControles
