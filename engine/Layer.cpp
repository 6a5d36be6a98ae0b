/*
 * Sizes a node to the visible area through a window fit.
 */
#include "engine/Layer.h"

#include "engine/RunServices.h"

namespace ge {

bool Layer::init() {
    setWindowFit([](Node* self) { self->setContentSize(RunServices::current().getVisibleSize()); });
    return true;
}

}  // namespace ge
