#pragma once

namespace content {

/// Defines what the helmet, the balaclava, the accessories and the outfit pieces are made of.
void installOutfit();

namespace outfit {

/// The helmet catalogue, its models and liners.
void installHelmets();
/// The recorded helmet gesture and the balaclava.
void installGesture();
/// The head and bag accessories.
void installAccessories();
/// The outfit pieces over the base body, their materials and masks.
void installPieces();

} // namespace outfit
} // namespace content
