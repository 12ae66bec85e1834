#pragma once

namespace KelsaCnh {

/// The licence record, the held licences, the impound list and the black curtain.
void install();

} // namespace KelsaCnh
