#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class UiGroup;
} // namespace engine

namespace KelsaUI {

/// Tells the player, once a run and over any screen, that his progress could not be written, or could not all be
/// read back: without it he would believe it kept. The store keeps what changed and tries again by itself, and keeps
/// the damaged files aside, so the card only warns.
class AvisoDeGravacao final : public Behaviour {
public:
    static constexpr const char* k_Titulo = "NÃO FOI POSSÍVEL SALVAR";
    static constexpr const char* k_Texto =
        "Seu progresso não está sendo guardado neste aparelho. Confira o espaço livre: o jogo tenta salvar de novo "
        "sozinho.";
    /// A folder the system will not let the game write to: read-only, or another user's.
    static constexpr const char* k_TextoSemPermissao =
        "Seu progresso não está sendo guardado: a pasta do jogo não aceita gravação (só leitura ou sem permissão). O "
        "jogo tenta salvar de novo sozinho.";
    static constexpr const char* k_TextoDeOutraFalha =
        "Seu progresso não está sendo guardado: o aparelho recusou a gravação. O jogo tenta salvar de novo sozinho.";
    static constexpr const char* k_TituloDeParte = "PARTE DO PROGRESSO NÃO PÔDE SER LIDA";
    static constexpr const char* k_TextoDeParte =
        "Alguns dados salvos estavam danificados e voltaram ao padrão; o resto foi mantido. Uma cópia do arquivo "
        "danificado foi guardada.";
    /// Every damaged value was found whole in the last good copy.
    static constexpr const char* k_TextoRecuperado =
        "Alguns dados salvos estavam danificados e foram recuperados da última cópia boa; o resto foi mantido. Uma "
        "cópia do arquivo danificado foi guardada.";
    /// Of a key under two kinds, the one of the kind the game asks for stands; else the first that reads.
    static constexpr const char* k_TextoRepetido =
        "Alguns dados estavam salvos duas vezes, com valores diferentes: o jogo ficou com o que pôde usar. Uma cópia do "
        "arquivo foi guardada.";
    /// A flag where a number belongs, read as 1 or 0, besides any value taken from the last good copy.
    static constexpr const char* k_TextoLidoNoQuePode =
        "Alguns dados salvos estavam danificados: foram lidos no que puderam, e o resto foi mantido. Uma cópia do "
        "arquivo danificado foi guardada.";
    static constexpr const char* k_TextoDaCopia =
        "O arquivo salvo estava danificado: o jogo seguiu da última cópia boa, e o que veio depois dela se perdeu. O "
        "arquivo danificado foi guardado.";
    static constexpr const char* k_TituloDoZero = "O PROGRESSO NÃO PÔDE SER LIDO";
    /// {0} is the folder of the damaged copies.
    static constexpr const char* k_TextoDoZero =
        "Os arquivos salvos estavam danificados e o jogo começou do zero. As cópias danificadas estão em {0}";
    static constexpr float k_Duracao = 7; ///< Seconds on screen.

    /// What a record that the game reads by itself lost, each told under `k_TituloDeParte`.
    static constexpr const char* k_ProntuarioDanificado =
        "O prontuário da CNH estava danificado: foi lido no que pôde, com os pontos contados pelas infrações. Uma cópia "
        "dele foi guardada.";
    static constexpr const char* k_ProntuarioIlegivel =
        "O prontuário da CNH não pôde ser lido e começou vazio. Uma cópia do prontuário danificado foi guardada.";
    static constexpr const char* k_MissaoDanificada =
        "O progresso da missão do Motoca estava danificado: o que não pôde ser lido voltou ao começo. Uma cópia dele "
        "foi guardada.";
    static constexpr const char* k_ListaDeMusicas =
        "A lista de músicas estava danificada: as músicas que estão no aparelho voltaram para a lista. Uma cópia da "
        "lista danificada foi guardada.";
    static constexpr const char* k_ImagemDaRoupa =
        "Uma imagem da sua roupa sumiu ou estava danificada: a peça fica sem ela, e o resto da roupa foi mantido.";

    static void NoBoot();
    /// Where the damaged copies are, as the player finds it: his home folder as "~".
    static std::string PastaParaOJogador(const std::string& pasta);
    /// 0 to 1; 0 without a card.
    static float Opacidade();
    /// Cards shown this run: at most one for the save and one for the read of the settings, and one more for each
    /// record told by `AvisarDano`.
    static int Mostrados();

    /// A record that the game read by itself and found damaged: told after the card on screen, once a run for each
    /// text.
    static void AvisarDano(std::string texto);
    /// What `AvisarDano` was given this run, in order.
    static const std::vector<std::string>& Danos();
    /// Keeps a damaged stored value beside its key, under a key that holds nothing yet, so that neither the mended
    /// record nor a later damage overwrites it. The copy's key; empty when it could not be kept.
    static std::string GuardarCopia(std::string_view chave, std::string_view texto);

    void onUpdate();

private:
    static void AoSalvar(bool gravou);
    static void AoAcharDano();
    /// What stopped the save, as the store found it: room, a folder that takes no writes, or anything else.
    static const char* TextoDaFalha();
    static void ConferirLeitura();
    static void Mostrar(std::string titulo, std::string texto);
    static void MostrarDanos();
    static Ref<AvisoDeGravacao> Montar();

    Ref<UiGroup> m_Grupo;
    Ref<Label> m_Titulo;
    Ref<Label> m_Texto;
    float m_Inicio = 0; ///< Unscaled.
};

} // namespace KelsaUI
