/*
 * Keeps the run's view and renderer as borrowed pointers, and has them made on demand.
 */
#include "engine/RunServices.h"

#include <utility>

#include "engine/ActionManager.h"
#include "engine/RenderView.h"
#include "engine/RunState.h"
#include "engine/Scheduler.h"

namespace ge {

RunServices& RunServices::current() {
    return *RunState::current().get<RunServices>([] { return new RunServices(); },
                                                 [](RunServices* made) { delete made; });
}

RunServices::RunServices()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()) {}

// Defined here because unique_ptr needs the complete Scheduler and ActionManager types to delete
// them.
RunServices::~RunServices() = default;

void RunServices::setDisplay(RenderView* view, Renderer* renderer) {
    view_ = view;
    renderer_ = renderer;
}

Renderer* RunServices::ensureRenderer() {
    // The maker returns nothing, so renderer_ is read again and stays null unless the maker
    // installed a display.
    if (!renderer_ && makeDisplay_) makeDisplay_();
    return renderer_;
}

SDL_Renderer* RunServices::ensureDevice() {
    ensureRenderer();
    return view_ ? view_->getSDLRenderer() : nullptr;
}

Size RunServices::getVisibleSize() const {
    return view_ ? view_->getPointSize() : pendingSize_;
}

}  // namespace ge
