/*
 * Takes the content size from the Director once, in init().
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace ge {

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace ge
