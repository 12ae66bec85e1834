#pragma once

#include "engine/Prelude.h"

#include <functional>
#include <optional>

namespace KelsaVadarez {

/// The reply handed to the phone's side of a system screen, which calls it once, on a thread of its own, with the
/// chosen file's path (empty for none) and an error text. The caller hears of it on the main thread.
struct RetornoDoAndroid {
    std::function<void(std::optional<std::string> caminho, std::string erro)> m_Fim;
    bool m_Voltou = false; ///< The player comes back from the screen: a picker, not the share sheet.

    void aoTerminar(const std::vector<std::string>& textos) const;
};

/// Every trip out to a system screen (a picker, the share sheet) goes through here: the advert module is told, the
/// platform keeps the game in the foreground, memory is lowered, and only then the screen opens; the answer comes
/// back on the main thread a moment after the player does. Main thread, except `Responder`.
class SaidaParaEscolher {
public:
    static constexpr float k_AnunciosSemCarga = 30;
    static constexpr float k_EsperaDaVolta = 0.3f;

    /// Runs `acao`, which opens the system screen, a few frames later. Without one only the advert module is told.
    static void Abrir(std::function<void()> acao);
    /// From any thread. `voltou`: the player came back from the screen, so the keeper goes off and the reply waits
    /// 0.3 s of real time; otherwise it runs at once.
    static void Responder(std::function<void()> resposta, bool voltou);
    /// For a screen that never opened: nothing will come back, so the keeper and the advert module's mark are
    /// cleared now.
    static void NaoAbriu();
    static void ProtegerOJogo(bool ligar);

    static void Saindo();
    static bool Protegendo();
};

} // namespace KelsaVadarez
