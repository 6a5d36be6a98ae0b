#pragma once
// The grown-up check before the game is left: press and hold the number the text names
// (written as a word) among four buttons for 1.5 s. A wrong press closes the gate;
// letting go early starts the hold again.
#include <string>
#include <vector>

class ParentalGate {
  public:
    static constexpr float kHoldSeconds = 1.5f;

    /// Starts a new task; `seed` picks the number and the buttons.
    void start(unsigned seed);
    const std::string& getPrompt() const { return prompt_; }
    const std::vector<int>& getChoices() const { return choices_; }
    int getAnswer() const { return answer_; }

    enum class State { Waiting, Holding, Passed, Failed };
    /// Finger down on the button with that index (-1: outside every button).
    void press(int choiceIndex);
    void release();
    void tick(float dt);
    State getState() const { return state_; }
    float getHoldProgress() const { return held_ / kHoldSeconds; }

  private:
    std::string prompt_;
    std::vector<int> choices_;
    int answer_ = 0;
    State state_ = State::Waiting;
    float held_ = 0.f;
};
