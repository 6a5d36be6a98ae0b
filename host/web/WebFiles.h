#pragma once
// The page streams the game's files in packs after the first frame; this tells the engine's
// file layer which groups have arrived (page/loader.js answers), and the page tells the game
// when files arrive (vg_web_files_arrived), so that music asked for early starts then.

namespace webfiles {

/// Routes the file layer's group checks to the page's loader.
void askThePage();

}  // namespace webfiles
