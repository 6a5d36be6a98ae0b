#pragma once
// The grown-up check before the game is left: two sums of two digits in a row ("4 + 3 = ?"),
// each answered by tapping the right number among four. A pre-reader pressing at random
// passes one try in sixteen; a wrong answer closes the gate and keeps it shut for a while,
// longer after each wrong answer in a row, so that pressing on does not pass sooner.
#include <random>
#include <string>
#include <vector>

class ParentalGate {
  public:
    static constexpr int kChoices = 4;
    static constexpr int kSums = 2;
    /// Shut after the first wrong answer; doubled for each further one, up to the longest.
    static constexpr float kFirstLockSeconds = 30.f;
    static constexpr float kLongestLockSeconds = 480.f;

    /// Starts a new check; `seed` picks the digits and the order of the buttons.
    void start(unsigned seed);
    /// The sum in digits and signs, the same in every language: "4 + 3 = ?".
    const std::string& getQuestion() const { return question_; }
    const std::vector<int>& getChoices() const { return choices_; }
    int getAnswer() const { return answer_; }
    /// How many sums of this check were answered right so far.
    int getSolved() const { return solved_; }

    enum class State { Waiting, Passed, Failed };
    /// A tap on the button with that index (-1: outside every button).
    void press(int choiceIndex);
    State getState() const { return state_; }
    /// Counts down the time the gate stays shut.
    void tick(float dt);
    /// True while a wrong answer keeps the gate shut: it must not be started then.
    bool isLocked() const { return lockLeft_ > 0.f; }
    float getLockLeft() const { return lockLeft_; }

  private:
    void nextSum();

    std::mt19937 random_;
    std::string question_;
    std::vector<int> choices_;
    int answer_ = 0;
    int solved_ = 0;
    State state_ = State::Waiting;
    float lockLeft_ = 0.f;
    float nextLock_ = kFirstLockSeconds;
};
