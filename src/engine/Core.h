#pragma once

// What nearly every file needs. It is precompiled, so a change to any of these rebuilds everything.

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Find.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loop.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>
