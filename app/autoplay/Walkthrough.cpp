/*
 * Plays a list of steps against the running game, one call to Tick per engine frame, and turns the
 * result into an outcome and a readable message. Tick runs the current step through two phases,
 * waiting for its condition and then acting, and both draw on one frame count measured against the
 * step's budget. Steps that end without using up the frame hand over to the next within the same
 * tick. Failures and planned stops go through Finish, which adds the game's state and its latest
 * logged problems to a failure. PlayToEnd is the headless driver that alternates Tick with engine
 * frames and mixes the sound itself.
 */
#include "app/autoplay/Walkthrough.h"

#include "app/autoplay/GameState.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>

namespace Trovask::App::Autoplay {

namespace {

// Keeps the last few warnings and errors the game logged, so a failure can say what went wrong
// inside the game just before.
class RecentProblems : public Engine::ILogSink {
public:
    static constexpr size_t Kept = 4;
    static constexpr size_t MaxLineBytes = 300;

    void Write(Engine::LogLevel level, std::string_view line) override
    {
        // Only this level is dropped; lines of the other levels push older ones out once Kept is
        // exceeded.
        if (level == Engine::LogLevel::Information) {
            return;
        }
        lines.emplace_back(std::string(Engine::LogLevelName(level)) + ": " +
                           std::string(line.substr(0, MaxLineBytes)));
        // Each call adds at most one line, so removing one is enough to stay within Kept.
        if (lines.size() > Kept) {
            lines.pop_front();
        }
    }
    std::string Text() const
    {
        std::string text;
        for (const std::string& line : lines) {
            text += "\n    " + line;
        }
        return text;
    }

private:
    std::deque<std::string> lines;
};

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

} // namespace

Walkthrough& Walkthrough::Add(Step step)
{
    steps.push_back(std::move(step));
    return *this;
}

Walkthrough& Walkthrough::Add(const Walkthrough& chapter)
{
    steps.insert(steps.end(), chapter.steps.begin(), chapter.steps.end());
    return *this;
}

Walkthrough& Walkthrough::ExpectEnd(std::string checkpoint)
{
    expectedEnd = std::move(checkpoint);
    return *this;
}

bool Walkthrough::HasCheckpoint(const std::string& checkpoint) const
{
    return std::any_of(steps.begin(), steps.end(), [&](const Step& step) { return step.checkpoint == checkpoint; });
}

const char* OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Playing:
        return "playing";
    case Outcome::Finished:
        return "finished";
    case Outcome::Stopped:
        return "stopped";
    case Outcome::Failed:
        return "FAILED";
    }
    return "playing";
}

std::string FormatStep(const StepReport& report)
{
    std::string line = "[Autoplay] step " + std::to_string(report.index) + "/" + std::to_string(report.count) + ": " +
                       report.name + " ... ";
    switch (report.result) {
    case Progress::Done:
    case Progress::Running:
        return line + "ok (" + Seconds(report.seconds) + ")";
    case Progress::Stopped:
        return line + "stopped: " + report.message;
    case Progress::Failed:
        return line + "FAILED after " + Seconds(report.seconds) + ": " + report.message;
    }
    return line;
}

Player::Player(Walkthrough walkthrough, float frameDelta)
    : walkthrough(std::move(walkthrough)), frameDelta(frameDelta > 0 ? frameDelta : 1.0f / 64.0f),
      recentProblems(std::make_unique<RecentProblems>())
{
    Engine::Log::AddSink(recentProblems.get(), true);
    const std::string& expected = this->walkthrough.ExpectedEnd();
    // Checked before the empty case, so an empty walkthrough that expects an end fails rather than
    // finishes.
    if (!expected.empty() && !this->walkthrough.HasCheckpoint(expected)) {
        outcome = Outcome::Failed;
        message = "the walkthrough has no checkpoint \"" + expected + "\" to end at";
    } else if (this->walkthrough.Size() == 0) {
        // With no step to run, the run must be over already: RunStep would index past the end and
        // throw.
        outcome = Outcome::Finished;
    }
}

// The log was given a raw pointer, so the sink has to be taken out before the member that owns it
// is destroyed.
Player::~Player() { Engine::Log::RemoveSink(recentProblems.get()); }

Outcome Player::Tick()
{
    if (Over()) {
        return outcome;
    }
    try {
        // Steps whose conditions already hold (and steps without actions) follow each other within
        // one tick; the loop ends at the first step that waits or feeds this frame.
        while (!Over() && RunStep()) {
        }
    } catch (const std::exception& e) {
        // An exception from a condition, an action or onStep becomes a failure of the current step
        // instead of leaving Tick.
        Finish(Progress::Failed, std::string("an error escaped the step: ") + e.what());
    }
    return outcome;
}

// One pass over the current step; true when it ended and the next may go on in this tick.
bool Player::RunStep()
{
    const Step& step = walkthrough[next];
    const double budget = step.budgetSeconds;
    const double spent = static_cast<double>(stepFrames) * static_cast<double>(frameDelta);
    if (!acting) {
        // The condition is tested before the budget, so one that comes true on the last tick still
        // counts. With 1/64 s frames and a 10 s budget, the wait fails on the tick that finds 640
        // frames spent and the condition still false.
        if (step.until.holds && !step.until.holds()) {
            if (spent >= budget) {
                const std::string why = step.until.explain ? " (" + step.until.explain() + ")" : std::string();
                Finish(Progress::Failed, "waited " + Seconds(spent) + " for " + step.until.what + why);
                return false;
            }
            ++stepFrames;
            return false;
        }
        // From here the condition is not tested again, so an action may itself change what the
        // step waited for. The first action frame falls in this same tick.
        acting = true;
        actFrames = 0;
        lastActionMessage.clear();
    }
    Progress progress = Progress::Done;
    ActionFrame frame;
    if (step.act) {
        // The wait has already used part of this budget: 4 s of waiting out of 10 leaves 6 s for
        // the action.
        if (spent >= budget) {
            Finish(Progress::Failed, "the action did not end within " + Seconds(budget) +
                                         (lastActionMessage.empty() ? std::string() : ": " + lastActionMessage));
            return false;
        }
        frame.frame = actFrames;
        frame.frameDelta = frameDelta;
        progress = step.act(frame);
        // Overwritten on each frame, even with an empty text, so a budget failure quotes only what
        // the action said last.
        lastActionMessage = frame.message;
    }
    // The action has used this frame's input, so the tick ends here. Done feeds nothing, which
    // lets the next step act in the same frame.
    if (progress == Progress::Running) {
        ++actFrames;
        ++stepFrames;
        return false;
    }
    if (progress != Progress::Done) {
        Finish(progress, frame.message.empty() ? std::string("the action gave up") : frame.message);
        return false;
    }
    // Reported before `next` moves on, so `next + 1` is still the number of the step that ended.
    if (onStep) {
        onStep(StepReport{next + 1, walkthrough.Size(), step.name, Progress::Done, "", spent});
    }
    if (!step.checkpoint.empty()) {
        pendingCheckpoint = step.checkpoint;
        checkpoints.push_back(step.checkpoint);
    }
    ++next;
    acting = false;
    stepFrames = 0;
    // Finishing implies that the expected checkpoint was reached: the constructor made sure a step
    // carries it, and every step has been done by now.
    if (next == walkthrough.Size()) {
        outcome = Outcome::Finished;
        return false;
    }
    // One checkpoint a tick, so each gets a picture of its own frame.
    return step.checkpoint.empty();
}

void Player::Finish(Progress result, const std::string& why)
{
    const Step& step = walkthrough[next];
    const double spent = static_cast<double>(stepFrames) * static_cast<double>(frameDelta);
    outcome = result == Progress::Stopped ? Outcome::Stopped : Outcome::Failed;
    std::string reported = why;
    // A stop in front of the expected last checkpoint: the content no longer plays that far.
    const std::string& expected = walkthrough.ExpectedEnd();
    // Example: with "Foyer" expected, a stop before that checkpoint is recorded becomes a failure,
    // while the same stop after it stays planned.
    if (outcome == Outcome::Stopped && !expected.empty() && !Reached(expected)) {
        outcome = Outcome::Failed;
        result = Progress::Failed;
        reported = "stopped before the expected last checkpoint \"" + expected + "\": " + why;
    }
    // A failure says what the game showed, and what it last complained about.
    if (outcome == Outcome::Failed) {
        reported += "\n  the game: " + DescribeGameState();
        // The cast holds because the constructor puts nothing but a RecentProblems in this
        // pointer.
        const std::string problems = static_cast<const RecentProblems&>(*recentProblems).Text();
        if (!problems.empty()) {
            reported += "\n  last warnings:" + problems;
        }
    }
    message = "step " + std::to_string(next + 1) + "/" + std::to_string(walkthrough.Size()) + " \"" + step.name +
              "\": " + reported;
    if (onStep) {
        // Passes the text without the step prefix, since the report carries number and name in its
        // own fields.
        onStep(StepReport{next + 1, walkthrough.Size(), step.name, result, reported, spent});
    }
}

std::string Player::TakeCheckpoint()
{
    std::string taken;
    // The swap leaves the pending name empty, so a second call returns "". Take it after each
    // tick, as a later checkpoint replaces one not yet taken.
    taken.swap(pendingCheckpoint);
    return taken;
}

bool Player::Reached(const std::string& checkpoint) const
{
    return std::find(checkpoints.begin(), checkpoints.end(), checkpoint) != checkpoints.end();
}

std::string Player::Summary() const
{
    std::string line = "[Autoplay] played " + std::to_string(next) + " of " + std::to_string(walkthrough.Size()) +
                       " steps: " + OutcomeName(outcome);
    // Finish lets a stop stand only once the expected checkpoint is reached, so the outcome alone
    // justifies "as planned".
    if (!message.empty() && outcome == Outcome::Stopped) {
        if (!walkthrough.ExpectedEnd().empty()) {
            line += " as planned after the expected last checkpoint \"" + walkthrough.ExpectedEnd() + "\"";
        }
        line += " at " + message;
    }
    return line;
}

Outcome PlayToEnd(Player& player, const std::function<void()>& onFrame)
{
    // No device pulls the mix here, and a voice only ends as it is mixed: each frame's sound is
    // mixed and dropped, so sounds end and give their voices back as they would on a device.
    Engine::OfflineAudioBackend audio;
    audio.Start();
    double owedFrames = 0.0;
    // The tick that ends the run is followed by no engine frame and no onFrame, so a checkpoint on
    // the last step is still pending on return.
    while (player.Tick() == Outcome::Playing) {
        Engine::Loop::Frame(player.FrameDelta());
        // A game frame need not cover a whole number of samples, so the fraction is carried over.
        // At 44100 Hz and 1/64 s that is 689.0625: 689 are mixed each frame, and one more every
        // sixteenth.
        owedFrames += static_cast<double>(player.FrameDelta()) * Engine::AudioEngine::Get().Format().sampleRate;
        const double whole = std::floor(owedFrames);
        owedFrames -= whole;
        audio.RenderFrames(static_cast<int64_t>(whole));
        audio.Clear();
        if (onFrame) {
            onFrame();
        }
    }
    return player.State();
}

} // namespace Trovask::App::Autoplay
