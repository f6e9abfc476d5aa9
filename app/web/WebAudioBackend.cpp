/*
 * Connects the engine's mixer to a Web Audio script node. Whenever the node needs sound, its
 * handler calls vorn_web_audio_mix, which has the mixer fill one shared interleaved buffer, and
 * then splits that buffer into the left and right channels. Start opens the context first and
 * afterwards moves the engine to the rate the context really got, since that can differ from the
 * requested one. The page side keeps its state in Module.vornAudio, which the close and hidden
 * functions look up again on each call.
 */
#include "app/web/WebAudioBackend.h"

#include "engine/audio/AudioEngine.h"
#include "engine/log/Log.h"

#include <emscripten.h>

#include <exception>
#include <string>
#include <vector>

namespace {

std::vector<float> mixBuffer;

} // namespace

// The node's callback: mixes `frames` frames and hands their address to the page.
extern "C" EMSCRIPTEN_KEEPALIVE float* vorn_web_audio_mix(int frames)
{
    // A null result makes the page's handler fill both channels with silence for that block.
    if (frames <= 0 || frames > 16384) {
        return nullptr;
    }
    const size_t values = static_cast<size_t>(frames) * Trovask::Engine::AudioEngine::Channels;
    if (mixBuffer.size() < values) {
        mixBuffer.resize(values); // once: the node's buffer size is fixed
    }
    Trovask::Engine::AudioEngine::Get().Mix(mixBuffer.data(), frames);
    return mixBuffer.data();
}

// Returns the context's rate, 0 without Web Audio.
EM_JS(int, vorn_web_audio_open, (int rate, int frames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        Module.vornAudio = { state: function () { return 'unavailable'; }, mixedFrames: 0, peak: 0 };
        return 0;
    }
    var context;
    try { context = new Context({ sampleRate: rate, latencyHint: 'interactive' }); }
    catch (e) { context = new Context(); }
    var node = context.createScriptProcessor(frames, 0, 2);
    var audio = Module.vornAudio = {
        context: context, node: node, sampleRate: context.sampleRate, mixedFrames: 0, peak: 0, hidden: false,
        state: function () { return context.state; },
    };
    node.onaudioprocess = function (event) {
        var out = event.outputBuffer;
        var left = out.getChannelData(0), right = out.getChannelData(1);
        var n = out.length;
        var address = _vorn_web_audio_mix(n);
        if (!address) { left.fill(0); right.fill(0); return; }
        // Read the heap view afresh: memory growth replaces it.
        var heap = HEAPF32, at = address >> 2, peak = audio.peak;
        for (var i = 0; i < n; ++i) {
            // Frame i lies at 2i and 2i + 1: for i = 3 the left value is at offset 6 and the right
            // at offset 7.
            var l = heap[at + 2 * i], r = heap[at + 2 * i + 1];
            left[i] = l; right[i] = r;
            // The peak is kept as a magnitude, so a sample of -0.8 raises a peak of 0.5 to 0.8.
            if (l > peak) peak = l; else if (-l > peak) peak = -l;
            if (r > peak) peak = r; else if (-r > peak) peak = -r;
        }
        audio.peak = peak;
        audio.mixedFrames += n;
    };
    node.connect(context.destination);
    // Browsers allow a start only inside a user gesture; these are the events that count as one.
    var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
    var resume = function () {
        // A key or touch must not restart a context that was suspended because the page is hidden.
        if (!audio.hidden && context.state === 'suspended') context.resume();
    };
    gestures.forEach(function (type) { document.addEventListener(type, resume, true); });
    context.onstatechange = function () {
        if (context.state === 'running') {
            gestures.forEach(function (type) { document.removeEventListener(type, resume, true); });
        } else if (context.state === 'suspended' && !audio.hidden) {
            // Adding the same function again for the same event and phase has no effect, so
            // repeated suspensions don't stack listeners.
            gestures.forEach(function (type) { document.addEventListener(type, resume, true); });
        }
    };
    return context.sampleRate | 0;
});

EM_JS(void, vorn_web_audio_close, (), {
    var audio = Module.vornAudio;
    if (audio && audio.context) {
        audio.node.disconnect();
        audio.node.onaudioprocess = null;
        audio.context.close();
    }
});

EM_JS(void, vorn_web_audio_hidden, (int hidden), {
    var audio = Module.vornAudio;
    if (!audio || !audio.context) return;
    audio.hidden = !!hidden;
    // A context the player started before may restart without a new gesture.
    if (hidden) audio.context.suspend(); else audio.context.resume();
});

namespace Trovask::App {

using Engine::AudioEngine;
using Engine::Log;

bool WebAudioBackend::Start()
{
    if (running) {
        return true;
    }
    const int rate = vorn_web_audio_open(AudioEngine::Get().Format().sampleRate, BufferFrames);
    if (rate <= 0) {
        Log::Warning("[Audio] this browser has no Web Audio; the game runs silent");
        return false;
    }
    // The rates differ when the context refused the requested one and was opened with its default;
    // mixing at the old rate would then change pitch and speed.
    if (rate != AudioEngine::Get().Format().sampleRate) {
        try {
            AudioEngine::Get().SetSampleRate(rate);
        } catch (const std::exception& e) {
            Log::Warning(std::string("[Audio] the page's audio rate is refused: ") + e.what());
            // The context is already open here, and because running stays false a later Stop would
            // not close it.
            vorn_web_audio_close();
            return false;
        }
    }
    Log::Info("[Audio] Web Audio at " + std::to_string(rate) + " Hz, " + std::to_string(BufferFrames) + " frames a pull");
    running = true;
    return true;
}

void WebAudioBackend::Stop()
{
    if (running) {
        vorn_web_audio_close();
        running = false;
    }
}

void WebAudioBackend::SetPageHidden(bool hidden)
{
    AudioEngine::Get().SetPaused(hidden);
    vorn_web_audio_hidden(hidden ? 1 : 0);
}

} // namespace Trovask::App
