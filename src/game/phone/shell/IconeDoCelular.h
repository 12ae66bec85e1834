#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular {

class Celular;

/// An icon of the home screen, beside its button.
class IconeDoCelular : public Behaviour {
public:
    void Preencher(Ref<Celular> celular, int indice);
    void Abrir();

    void onCreate();

private:
    Ref<Celular> m_Celular;
    int m_Indice = 0;
};

} // namespace KelsaCelular
