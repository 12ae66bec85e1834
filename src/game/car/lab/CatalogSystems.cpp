#include "game/car/lab/Vekt_FeatureLabCatalog.h"

// The entries of this category come with its table.
void Vekt_FeatureLabCatalog::BuildSystems(Vekt_FeatureLabEntries&) {}
