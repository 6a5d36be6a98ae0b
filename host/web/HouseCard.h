#pragma once
// The page's own card where a phone would play a rewarded video: the maker's other games
// (from the service's list, once their icons have come) or the game's own picture, titled in
// the game's language, with a close button that comes after a few seconds. Closing it is
// watching to the end.
#include <SDL.h>

#include <string>

class HouseCard {
  public:
    explicit HouseCard(SDL_Renderer* renderer);
    ~HouseCard();
    HouseCard(const HouseCard&) = delete;
    HouseCard& operator=(const HouseCard&) = delete;

    void open(float pointsWide, float pointsHigh);
    bool isOpen() const { return open_; }
    void tick(float dt);
    /// A finger lifted at (x, y), view points y down. True when that closed the card.
    bool release(float x, float y);
    void draw();

    /// Seconds before the close button shows.
    static constexpr float kCloseAfter = 3.f;

  private:
    SDL_FRect closeButton() const;
    void drawPicture(SDL_Texture* texture, const SDL_FRect& box);
    void drawText(const std::string& text, float cx, float cy);
    int drawApps(const SDL_FRect& area);

    SDL_Renderer* renderer_;
    SDL_Texture* art_ = nullptr;
    bool open_ = false;
    float shown_ = 0.f;
    float w_ = 0.f, h_ = 0.f;
};
