#pragma once

#include "Step.h"

namespace drive {

/// A sticker's view by its number 0..4 or its name, in Portuguese or English ("frente", "front").
int stickerViewOf(const Step& step, int index);

} // namespace drive
