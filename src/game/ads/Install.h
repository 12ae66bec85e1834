#pragma once

namespace KelsaAnuncios {

/// Registers the start-up hooks of the adverts and the notifications.
void install();

} // namespace KelsaAnuncios
