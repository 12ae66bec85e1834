#pragma once

#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/View.h"

namespace engine {

/// Finds what the passes of one view must draw. It never touches the graphics chip.
class ViewCuller {
public:
    /// Measures the loose renderers, once for all passes. The view must outlast them.
    void begin(const View& view);
    /// Refills the list, sorted.
    void collect(const CullVolume& volume, DrawList& list);

private:
    struct Candidate {
        Renderer* renderer = nullptr;
        Bounds bounds;
        bool asked = false; ///< Its draws are only collected once a pass wants them.
        /// Where a lighter level of its group casts for the finer ones: a finer one is only seen, the lighter one
        /// only casts while it is not seen.
        bool castsNone = false;
        bool onlyCasts = false;
        size_t firstDraw = 0;
        size_t endDraw = 0;
        /// Of a renderer whose shadow a lighter mesh casts.
        bool askedShadow = false;
        size_t firstShadowDraw = 0;
        size_t endShadowDraw = 0;
    };

    void addDraws(Candidate& candidate, const CullVolume& volume, DrawList& list);

    const View* m_view = nullptr;
    std::vector<Candidate> m_candidates;
    std::vector<MeshDraw> m_draws;
};

} // namespace engine
