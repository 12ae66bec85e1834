#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Label;
class Picture;
class RawPicture;
class Texture;
class UiGroup;
class UiRect;
} // namespace engine

namespace KelsaHud {

/// A message card over the minimap, with a portrait and a button. Cards take turns, on unscaled time.
class NotificacaoNoMinimapa : public Behaviour {
public:
    /// The backdrop's alpha. The interface blends colours as they are seen, so it is also its darkness on screen.
    static constexpr float AlfaDoEscuro = 0.83f;

    static Static<int> Mostradas;

    /// Shows a card, or queues it behind the one showing. False, and dropped, when none may show now.
    static bool Mostrar(std::string remetente, Asset<Texture> foto, std::string texto, Callback<> aoTocar,
                        Color corDoNome);
    static bool Mostrar(std::string remetente, Asset<Texture> foto, std::string texto, Callback<> aoTocar);
    static bool PodeMostrar() { return PorQueNao().empty(); }
    static std::string_view PorQueNao();
    /// Ends the card on show without running its action.
    static void Esconder();

    static bool Mostrando();
    /// The card on show says these words, as it posts them to the phone: "SENDER: TEXT".
    static bool Dizendo(std::string_view aviso);
    static Ref<UiRect> Cartao();
    static Ref<UiRect> BotaoAbrir();
    static float Opacidade();
    /// -1 without a card.
    static int Ordem();

    void onDisable();

private:
    struct Pedido {
        std::string Remetente;
        std::string Texto;
        Asset<Texture> Foto;
        Callback<> AoTocar;
        Color Cor;
        float Desde = 0;
    };

    static Ref<NotificacaoNoMinimapa> Montado(Ref<UiRect> painel);
    void Montar();
    void Medir();
    void Ordenar();
    void Comecar(Pedido pedido);
    void Aparecer(float opacidade, bool tocavel);
    Routine Ciclo();
    bool SemMinimapa() const;
    void Tocou();
    void Fim(bool tocou);
    Routine AVez();

    static Static<std::deque<Pedido>> s_Fila;

    Ref<Canvas> m_Canvas;
    Ref<UiGroup> m_Grupo;
    Ref<Picture> m_Anel;
    Ref<RawPicture> m_Foto;
    Ref<Picture> m_Abrir;
    Ref<Label> m_Nome, m_Texto, m_TextoDoAbrir;
    Transient<std::optional<Pedido>> m_Agora;
    RoutineHandle m_Rotina;
};

} // namespace KelsaHud
