#pragma once
// How a drawn picture mixes with what is below it. Its own header: the renderer draws in a
// blend mode without knowing the sprites that choose one.

namespace ge {

enum class BlendMode { Alpha, Additive };

}  // namespace ge
