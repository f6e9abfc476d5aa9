/*
 * Wraps conditions and other steps into new steps: waiting, checking, repeating, choosing and
 * stopping. An action is called once a frame with a frame number that starts at 0, and it answers
 * with a Progress. State that must last between frames lives in a shared object captured by the
 * action and is reset in frame 0, so a step can be played again from the start. Wrappers that
 * start an inner action late hand it a copied frame with its own count from 0, then copy its
 * message back.
 */
#include "app/autoplay/Steps.h"
#include "app/autoplay/StepsInternal.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <memory>

namespace Trovask::App::Autoplay {

using namespace Trovask::Engine;
using namespace Detail;

Step WaitFor(Condition condition)
{
    Step step;
    step.name = "wait for " + condition.what;
    step.until = std::move(condition);
    return step;
}

// Passes once the condition has held for settleSeconds without a break. At 0.25 s a frame, 0.5 s
// needs two frames in a row; true, false, true, true passes in the fourth.
Step Checkpoint(std::string name, Condition condition, double settleSeconds)
{
    Step step;
    step.name = "checkpoint " + name;
    step.checkpoint = std::move(name);
    // The test is copied before the condition is moved into the step.
    auto holds = condition.holds;
    auto settled = std::make_shared<int>(0);
    step.until = std::move(condition);
    step.act = [holds, settled, settleSeconds](ActionFrame& frame) {
        if (frame.frame == 0) {
            *settled = 0;
        }
        // Counted again from zero whenever the condition lapses.
        *settled = holds() ? *settled + 1 : 0;
        return *settled >= FramesFor(settleSeconds, frame.frameDelta) ? Progress::Done : Progress::Running;
    };
    return step;
}

Step ThenWaitFor(Step step, Condition after)
{
    // The copy keeps the step's name, start condition and budget; only the action is replaced.
    Step then = step;
    auto act = step.act;
    auto holds = after.holds;
    auto explain = after.explain;
    const std::string what = after.what;
    auto acted = std::make_shared<bool>(false);
    then.act = [act, holds, explain, what, acted](ActionFrame& frame) {
        if (frame.frame == 0) {
            *acted = false;
        }
        // Once the inner action is done it is not called again, however long the wait after it
        // lasts. The condition is first tested in the same frame the action finishes.
        if (!*acted) {
            const Progress progress = act ? act(frame) : Progress::Done;
            if (progress != Progress::Done) {
                return progress;
            }
            *acted = true;
        }
        if (holds && !holds()) {
            // The wait goes on and does not fail here. The message is renewed each frame, so it
            // tells the latest reason if the step is cut short.
            frame.message = "done, but then no " + what + (explain ? " (" + explain() + ")" : std::string());
            return Progress::Running;
        }
        return Progress::Done;
    };
    return then;
}

// Plays the step only if the condition holds in frame 0. The choice is made once: a condition that
// comes true later does not start the step, and one that lapses does not end it.
Step When(Condition condition, Step step)
{
    Step when;
    when.name = step.name + " (if " + condition.what + ")";
    when.budgetSeconds = step.budgetSeconds;
    struct Choice {
        bool play = false;
        // The outer frame the step's action began in; -1 while it still waits.
        int start = -1;
    };
    auto choice = std::make_shared<Choice>();
    auto holds = condition.holds;
    auto until = step.until;
    auto act = step.act;
    when.act = [holds, until, act, choice](ActionFrame& frame) {
        if (frame.frame == 0) {
            *choice = Choice{};
            choice->play = holds && holds();
        }
        if (!choice->play) {
            return Progress::Done;
        }
        if (choice->start < 0) {
            // The inner step's start condition is waited for inside the action. Set as this step's
            // own, it would hold up the case where the step is to be skipped.
            if (until.holds && !until.holds()) {
                return Progress::Running;
            }
            choice->start = frame.frame;
        }
        ActionFrame inner = frame;
        // If the inner action began in outer frame 12, outer frame 15 is its frame 3.
        inner.frame = frame.frame - choice->start;
        const Progress progress = act ? act(inner) : Progress::Done;
        frame.message = inner.message;
        return progress;
    };
    return when;
}

// Decides in its first frame and does not wait. Unlike StopUnless it ends in Failed, and a
// condition without a test fails as well.
Step Require(Condition condition)
{
    Step step;
    step.name = "check " + condition.what;
    auto holds = condition.holds;
    auto explain = condition.explain;
    std::string what = condition.what;
    step.act = [holds, explain, what](ActionFrame& frame) {
        if (holds && holds()) {
            return Progress::Done;
        }
        frame.message = "expected " + what + (explain ? " (" + explain() + ")" : std::string());
        return Progress::Failed;
    };
    return step;
}

Step RepeatUntil(Step gesture, Condition done, int times)
{
    Step step;
    step.name = gesture.name + " until " + done.what;
    step.until = gesture.until;
    // The budget grows with the rounds: a gesture of 5 s repeated up to 3 times gets 15 s.
    step.budgetSeconds = gesture.budgetSeconds * times;
    struct Round {
        int played = 0;
        int frameStart = 0;
    };
    auto round = std::make_shared<Round>();
    auto act = gesture.act;
    auto holds = done.holds;
    step.act = [act, holds, times, round](ActionFrame& frame) {
        if (frame.frame == 0) {
            *round = Round{};
            // A goal already reached ends the step before any touch is fed.
            if (holds && holds()) {
                return Progress::Done;
            }
        }
        ActionFrame inner = frame;
        inner.frame = frame.frame - round->frameStart;
        const Progress progress = act ? act(inner) : Progress::Done;
        if (progress != Progress::Done) {
            frame.message = inner.message;
            return progress;
        }
        ++round->played;
        // The goal is tested only between rounds, so a gesture under way is played to its end and
        // its finger is lifted. The test precedes the count, so success in the last round still
        // counts.
        if (holds && holds()) {
            return Progress::Done;
        }
        if (round->played >= times) {
            frame.message = "still not after " + std::to_string(times) + " times";
            return Progress::Failed;
        }
        // The next round starts in the next frame, as its frame 0.
        round->frameStart = frame.frame + 1;
        return Progress::Running;
    };
    return step;
}

Step StopUnless(Condition condition, std::string reason)
{
    Step step;
    step.name = "go on only with " + condition.what;
    auto holds = condition.holds;
    step.act = [holds, reason](ActionFrame& frame) {
        if (holds && holds()) {
            return Progress::Done;
        }
        const Scene* active = World::Get().ActiveScene();
        frame.message = reason + " (active scene: " + (active != nullptr ? active->Name() : std::string("none")) + ")";
        return Progress::Stopped;
    };
    return step;
}

// Takes only the name of the intended step. Its action is dropped, and the step stops with the
// reason in its first frame.
Step Todo(Step intended, std::string reason)
{
    Step step;
    step.name = "TODO " + intended.name;
    step.act = [reason](ActionFrame& frame) {
        frame.message = "not played yet: " + reason;
        return Progress::Stopped;
    };
    return step;
}

} // namespace Trovask::App::Autoplay
