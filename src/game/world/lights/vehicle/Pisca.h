#pragma once

namespace KelsaLuzes {

/// Which turn signals blink.
enum class Pisca { Nenhum = 0, Esquerda = 1, Direita = 2, Alerta = 3 };

} // namespace KelsaLuzes
