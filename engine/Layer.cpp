#include "engine/Layer.h"

#include "engine/Director.h"

namespace ge {

bool Layer::init() {
    setWindowFit(
        [](Node* self) { self->setContentSize(Director::getInstance()->getVisibleSize()); });
    return true;
}

}  // namespace ge
