#pragma once
// A scripted player for the real game. A walkthrough is a list of steps; each step waits for a
// condition on the game's state and then acts through the engine's input feed, exactly as a
// finger or a keyboard would (taps, holds, drags, typed text). Conditions only read state; no
// step ever calls into the game to make something happen.
//
// The player runs outside the engine, between frames: the front-end calls Tick() before each
// Loop::Frame. Tick looks at what the last frame left, feeds the input of the next frame and
// moves through the steps. A step whose condition does not hold, or whose action does not end,
// within its budget of game seconds fails the run with a message naming the step, what it waited
// for and what the game showed. A step may also stop the run early on purpose (the playable part
// of the content ends there): the run is then Stopped, which is not a failure once the run has
// reached the walkthrough's expected last checkpoint (ExpectEnd). A stop before it fails the run:
// the content in front of it no longer plays as far as it did.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Engine {
class ILogSink;
}

namespace Trovask::App::Autoplay {

// What a step waits for. `holds` reads game state and never changes it; `what` names it in
// failure messages ("the panel MainMenu_UI is open"), and `explain`, when given, says why it
// does not hold at the moment of a failure ("covered by Loading:SceneLoader/BlackFade/Image").
struct Condition {
    std::string what;
    std::function<bool()> holds;
    std::function<std::string()> explain;
};

enum class Progress { Running, Done, Failed, Stopped };

// What an action sees in each frame it feeds.
struct ActionFrame {
    // 0 in the first frame of the action, then 1, 2, ...
    int frame = 0;
    float frameDelta = 1.0f / 64.0f;
    // Set by an action that fails or stops: why. One still running may say what it waits for,
    // which a failure for the budget then repeats.
    std::string message;
};

// Called before each engine frame while the step acts: feeds that frame's input (or none) and
// says whether the action goes on. Done means the action fed nothing this time and is over.
using Action = std::function<Progress(ActionFrame&)>;

struct Step {
    std::string name;
    // Waited for before acting; an empty condition holds at once.
    Condition until;
    // None: the step is done as soon as the condition holds.
    Action act;
    // Game seconds for the wait and the action together.
    double budgetSeconds = 10.0;
    // Reported once the step is done, for a screenshot of the frame the condition held in.
    std::string checkpoint;

    Step& Named(std::string value)
    {
        name = std::move(value);
        return *this;
    }
    Step& Within(double seconds)
    {
        budgetSeconds = seconds;
        return *this;
    }
    Step& Checkpoint(std::string value)
    {
        checkpoint = std::move(value);
        return *this;
    }
};

class Walkthrough {
public:
    Walkthrough& Add(Step step);
    // Appends every step of another walkthrough (a chapter).
    Walkthrough& Add(const Walkthrough& chapter);

    // The checkpoint the run must reach. A stop after it is the planned end of what plays today;
    // a stop before it (a StopUnless whose room is not shown, a Todo in front of it) fails the
    // run. Without one, every stop is planned.
    Walkthrough& ExpectEnd(std::string checkpoint);
    const std::string& ExpectedEnd() const { return expectedEnd; }
    bool HasCheckpoint(const std::string& checkpoint) const;

    size_t Size() const { return steps.size(); }
    const Step& operator[](size_t index) const { return steps.at(index); }
    const std::vector<Step>& Steps() const { return steps; }

private:
    std::vector<Step> steps;
    std::string expectedEnd;
};

enum class Outcome { Playing, Finished, Stopped, Failed };

const char* OutcomeName(Outcome outcome);

struct StepReport {
    size_t index = 0; // from 1
    size_t count = 0;
    std::string name;
    Progress result = Progress::Done;
    std::string message;
    // Game seconds from the start of the step's wait to its end.
    double seconds = 0;
};

// "[Autoplay] step 3/20: tap Start ... ok (0.52 s)", "... stopped: <why>", "... FAILED: <why>".
std::string FormatStep(const StepReport& report);

class Player {
public:
    Player(Walkthrough walkthrough, float frameDelta);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Call once before each engine frame. Returns the outcome so far.
    Outcome Tick();

    Outcome State() const { return outcome; }
    bool Over() const { return outcome != Outcome::Playing; }
    // Why the run stopped or failed; "" otherwise.
    const std::string& Message() const { return message; }
    // Steps done so far.
    size_t StepsDone() const { return next; }
    size_t StepCount() const { return walkthrough.Size(); }
    float FrameDelta() const { return frameDelta; }
    // The checkpoint reached by the last Tick, handed out once; "" when none.
    std::string TakeCheckpoint();
    const std::vector<std::string>& CheckpointsReached() const { return checkpoints; }
    bool Reached(const std::string& checkpoint) const;
    // "[Autoplay] played 8 of 20 steps: finished", "... stopped as planned after the expected last
    // checkpoint \"x\" at step 9/20 \"TODO ...\": not played yet: ..." and the like.
    std::string Summary() const;

    // Told of each step as it ends (done, stopped or failed).
    std::function<void(const StepReport&)> onStep;

private:
    void Finish(Progress result, const std::string& why);
    bool RunStep();

    Walkthrough walkthrough;
    float frameDelta = 1.0f / 64.0f;
    Outcome outcome = Outcome::Playing;
    std::string message;
    size_t next = 0;
    bool acting = false;
    int stepFrames = 0;
    int actFrames = 0;
    std::string lastActionMessage;
    std::string pendingCheckpoint;
    std::vector<std::string> checkpoints;
    // The latest warnings and errors of the game, for failure messages.
    std::unique_ptr<Engine::ILogSink> recentProblems;
};

// Plays the whole walkthrough in this process at the player's frame delta (headless front-end,
// tests): Tick, then Loop::Frame, until the run is over. Each frame's sound is mixed and thrown
// away, as no device mixes it here. onFrame runs after each engine frame.
Outcome PlayToEnd(Player& player, const std::function<void()>& onFrame = {});

} // namespace Trovask::App::Autoplay
