#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The desktop's picker: when the game asks for a file, a list of the player's pictures, share files or songs in
/// his documents, pictures and downloads, newest first. It closes when the request is answered, here or elsewhere.
class EscolhaNoComputador : public Behaviour {
public:
    static constexpr int k_MaisArquivos = 60;

    /// Listens for requests; run once at start-up.
    static void Instalar();
    /// The folders it looks in.
    static std::vector<std::string> Pastas();
    /// The files of the open request, newest first.
    static std::vector<std::string> Arquivos();

    void onUpdate();

private:
    static void AoAbrir();
    void Montar();
    void Escolher(const std::string& caminho);

    int m_QuadroDeAbrir = 0;
};

} // namespace KelsaVadarez
