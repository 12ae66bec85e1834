#pragma once

namespace KelsaControles {

/// The hand-brake button, which is built the first time that it is asked for.
class BotaoDeDerrapar {
public:
    /// 1 while held, else 0.
    static float Valor();

private:
    static void Construir();
};

} // namespace KelsaControles
