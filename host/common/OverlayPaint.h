#pragma once
// What every card a host draws over the game is painted with (the stand-ins for ads, the
// grown-ups' check, the notices, the web's house card): one palette and one way to fill a box
// and set a line of words, so that they read as one family.

#include <SDL.h>

#include <string>

namespace overlay_paint {

inline constexpr SDL_Color kInk{70, 40, 80, 255};
inline constexpr SDL_Color kWhite{255, 255, 255, 255};
inline constexpr SDL_Color kCard{255, 236, 246, 255};
inline constexpr SDL_Color kShade{20, 10, 30, 200};
inline constexpr SDL_Color kButton{255, 143, 192, 255};
inline constexpr SDL_Color kBanner{120, 200, 230, 255};

// A box blended over what is drawn.
void fillBox(SDL_Renderer* renderer, const SDL_FRect& box, SDL_Color color);

// Words centred on (cx, cy) through the labels' text path, so every language of the game is
// drawn in its script; a line wider than maxWidth (when above 0) is drawn smaller, not cut.
void drawWords(SDL_Renderer* renderer, const std::string& words, float cx, float cy, int points,
               SDL_Color color, float maxWidth = 0.f);

}  // namespace overlay_paint
