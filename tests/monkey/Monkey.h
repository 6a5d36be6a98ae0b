#pragma once
// A seeded monkey that plays the game the way a very small child would: random taps (half
// of them on visible named nodes), drags, swipes, back keys and host callbacks, with a
// few frames between events, moving through every screen. Reproducible from the seed.
#include <cstdint>
#include <random>
#include <string>

class GameHarness;

struct MonkeyCounts {
    long taps = 0, drags = 0, swipes = 0, backs = 0, hostEvents = 0, screenChanges = 0;
    long frames = 0;
};

class Monkey {
  public:
    /// Draws one frame in `drawEvery`.
    Monkey(GameHarness& game, uint32_t seed, unsigned drawEvery = 6);
    /// Plays `events` events. Prints progress to stderr every `reportEvery` events.
    void play(long events, long reportEvery = 5000);
    const MonkeyCounts& counts() const { return counts_; }

    /// Events spent on one screen before the monkey asks for the next one.
    static constexpr long kEventsPerScreen = 400;

  private:
    void oneEvent();
    void tapSomething();
    void dragSomething(bool swipe);
    void hostEvent();
    void nextScreen();
    void frames(int count);
    float uniform(float lo, float hi);
    bool chance(float p);

    GameHarness& game_;
    std::mt19937 random_;
    MonkeyCounts counts_;
    long sinceScreen_ = 0;
    int screen_ = 1;
};
